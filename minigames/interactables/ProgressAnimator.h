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

// Scrubs one animator state by the time it has been active, so the pose shows how far a timed chore is.
class ProgressAnimator : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ProgressAnimator>& builder);

    // Off pauses at the current progress.
    void SetActive(bool value) { m_isWork = value; }
    // Lets the state run (and the completion fire) once more.
    void ResetProgress() { m_progress = 0.0f; }
    float Progress() const { return m_progress; }
    bool IsWork() const { return m_isWork; }

    float m_duration = 5.0f;
    std::string m_stateName;
    int m_stateLayer = 0;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::EditorEvent m_OnCompleteEvent;

protected:
    void Update() override;

private:
    float m_progress = 0.0f;
    bool m_isWork = false;
};

}  // namespace Game
