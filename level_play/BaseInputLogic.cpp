/*
 * Scales a drag, caps its length and hands the same vector to both subclass hooks, direction first
 * and then force.
 */
#include "level_play/BaseInputLogic.h"

#include <stdexcept>
#include <string>

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void BaseInputLogic::Reflect(Engine::TypeBuilder<BaseInputLogic>& builder) {
    builder.Field("m_maxDelta", &BaseInputLogic::m_maxDelta);
}

void BaseInputLogic::HandleInput(const InputData& inputData) {
    // Written as a negation so that NaN is rejected too.
    if (!(m_maxDelta > 0.0f)) {
        throw std::invalid_argument("input logic '" + name() + "': m_maxDelta must be above 0, is " +
                                    std::to_string(m_maxDelta));
    }
    const Engine::Vector2 pull = inputData.ClickPos - inputData.InputPos;
    Engine::Vector3 delta = Engine::Vector3(pull, 0.0f) / m_maxDelta;
    const float length = glm::length(delta);
    // With m_maxDelta 1000, a pull of (3000, 4000) becomes (3, 4), length 5, and is cut to (0.6,
    // 0.8).
    if (length > 1.0f) delta /= length;
    SetDirection(delta);
    SetForce(delta);
}

}  // namespace Game

ENGINE_ASSET(Game::BaseInputLogic)
