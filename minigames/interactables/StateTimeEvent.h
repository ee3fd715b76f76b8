#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// An event at a moment of an animation: runs m_onReached once each time m_animator's layer m_stateLayer
// is in state m_stateName at or past m_normalizedTime. It is armed again when the state is left or its
// time goes back below the mark (a replay, or a state run backwards), so every pass through the state
// fires once. Read after the animators have evaluated, so it sees the frame's own time.
class StateTimeEvent : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<StateTimeEvent>& builder);

    bool IsFired() const { return m_isFired; }

    Engine::Ref<Engine::Animator> m_animator;
    std::string m_stateName;
    int m_stateLayer = 0;
    float m_normalizedTime = 1.0f;
    Engine::EditorEvent m_onReached;

protected:
    void LateUpdate() override;

private:
    bool m_isFired = false;
};

}  // namespace Game
