/*
 * Reflects the view's position, angles and jump flag under their member names, so that authored
 * assets can fill them in.
 */
#include "level_play/CameraData.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void CameraData::Reflect(Engine::TypeBuilder<CameraData>& builder) {
    builder.Field("m_targetPosition", &CameraData::m_targetPosition)
        .Field("m_targetEulerAngle", &CameraData::m_targetEulerAngle)
        .Field("m_isMoveForce", &CameraData::m_isMoveForce);
}

}  // namespace Game

ENGINE_ASSET(Game::CameraData)
