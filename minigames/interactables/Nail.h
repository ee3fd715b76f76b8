#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/di/IInjectable.h"
#include "minigames/interactables/InteractEnvironmentItem.h"
#include "services/audio/SoundPlayer.h"

namespace Game {

// Sinks a step into its board with each hammer strike until it sits flush. Each strike rings a little
// higher than the one before, and the last one clinks home.
class Nail : public InteractEnvironmentItem, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<Nail>& builder);

    void Inject(Engine::DiContainer& container) override { m_sounds = Zarvo::Meta::Audio::SoundPlayer(container); }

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
    Zarvo::Meta::Audio::SoundPlayer m_sounds;
};

}  // namespace Game
