/*
 * Turns the object by m_moveVector each frame and, on request, tweens it back to the local
 * rotation recorded in Awake. The end of that tween clears m_isEnable, so Update stays idle
 * afterwards.
 */
#include "minigames/interactables/Rotator.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Game {

void Rotator::Reflect(Engine::TypeBuilder<Rotator>& builder) {
    builder.Field("m_isEnable", &Rotator::m_isEnable)
        .Field("m_moveVector", &Rotator::m_moveVector)
        .Field("m_timeResetRotation", &Rotator::m_timeResetRotation)
        .Method("ResetRotation", &Rotator::ResetRotation);
}

void Rotator::Awake() {
    m_transform = &transform();
    m_startRotation = transform().localEulerAngles();
}

void Rotator::Update() {
    // A fixed step per frame, as authored: the spin is decoration, its speed follows the frame rate.
    if (m_isEnable && !m_isRotating) transform().Rotate(m_moveVector, Engine::Space::Self);
}

void Rotator::ResetRotation() {
    // Set before the tween starts, so that Update adds no steps that would fight it.
    m_isRotating = true;
    Engine::Tweens::RotateLocal(transform(), m_startRotation, m_timeResetRotation).OnComplete([this] {
        m_isEnable = false;
        m_isRotating = false;
    });
}

}  // namespace Game

ENGINE_COMPONENT(Game::Rotator)
