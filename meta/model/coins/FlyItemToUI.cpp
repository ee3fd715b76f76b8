/*
 * Moves one item along a quadratic curve in world space and tells the caller when it gets there.
 * ShowAppearanceAnimation and ShowFlyAnimation each start a routine of their own, so the clip and
 * the flight run side by side, each after its own delay. The middle and end of the curve are fixed
 * when the flight is requested, while its start is read only after the delay. Both the normal end
 * and destruction go through Arrive, which gives out the stored callback.
 */
#include "meta/model/coins/FlyItemToUI.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/runtime/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "meta/model/coins/FlyItemAnimatorKeys.h"

namespace Zarvo::Meta::Core {

void FlyItemToUI::Reflect(Engine::TypeBuilder<FlyItemToUI>& builder) { builder.Field("m_Animator", &FlyItemToUI::m_Animator); }

void FlyItemToUI::ShowAppearanceAnimation(float delay, float duration) {
    StopRoutine(m_appearRoutine);
    m_appearRoutine = StartRoutine(Appear(delay, duration));
}

Engine::Routine FlyItemToUI::Appear(float delay, float duration) {
    if (delay > 0.0f) co_await Engine::WaitSeconds{delay};
    if (Engine::Animator* animator = m_Animator.Get()) {
        const float clipLength = animator->GetFloat(FlyItemAnimatorKeys::AppearanceAnimDuration);
        // A clip of 1 second asked to last 0.5 gets speed 2. A zero or negative duration leaves
        // the speed as it is and avoids the division.
        if (duration > 0.0f) animator->SetFloat(FlyItemAnimatorKeys::AppearanceAnimSpeed, clipLength / duration);
        animator->SetTrigger(FlyItemAnimatorKeys::ShowItem);
    }
}

void FlyItemToUI::ShowFlyAnimation(Engine::Camera& gameCamera, Finished onFinished, Engine::Vector3 finishPosition,
                                   Engine::Vector4 flyOffsetPositions, float delay, float duration) {
    StopRoutine(m_flyRoutine);
    OnPrevFinished = std::move(onFinished);
    const Engine::Vector3 position = transform().position();
    const Engine::Vector3 d = finishPosition - position;
    const float length = glm::length(d);
    // An item already at its finish has no direction to fly in, so up stands in for it instead of
    // a division by zero.
    const Engine::Vector3 n = length > 0.0f ? d / length : Engine::Vector3(0.0f, 1.0f, 0.0f);
    const Engine::Vector3 f = glm::normalize(gameCamera.transform().forward());
    const Engine::Vector3 r = glm::cross(f, n);
    Engine::Random& random = Engine::Random::Shared();
    const float x = random.Range(flyOffsetPositions.x, flyOffsetPositions.z);
    const float y = random.Range(flyOffsetPositions.y, flyOffsetPositions.w);
    // The random offset through the matrix whose rows are r, n and f, as the effect was tuned with.
    const Engine::Vector3 offset(x, y, 0.0f);
    // This point pulls the curve but is not on it: at t = 0.5 it weighs a half and the two ends a
    // quarter each, so an offset of 2 bends the path by 1.
    m_OffsetPosition = position + d * 0.5f + Engine::Vector3(glm::dot(r, offset), glm::dot(n, offset), glm::dot(f, offset));
    m_FinishPosition = finishPosition;
    m_flyRoutine = StartRoutine(Fly(delay, duration));
}

Engine::Routine FlyItemToUI::Fly(float delay, float duration) {
    if (delay > 0.0f) co_await Engine::WaitSeconds{delay};
    m_StartPosition = transform().position();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float t = elapsed / duration;
        const Engine::Vector3 a = glm::mix(m_StartPosition, m_OffsetPosition, t);
        const Engine::Vector3 b = glm::mix(m_OffsetPosition, m_FinishPosition, t);
        transform().SetPosition(glm::mix(a, b, t));
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    // The last frame seldom falls exactly on the end, so the item is put there. A zero duration
    // skips the loop and lands here at once.
    transform().SetPosition(m_FinishPosition);
    Arrive();
}

void FlyItemToUI::Arrive() {
    // Emptied before the call: if the callback destroys the item, the Arrive from OnDestroy finds
    // nothing left to report. A moved-from std::function is in an unspecified state, hence the
    // explicit null.
    Finished finished = std::move(OnPrevFinished);
    OnPrevFinished = nullptr;
    if (finished) finished(*this);
}

void FlyItemToUI::OnDestroy() { Arrive(); }

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::FlyItemToUI)
