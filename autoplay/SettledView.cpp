/*
 * Compares the main camera's pose between calls and opens once it has held still long enough and
 * any "-before" picture has been requested. Once open, it stays open.
 */
#include "autoplay/SettledView.h"

#include <cmath>

#include "autoplay/AutoplayContext.h"
#include "autoplay/IAutoplayShots.h"
#include "engine/runtime/MainCamera.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"

namespace Game {

bool SettledView::Ready(AutoplayContext& context) {
    if (m_ready) return true;
    const Engine::Camera* camera = Engine::MainCamera();
    const Engine::Vector3 position = camera ? camera->transform().position() : Engine::Vector3(0.0f);
    const Engine::Quaternion rotation = camera ? camera->transform().rotation() : Engine::Quaternion(1, 0, 0, 0);
    // The first call has no earlier pose and counts as movement, so 24 required frames take at
    // least 25 calls. The absolute value is needed because a quaternion and its negative are the
    // same rotation.
    const bool still = m_lastPosition && Engine::Distance(*m_lastPosition, position) < 1e-4f &&
                       std::abs(glm::dot(*m_lastRotation, rotation)) > 1.0f - 1e-7f;
    m_steadyFrames = still ? m_steadyFrames + 1 : 0;
    m_lastPosition = position;
    m_lastRotation = rotation;
    if (m_steadyFrames < m_requiredFrames) return false;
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
