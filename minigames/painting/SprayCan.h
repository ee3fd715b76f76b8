#pragma once

#include "engine/core/Ref.h"
#include "minigames/painting/DefaultBrush.h"

namespace Game {

class SprayCanView;

// A brush that sprays: its particles run exactly while a finger is down anywhere on the screen.
class SprayCan : public DefaultBrush {
public:
    static void Reflect(Engine::TypeBuilder<SprayCan>& builder);

    void OnUpdate(float deltaTime) override;

    Engine::Ref<SprayCanView> m_sprayCanView;
};

}  // namespace Game
