#pragma once

#include "engine/core/Event.h"
#include "level_play/BaseManager.h"
#include "level_play/IUpdateManager.h"

namespace Game {

// Raises the tick events from its own engine callbacks. Handlers added or removed during a raise take
// effect from the next one (Engine::Event swaps its handler list rather than editing it).
class UpdateManager : public BaseManager, public IUpdateManager {
public:
    static void Reflect(Engine::TypeBuilder<UpdateManager>& builder);

    void Initialize(Engine::DiContainer& container) override;

    Engine::Event<float>& EventOnFixedUpdate() override { return m_eventOnFixedUpdate; }
    Engine::Event<float>& EventOnUpdate() override { return m_eventOnUpdate; }
    Engine::Event<float>& EventOnLateUpdate() override { return m_eventOnLateUpdate; }

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    Engine::Event<float> m_eventOnFixedUpdate;
    Engine::Event<float> m_eventOnUpdate;
    Engine::Event<float> m_eventOnLateUpdate;
};

}  // namespace Game
