#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Something in the scene tapped through a row of steps: each press on its collider runs the next wired
// step; once every step has run it is complete. An item with no steps completes on its first tap.
class ClickItem : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ClickItem>& builder);

    bool IsComplete() const { return m_isComplete; }
    // Once, in the tap that runs the last step.
    Engine::Event<>& EventCompleteAllSteps() { return m_eventCompleteAllSteps; }

    std::vector<Engine::EditorEvent> m_editorEvents;  // the steps, in order
    int currentStep = 0;

protected:
    void OnMouseDown() override;

private:
    bool m_isComplete = false;
    Engine::Event<> m_eventCompleteAllSteps;
};

}  // namespace Game
