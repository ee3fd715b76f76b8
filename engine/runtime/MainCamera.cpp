/*
 * Looks the camera up on each call, going through TryCurrent so a missing Application gives null.
 */
#include "engine/runtime/MainCamera.h"

#include "engine/camera/Camera.h"
#include "engine/runtime/Application.h"

namespace Engine {

Camera* MainCamera() {
    Application* app = Application::TryCurrent();
    return app ? Camera::main(app->world()) : nullptr;
}

}  // namespace Engine
