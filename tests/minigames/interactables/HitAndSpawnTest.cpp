/*
 * Exercises nails, pressable world buttons and object spawners by calling their methods directly
 * and checking positions, state flags and event counts. The fixture makes two counters before each
 * test, and its button helper wires press events to one and release events to the other, so a test
 * reads a button's behaviour from two numbers. Animated behaviour needs game time, which the tests
 * supply by running frames; the nail, hold and spawner checks run no frames and so see only what
 * happens within the call itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/reflect/ContentError.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "minigames/interactables/Nail.h"
#include "minigames/interactables/Spawner.h"
#include "minigames/interactables/WorldButton.h"
#include "support/EngineFixture.h"
#include "tests/minigames/interactables/EventCounter.h"

using Engine::Vector3;

namespace InteractablesTests {

namespace {

// The pointer callbacks as the input system delivers them to the collider's object.
class TappedButton : public Game::WorldButton {
public:
    // Calls the handler directly, so a test needs no collider, camera or pointer event to press
    // the button.
    void Press() { OnMouseDown(); }
    void Lift() { OnMouseUp(); }
    void SlideOff() { OnMouseExit(); }
};

class HitAndSpawnTest : public Tests::EngineFixture {
protected:
    void SetUp() override {
        downs = &Create("Downs").AddComponent<EventCounter>();
        ups = &Create("Ups").AddComponent<EventCounter>();
    }
    // Runs whole frames and adds up their delta times, so the wait can overshoot by part of a
    // frame. Keep expected times clear of such edges.
    void Seconds(float seconds) {
        float passed = 0.0f;
        while (passed < seconds) {
            Frames(1);
            passed += app->clock().deltaTime();
        }
    }
    // The button rests at y = 1 and its pressed position is y = 0.8. All buttons made here feed
    // the same two counters, so counts carry over from one button to the next unless a test clears
    // them.
    TappedButton& Button(Game::WorldButton::TypeActivity type, bool animated) {
        Engine::GameObject& object = Create("Button");
        object.transform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
        auto& button = object.AddComponent<TappedButton>();
        button.m_typeActivity = type;
        button.m_isEnableAnimation = animated;
        button.m_endMovePosition = Vector3(0.0f, 0.8f, 0.0f);
        button.m_editorMouseDown = downs->Event();
        button.m_editorMouseUp = ups->Event();
        return button;
    }
    EventCounter* downs = nullptr;
    EventCounter* ups = nullptr;
};

}  // namespace

// Each strike sinks the nail by depth divided by strokes, 0.3 / 3 = 0.1, so y goes 2.0, 1.9, 1.8,
// 1.7.
TEST_F(HitAndSpawnTest, NailSinksAFractionPerStrikeAndIsFixedOnTheLastOne) {
    Engine::GameObject& object = Create("Nail");
    object.transform().SetLocalPosition(Vector3(1.0f, 2.0f, 0.0f));
    auto& nail = object.AddComponent<Game::Nail>();
    nail.m_depth = 0.3f;
    nail.m_numberStrokesToFix = 3;
    int hammered = 0;
    nail.OnNailIsHammered().Add([&] { ++hammered; });

    struct Strike {
        float height;
        bool fixed;
        int hammered;
    };
    // The fourth row repeats the third: striking a fixed nail must neither sink it further nor
    // raise the event again.
    const Strike strikes[] = {{1.9f, false, 0}, {1.8f, false, 0}, {1.7f, true, 1}, {1.7f, true, 1}};
    for (const Strike& s : strikes) {
        nail.Interaction();
        EXPECT_NEAR(object.transform().localPosition().y, s.height, 1e-5f);
        EXPECT_FLOAT_EQ(object.transform().localPosition().x, 1.0f);
        EXPECT_EQ(nail.IsFixed(), s.fixed);
        EXPECT_EQ(hammered, s.hammered);
    }
    EXPECT_EQ(nail.m_currentNumberStrokes, 3);  // the strike on a fixed nail does not count
}

TEST_F(HitAndSpawnTest, ClickButtonIgnoresPressesWhileItsAnimationRunsButNotWithoutOne) {
    struct Case {
        bool animated;
        int downsAfterTwoQuickPresses;
    };
    for (Case c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.animated);
        // Both cases share the press counter, so it starts again from zero. The release counter is
        // not cleared, as it has to stay at zero throughout.
        downs->count = 0;
        TappedButton& button = Button(Game::WorldButton::TypeActivity::Click, c.animated);
        button.Press();
        // Short enough that an animated button is still moving when the second press arrives.
        Seconds(0.3f);
        button.Press();
        EXPECT_EQ(downs->count, c.downsAfterTwoQuickPresses);
        if (c.animated) {
            EXPECT_LT(button.transform().localPosition().y, 1.0f);  // on its way in
            // About 1.1 s after the first press the button is back at rest, so the next press is
            // accepted and the count goes from 1 to 2.
            Seconds(0.8f);
            EXPECT_FALSE(button.IsMoving());
            EXPECT_NEAR(button.transform().localPosition().y, 1.0f, 1e-4f);
            button.Press();
            EXPECT_EQ(downs->count, 2);
        }
        button.Lift();
        EXPECT_EQ(ups->count, 0);  // click mode has no release
    }
}

TEST_F(HitAndSpawnTest, HoldButtonReleasesOncePerPressWhetherLiftedOrSlidOff) {
    TappedButton& button = Button(Game::WorldButton::TypeActivity::Hold, true);
    button.Press();
    EXPECT_TRUE(button.IsHoldButton());
    // No frame has run since the press, so a held button jumps to its pressed position at once
    // even with animation enabled.
    EXPECT_FLOAT_EQ(button.transform().localPosition().y, 0.8f);
    button.Press();  // already held
    EXPECT_EQ(downs->count, 1);
    button.Lift();
    EXPECT_FLOAT_EQ(button.transform().localPosition().y, 1.0f);
    EXPECT_EQ(ups->count, 1);

    button.Press();
    button.SlideOff();
    // Sliding off has already released this press, so the later lift must add nothing: releases
    // stand at 2, not 3.
    button.Lift();  // the finger comes up later, off the button
    EXPECT_EQ(downs->count, 2);
    EXPECT_EQ(ups->count, 2);

    // A disabled button drops the press, and the count stays at 2.
    button.m_isEnable = false;
    button.Press();
    EXPECT_EQ(downs->count, 2);
}

TEST_F(HitAndSpawnTest, SpawnerRevealsOneObjectPerCallAtTheSpawnPointAndStopsAtTheEnd) {
    Engine::GameObject& point = Create("Point");
    point.transform().SetPosition(Vector3(4.0f, 0.0f, 1.0f));
    auto& spawner = Create("Spawner").AddComponent<Game::Spawner>();
    spawner.m_spawnPoint = &point.transform();
    Engine::GameObject* objects[3];
    for (Engine::GameObject*& object : objects) {
        object = &Create("Hidden");
        // Hidden beforehand, so an active object can only have been revealed by the spawner.
        object->SetActive(false);
        spawner.m_spawnObjects.emplace_back(object);
    }
    // The fourth call goes past the end of the three objects. The index then stays at 3, the
    // number of objects, and nothing else changes.
    for (int call = 1; call <= 4; ++call) {
        SCOPED_TRACE(call);
        spawner.SpawnNextObject();
        EXPECT_EQ(spawner.CurrentSpawnIndex(), std::min(call, 3));
        for (int i = 0; i < 3; ++i) {
            // After call 2, for example, objects 0 and 1 are active and object 2 is still hidden.
            EXPECT_EQ(objects[i]->activeSelf(), i < call);
            if (i < call) {
                EXPECT_FLOAT_EQ(objects[i]->transform().position().x, 4.0f);
            }
        }
    }
}

TEST_F(HitAndSpawnTest, SpawnerCopiesTemplatesUnderTheSpawnPointWithTheirOwnOffsets) {
    Engine::GameObject& point = Create("Point");
    point.transform().SetPosition(Vector3(4.0f, 0.0f, 0.0f));
    Engine::ContentErrors errors;
    std::shared_ptr<Engine::PrefabAsset> prefab = Engine::PrefabAsset::Parse(
        R"({"name": "Plate", "transform": {"position": [0, 1, 0]}})", "prefabs/Plate.prefab.json", errors);
    ASSERT_TRUE(prefab) << errors.ToString();
    Engine::DiContainer container("test");
    // The factory passes on the parent from the request, which is how a copy ends up below the
    // spawn point.
    container.SetPrefabFactory([](Engine::DiContainer&, const Engine::PrefabRequest& request) {
        Engine::InstantiateOptions options;
        options.parent = request.parent;
        Engine::ContentErrors buildErrors;
        return Engine::PrefabInstantiator::Instantiate(*request.asset, options, buildErrors);
    });
    auto& spawner = Create("Spawner").AddComponent<Game::Spawner>();
    // The spawner needs the container before its first spawn, since the factory that builds the
    // copies belongs to it.
    spawner.Inject(container);
    spawner.m_typeSpawn = Game::Spawner::TypeSpawn::Instantiate;
    spawner.m_spawnPoint = &point.transform();
    spawner.m_spawnTemplates = {prefab, prefab};

    // The same template is listed twice, so two calls make two separate copies and the third finds
    // nothing left to spawn.
    for (int call = 1; call <= 3; ++call) spawner.SpawnNextObject();
    EXPECT_EQ(spawner.CurrentSpawnIndex(), 2);
    ASSERT_EQ(point.transform().childCount(), 2u);
    const Engine::Transform& copy = point.transform().GetChild(1);
    EXPECT_EQ(copy.gameObject().name(), "Plate");
    // The copy keeps the template's own offset, local y = 1, while its world x = 4 comes from the
    // spawn point.
    EXPECT_FLOAT_EQ(copy.localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(copy.position().x, 4.0f);
}

}  // namespace InteractablesTests
