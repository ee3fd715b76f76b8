/*
 * Forwards the engine's three tick callbacks to the matching events, passing the time step to the
 * handlers.
 */
#include "level_play/UpdateManager.h"

#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"

namespace Game {

void UpdateManager::Reflect(Engine::TypeBuilder<UpdateManager>& builder) { builder.Base<BaseManager>(); }

void UpdateManager::Initialize(Engine::DiContainer& container) {
    // Both bindings lead to this one component, so handlers added through the interface and
    // through the class share the same events.
    container.BindInterfacesAndSelfTo<UpdateManager, IUpdateManager>().FromInstance(*this);
}

// Time::deltaTime answers the fixed step inside the physics step, so one reading serves all three.
void UpdateManager::Update() {
    // With no handlers the clock is not read either.
    if (m_eventOnUpdate.HasHandlers()) m_eventOnUpdate.Invoke(Engine::Time::deltaTime());
}

void UpdateManager::FixedUpdate() {
    if (m_eventOnFixedUpdate.HasHandlers()) m_eventOnFixedUpdate.Invoke(Engine::Time::deltaTime());
}

void UpdateManager::LateUpdate() {
    if (m_eventOnLateUpdate.HasHandlers()) m_eventOnLateUpdate.Invoke(Engine::Time::deltaTime());
}

}  // namespace Game

ENGINE_COMPONENT(Game::UpdateManager)
