/*
 * Gives tween tests a world, a scene and a manager without the application loop. The manager is
 * registered as a world service, and time passes only when a test calls Step.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenManager.h"

namespace Tests {

// A world served by a TweenManager, with frames stepped by hand so each test picks its deltas.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() : world(clock), scene(world.CreateScene("Tween")) { world.services().Add(tweens); }
    ~TweenFixture() override { world.services().Remove(tweens); }

    void Step(float deltaTime, int frames = 1) {
        // Both deltas are equal, so scaled and unscaled tweens advance alike.
        for (int i = 0; i < frames; ++i) tweens.Update(deltaTime, deltaTime);
    }

    Engine::GameObject& Create(const std::string& name, Engine::Vector3 position = Engine::Vector3(0.0f)) {
        Engine::GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition(position);
        return go;
    }

    // Declaration order matters: the world is built from the clock, and the scene from the world.
    Engine::Clock clock;
    Engine::World world;
    Engine::TweenManager tweens;
    Engine::Scene& scene;
};

}  // namespace Tests
