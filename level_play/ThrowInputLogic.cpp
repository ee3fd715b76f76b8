/*
 * Turns a drag vector into a throw: SetDirection keeps only its sideways part, and SetForce takes
 * the strength from its vertical part.
 */
#include "level_play/ThrowInputLogic.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void ThrowInputLogic::Reflect(Engine::TypeBuilder<ThrowInputLogic>& builder) {
    builder.Base<BaseInputLogic>().Field("m_yDireciton", &ThrowInputLogic::m_yDireciton);
}

void ThrowInputLogic::SetDirection(const Engine::Vector3& direction) {
    m_direction = Engine::Vector3(direction.x, m_yDireciton, 1.0f);
}

// A y of 3 gives force 3, while a y of -3 gives 0.
void ThrowInputLogic::SetForce(const Engine::Vector3& direction) { m_force = std::max(0.0f, direction.y); }

}  // namespace Game

ENGINE_ASSET(Game::ThrowInputLogic)
