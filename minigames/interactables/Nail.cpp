#include "minigames/interactables/Nail.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace Game {

void Nail::Reflect(Engine::TypeBuilder<Nail>& builder) {
    builder.Base<InteractEnvironmentItem>()
        .Field("m_depth", &Nail::m_depth)
        .Field("m_numberStrokesToFix", &Nail::m_numberStrokesToFix)
        .Field("m_currentNumberStrokes", &Nail::m_currentNumberStrokes);
}

void Nail::Awake() { m_startPosition = transform().localPosition(); }

void Nail::Interaction() {
    if (m_isFixed) return;
    ++m_currentNumberStrokes;
    // A nail authored with no strokes needed goes flush on the first one instead of dividing by zero.
    const float fraction =
        m_numberStrokesToFix > 0
            ? std::clamp(static_cast<float>(m_currentNumberStrokes) / static_cast<float>(m_numberStrokesToFix), 0.0f, 1.0f)
            : 1.0f;
    transform().SetLocalPosition(m_startPosition - Engine::Vector3(0.0f, fraction * m_depth, 0.0f));
    // Strikes in quick succession overlap on one source; each keeps its own pitch.
    m_sounds.Play("SfxHammer", 0.9f + 0.1f * fraction);
    if (m_currentNumberStrokes >= m_numberStrokesToFix) {
        m_isFixed = true;
        m_sounds.Play("SfxNailDone");
        m_onNailIsHammered.Invoke();
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::Nail)
