#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "minigames/interactables/InteractEnvironmentItem.h"

namespace Game {

// Sinks a step into its board with each hammer strike until it sits flush.
class Nail : public InteractEnvironmentItem {
public:
    static void Reflect(Engine::TypeBuilder<Nail>& builder);

    void Interaction() override;
    bool IsFixed() const { return m_isFixed; }
    // Once, when the last needed strike lands.
    Engine::Event<>& OnNailIsHammered() { return m_onNailIsHammered; }

    float m_depth = 0.0f;  // total sink along local Y
    int m_numberStrokesToFix = 1;
    int m_currentNumberStrokes = 0;

protected:
    void Awake() override;

private:
    bool m_isFixed = false;
    Engine::Vector3 m_startPosition{0.0f};
    Engine::Event<> m_onNailIsHammered;
};

}  // namespace Game
