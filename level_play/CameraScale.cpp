/*
 * Computes one vertical field of view from the screen size and gives it to the listed cameras, on
 * waking and again every late frame, so a changed resolution is picked up.
 */
#include "level_play/CameraScale.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Screen.h"

namespace Game {

void CameraScale::Reflect(Engine::TypeBuilder<CameraScale>& builder) {
    builder.Field("_targetCameras", &CameraScale::_targetCameras)
        .Field("_ppu", &CameraScale::_ppu)
        .Field("_horizontalResolution", &CameraScale::_horizontalResolution);
}

std::optional<float> CameraScale::FieldOfViewFor(int screenWidth, int screenHeight) const {
    // Rules out a division by zero below, for the aspect as well as for _ppu.
    if (screenWidth <= 0 || screenHeight <= 0 || _ppu <= 0) return std::nullopt;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // With the defaults, 1080 x 1920 has aspect 0.5625 and gives 1080 / 0.5625 / 20 = 96 degrees;
    // 1080 x 2400 gives 120.
    const float fov = static_cast<float>(_horizontalResolution) / aspect / static_cast<float>(_ppu);
    // Beyond these a perspective camera has no picture; leave the camera as it is.
    if (!(fov > 0.0f && fov < 180.0f)) return std::nullopt;
    return fov;
}

void CameraScale::Apply() {
    const std::optional<float> fov = FieldOfViewFor(Engine::Screen::width(), Engine::Screen::height());
    if (!fov) return;
    for (const Engine::Ref<Engine::Camera>& entry : _targetCameras) {
        if (Engine::Camera* camera = entry.Get()) camera->SetFieldOfView(*fov);
    }
}

void CameraScale::Awake() { Apply(); }

void CameraScale::LateUpdate() { Apply(); }

}  // namespace Game

ENGINE_COMPONENT(Game::CameraScale)
