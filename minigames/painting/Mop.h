#pragma once

#include "engine/core/Ref.h"
#include "minigames/painting/DefaultBrush.h"

namespace Game {

class MopView;

// A brush whose view leans with the stroke: each tick after the drag step its animator blend eases
// towards the finger's (reversed) movement direction, and back to rest when the finger stops or lifts.
class Mop : public DefaultBrush {
public:
    static void Reflect(Engine::TypeBuilder<Mop>& builder);

    void OnUpdate(float deltaTime) override;

    Engine::Ref<MopView> m_cleaningBrushView;
    float m_animationSpeed = 1.5f;
};

}  // namespace Game
