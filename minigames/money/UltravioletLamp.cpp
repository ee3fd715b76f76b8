/*
 * Passes the lamp's position to the current bundle on each update tick while input is held. Inject
 * resolves the two managers and subscribes to the tick, SetMaskable chooses the bundle, and
 * OnDestroy ends the subscription.
 */
#include "minigames/money/UltravioletLamp.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "level_play/IInputManager.h"
#include "level_play/IUpdateManager.h"
#include "level_play/ServiceRef.h"
#include "minigames/money/UltravioletItem.h"

namespace Game {

void UltravioletLamp::Reflect(Engine::TypeBuilder<UltravioletLamp>& builder) { (void)builder; }

void UltravioletLamp::Inject(Engine::DiContainer& container) {
    m_inputManager = ServiceRef(container.TryResolve<IInputManager>());
    m_updateManager = ServiceRef(container.TryResolve<IUpdateManager>());
    // The flag keeps a second Inject from adding the handler twice, which would light the bundle
    // twice per tick.
    if (IUpdateManager* updates = m_updateManager.Get(); updates && !m_subscribed) {
        updates->EventOnUpdate().Add(this, &UltravioletLamp::OnUpdate);
        m_subscribed = true;
    }
}

void UltravioletLamp::OnDestroy() {
    if (IUpdateManager* updates = m_updateManager.Get(); updates && m_subscribed) {
        updates->EventOnUpdate().Remove(this, &UltravioletLamp::OnUpdate);
    }
    m_subscribed = false;
}

void UltravioletLamp::SetMaskable(UltravioletItem* item) { _mUltravioletItem = item; }

UltravioletItem* UltravioletLamp::Maskable() const { return _mUltravioletItem.Get(); }

void UltravioletLamp::OnUpdate(float) {
    const IInputManager* input = m_inputManager.Get();
    UltravioletItem* item = _mUltravioletItem.Get();
    // Leaving early writes nothing, so the material keeps the last light position. The position is
    // read afresh on each tick, so a lamp that moves is followed.
    if (!input || !item || !input->IsInputHandle()) return;
    item->ShowUltraviolet(transform().position());
}

}  // namespace Game

ENGINE_COMPONENT(Game::UltravioletLamp)
