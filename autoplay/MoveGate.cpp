/*
 * The checks run in order, and the first that fails ends this frame's attempt.
 */
#include "autoplay/MoveGate.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "engine/runtime/MainCamera.h"
#include "engine/camera/Camera.h"

namespace Game {

const Engine::Camera* MoveGate::Ready(AutoplayContext& context, std::string& stuck) {
    if (!context.pointer.idle() || !m_view.Ready(context)) return nullptr;
    // Counts down only on frames that pass the test above, so time spent playing queued steps is
    // not deducted.
    if (m_coolDown > 0.0f) {
        m_coolDown -= context.deltaTime;
        return nullptr;
    }
    const Engine::Camera* camera = Engine::MainCamera();
    if (!camera) stuck = "no main camera to aim through";
    return camera;
}

}  // namespace Game
