/*
 * Moves the paper and the result from their starting positions to their targets over a set
 * duration, then raises a completion event. Awake records the starts, and Update advances one
 * shared progress value while m_isWork is set.
 */
#include "minigames/money/Printer.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace Game {

void Printer::Reflect(Engine::TypeBuilder<Printer>& builder) {
    builder.Field("m_duration", &Printer::m_duration)
        .Field("m_paperTranform", &Printer::m_paperTranform)
        .Field("m_paperTarget", &Printer::m_paperTarget)
        .Field("m_resultTranform", &Printer::m_resultTranform)
        .Field("m_resultTarget", &Printer::m_resultTarget)
        .Field("m_OnCompleteEvent", &Printer::m_OnCompleteEvent)
        .Method("SetActive", &Printer::SetActive);
}

// The starts are recorded once, while Update reads the targets each frame, so a moving target is
// followed.
void Printer::Awake() {
    if (const Engine::Transform* paper = m_paperTranform.Get()) m_paperStartPosition = paper->position();
    if (const Engine::Transform* result = m_resultTranform.Get()) m_resultStartPosition = result->position();
}

void Printer::Update() {
    if (!m_isWork || m_progress >= 1.0f) return;
    // A zero duration prints at once instead of dividing by nothing.
    m_progress += m_duration > 0.0f ? Engine::Time::deltaTime() / m_duration : 1.0f;
    // Progress can overshoot: a duration of 0.25 with steps of 0.1 gives 0.4, 0.8, 1.2, and the
    // clamp ends the move exactly on the target.
    const float t = std::min(m_progress, 1.0f);
    Engine::Transform* paper = m_paperTranform.Get();
    if (const Engine::Transform* target = m_paperTarget.Get(); paper && target) {
        paper->SetPosition(glm::mix(m_paperStartPosition, target->position(), t));
    }
    Engine::Transform* result = m_resultTranform.Get();
    if (const Engine::Transform* target = m_resultTarget.Get(); result && target) {
        result->SetPosition(glm::mix(m_resultStartPosition, target->position(), t));
    }
    // The check at the top skips later frames while progress stays at 1 or more, so the event does
    // not repeat.
    if (m_progress >= 1.0f && !m_OnCompleteEvent.empty()) m_OnCompleteEvent.Invoke();
}

}  // namespace Game

ENGINE_COMPONENT(Game::Printer)
