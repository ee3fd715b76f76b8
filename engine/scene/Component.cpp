/*
 * Manages a component's enabled state and the routines it owns. m_enabled holds what was asked
 * for, while m_enableDelivered records whether OnEnable was sent, so that SetEnabled sends
 * OnDisable only to match it. A routine lives in m_routines and stops when it is destroyed.
 */
#include "engine/scene/Component.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }
Scene& Component::scene() const { return m_gameObject->scene(); }
const std::string& Component::name() const { return m_gameObject->name(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject->activeInHierarchy() && !m_destroying;
}

void Component::SetEnabled(bool enabled) {
    if (IsTransform()) {
        throw std::logic_error("The Transform of '" + m_gameObject->path() + "' cannot be disabled");
    }
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_destroying) return;
    if (enabled) {
        if (m_awoken && m_gameObject->activeInHierarchy() && !m_enableDelivered) {
            // Set before the callback: if OnEnable disables this component again, the nested call
            // finds the flag set and sends the matching OnDisable.
            m_enableDelivered = true;
            World::SafeCall(*this, &Component::OnEnable, "OnEnable");
        }
    } else if (m_enableDelivered) {
        m_enableDelivered = false;
        StopAllRoutines();
        World::SafeCall(*this, &Component::OnDisable, "OnDisable");
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    RoutineHandle handle = routine.handle();
    // Tested before the state checks, so an already finished routine logs no error even on an
    // inactive object.
    if (routine.IsDone()) return handle;
    if (!m_gameObject->activeInHierarchy() || m_destroying || !m_enabled) {
        Log::Error("Routine could not be started on '" + m_gameObject->path() +
                   "': the component is disabled, its object is inactive, or it is being destroyed");
        routine.Stop();
        return handle;
    }
    RoutineScheduler* scheduler = m_gameObject->world().services().Find<RoutineScheduler>();
    if (!scheduler) {
        Log::Error("Routine could not be started on '" + m_gameObject->path() +
                   "': its world has no RoutineScheduler to resume it");
        routine.Stop();
        return handle;
    }
    // Attach needs routine.m_state, so it must come before the routine is moved into the list.
    detail::RoutineState::Attach(routine.m_state, *scheduler);
    // Keeps a component that starts many short routines from piling up finished ones.
    PruneFinishedRoutines();
    m_routines.push_back(std::move(routine));
    return handle;
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.m_state.lock();
    if (!state) return;
    auto it = std::find_if(m_routines.begin(), m_routines.end(),
                           [&](const Routine& r) { return r.m_state == state; });
    // A handle to a routine this component does not hold is ignored.
    if (it == m_routines.end()) return;
    Routine doomed = std::move(*it);  // stopped when it leaves this scope, after the list is consistent
    m_routines.erase(it);
}

void Component::StopAllRoutines() {
    // The list is emptied before any routine is destroyed, so code run by that destruction finds
    // an empty list if it comes back to this component.
    std::vector<Routine> doomed = std::move(m_routines);
    m_routines.clear();
}

void Component::PruneFinishedRoutines() {
    std::erase_if(m_routines, [](const Routine& r) { return r.IsDone(); });
}

}  // namespace Engine
