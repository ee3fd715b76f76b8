#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "minigames/painting/DefaultBrush.h"

namespace Engine {
class Animator;
class ParticleSystem;
}  // namespace Engine

namespace Game {

// A brush that scrubs visibly: its animation ("Play") and particles run while dragged frames hit a
// paintable surface. Lifting the finger computes no stamp and no miss, so they run on until the next
// dragged frame that misses.
class AnimatedBrush : public DefaultBrush {
public:
    static constexpr const char* kPlay = "Play";

    static void Reflect(Engine::TypeBuilder<AnimatedBrush>& builder);

    void OnClean() override;
    void MissClean() override;

    Engine::Ref<Engine::Animator> m_animator;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particles;
    bool isPlay = false;

private:
    void SetEmission(bool enabled);
};

}  // namespace Game
