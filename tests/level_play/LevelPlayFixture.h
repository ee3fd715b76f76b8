#pragma once

#include <string>

#include "engine/di/DiContainer.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level_play/CameraManager.h"
#include "tests/engine/ui/UIFixture.h"

namespace Tests {

// A headless game scene in miniature: a UI system on the 1080 x 1920 screen, a game camera, a scene
// container and the camera manager registered in it, as the manager loader would leave them.
class LevelPlayFixture : public UIFixture {
protected:
    LevelPlayFixture() : container("scene 'Test'") {
        Engine::GameObject& cameraObject = Create("GameCamera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        cameraManager = &Create("CameraManager").AddComponent<Game::CameraManager>();
        cameraManager->m_camera = camera;
        cameraManager->m_movingTime = 0.5f;
        cameraManager->m_easeType = Engine::Ease::Linear;
        container.Inject(*cameraManager);
        cameraManager->Initialize(container);
    }

    // A rectangle stretched over its whole parent, with a graphic that takes pointers.
    Engine::GameObject& MakeFullScreen(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& go = Create(name, &parent);
        auto& rt = go.AddComponent<Engine::RectTransform>();
        rt.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
        rt.SetSizeDelta(Engine::Vector2(0.0f));
        go.AddComponent<Engine::Image>().SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        return go;
    }

    Engine::DiContainer container;
    Engine::Camera* camera = nullptr;
    Game::CameraManager* cameraManager = nullptr;
};

}  // namespace Tests
