#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The spray can's nozzle particles.
class SprayCanView : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SprayCanView>& builder);

    // Plays the spray when asked to be active and it is not playing; stops it when asked to be inactive
    // and it is playing.
    void SetParticleActive(bool isActive);

    Engine::Ref<Engine::ParticleSystem> m_sprayParticle;
};

}  // namespace Game
