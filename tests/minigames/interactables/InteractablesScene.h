#pragma once

#include <memory>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level_play/CameraManager.h"
#include "level_play/InputManager.h"
#include "level_play/UpdateManager.h"
#include "support/EngineFixture.h"

namespace InteractablesTests {

// A played scene in miniature, fed by pointer events as the platform delivers them: the engine
// systems (UI event system, physics, collider pointer callbacks), a main camera 10 m above a 10 x 10
// floor looking straight down, and the game's input, camera and update managers bound in a container
// as the manager loader leaves them. The floor is on its own layer so that tools can be told to move
// over it alone.
class InteractablesScene : public Tests::EngineFixture {
protected:
    static constexpr int kFloorLayer = 8;
    static constexpr int kShelfLayer = 9;

    InteractablesScene()
        : systems(std::make_unique<Engine::EngineSystems>(*app, Engine::EngineSystems::Options{true})),
          container("Interactables") {
        Engine::GameObject& eye = Create("Camera");
        eye.SetTag(Engine::Camera::kMainCameraTag);
        eye.transform().SetPosition({0, 10, 0});
        eye.transform().SetEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<Engine::Camera>();

        Engine::GameObject& managers = Create("Managers");
        auto& cameras = managers.AddComponent<Game::CameraManager>();
        cameras.m_camera = camera;
        cameras.Initialize(container);
        auto& updates = managers.AddComponent<Game::UpdateManager>();
        updates.Initialize(container);

        Engine::GameObject& canvasObject = Create("InputCanvas");
        canvasObject.AddComponent<Engine::RectTransform>();
        auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
        canvas.SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        Engine::GameObject& area = Create("InputArea", &canvasObject);
        auto& rect = area.AddComponent<Engine::RectTransform>();
        rect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
        rect.SetSizeDelta(Engine::Vector2(0.0f));
        area.AddComponent<Engine::Image>().SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        input = &area.AddComponent<Game::InputManager>();
        input->m_canvas = &canvas;
        container.Inject(*input);
        input->Initialize(container);

        Engine::GameObject& floor = Create("Floor");
        floor.SetLayer(kFloorLayer);
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<Engine::BoxCollider>().SetSize({10, 1, 10});
    }
    void TearDown() override {
        systems.reset();
        EngineFixture::TearDown();
    }

    // A 1 m box on the shelf layer with its top at `top`.
    Engine::GameObject& Shelf(const std::string& name, Engine::Vector3 top) {
        Engine::GameObject& shelf = Create(name);
        shelf.SetLayer(kShelfLayer);
        shelf.transform().SetPosition(top - Engine::Vector3(0, 0.5f, 0));
        shelf.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
        return shelf;
    }

    Engine::Vector2 ScreenOf(Engine::Vector3 world) const { return Engine::Vector2(camera->WorldToScreenPoint(world)); }

    // Each gesture is one frame of the platform's pointer stream.
    void Down(Engine::Vector3 world) { Step(Engine::InputEvent::PointerDown(ScreenOf(world))); }
    void Drag(Engine::Vector3 world) { Step(Engine::InputEvent::PointerMove(ScreenOf(world))); }
    void Up(Engine::Vector3 world) { Step(Engine::InputEvent::PointerUp(ScreenOf(world))); }
    void Step(const Engine::InputEvent& event) {
        headless->Enqueue(event);
        Frames(1);
    }

    std::unique_ptr<Engine::EngineSystems> systems;
    Engine::DiContainer container;
    Engine::Camera* camera = nullptr;
    Game::InputManager* input = nullptr;
};

}  // namespace InteractablesTests
