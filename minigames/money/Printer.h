#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// A printer that, while running, slides its sheet of paper and its printed result from where they
// started to their end points over m_duration seconds of running time, then raises m_OnCompleteEvent
// once. Pausing keeps the progress; running again goes on from there.
class Printer : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Printer>& builder);

    // Starts (true) or pauses (false) printing.
    void SetActive(bool value) { m_isWork = value; }
    bool IsWork() const { return m_isWork; }
    float Progress() const { return m_progress; }

    float m_duration = 5.0f;  // seconds
    Engine::Ref<Engine::Transform> m_paperTranform;
    Engine::Ref<Engine::Transform> m_paperTarget;
    Engine::Ref<Engine::Transform> m_resultTranform;
    Engine::Ref<Engine::Transform> m_resultTarget;
    Engine::EditorEvent m_OnCompleteEvent;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Vector3 m_paperStartPosition{0.0f};
    Engine::Vector3 m_resultStartPosition{0.0f};
    float m_progress = 0.0f;
    bool m_isWork = false;
};

}  // namespace Game
