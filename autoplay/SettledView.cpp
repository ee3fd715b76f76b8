#include "autoplay/SettledView.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/IAutoplayShots.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Game {

bool SettledView::Ready(AutoplayContext& context) {
    if (m_ready) return true;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return false;
    const Engine::Vector3 at = camera->transform().position();
    constexpr float kStill = 1e-4f;
    m_steadyFrames = m_lastPosition && Engine::Distance(*m_lastPosition, at) < kStill ? m_steadyFrames + 1 : 0;
    m_lastPosition = at;
    if (m_steadyFrames < kSteadyFrames) return false;
    if (context.shots && !m_shotAsked) {
        m_shotAsked = true;
        context.shots->Request(context.shotName + "-before");
        return false;  // the picture is of the next frame; the first touch comes after it
    }
    m_ready = true;
    return true;
}

void SettledView::Won(AutoplayContext& context) {
    if (context.shots) context.shots->Request(context.shotName + "-won");
}

}  // namespace Game
