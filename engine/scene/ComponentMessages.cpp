/*
 * Delivers pointer, contact and pause events to the protected callbacks of one component and turns
 * whatever a handler throws into a reported failure. Callbacks without arguments go to
 * World::SafeCall as member pointers; those with an argument are wrapped in a lambda and run by
 * Guarded. No function here tests IsLive, so a caller that wants to skip disabled or dying
 * components has to ask first.
 */
#include "engine/scene/ComponentMessages.h"

#include <exception>

#include "engine/scene/World.h"

namespace Engine {

namespace {
// Nothing thrown by call gets past this function, so a caller looping over several components can
// go on to the next.
template <class F>
void Guarded(Component& c, const char* name, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        World::ReportCallbackFailure(c, name, e.what());
    } catch (...) {
        World::ReportCallbackFailure(c, name, "unknown exception");
    }
}
}  // namespace

void ComponentMessages::MouseDown(Component& c) { World::SafeCall(c, &Component::OnMouseDown, "OnMouseDown"); }
void ComponentMessages::MouseDrag(Component& c) { World::SafeCall(c, &Component::OnMouseDrag, "OnMouseDrag"); }
void ComponentMessages::MouseUp(Component& c) { World::SafeCall(c, &Component::OnMouseUp, "OnMouseUp"); }
void ComponentMessages::MouseEnter(Component& c) { World::SafeCall(c, &Component::OnMouseEnter, "OnMouseEnter"); }
void ComponentMessages::MouseExit(Component& c) { World::SafeCall(c, &Component::OnMouseExit, "OnMouseExit"); }

void ComponentMessages::TriggerEnter(Component& c, Collider& other) {
    Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}
void ComponentMessages::TriggerExit(Component& c, Collider& other) {
    Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}
void ComponentMessages::CollisionEnter(Component& c, const Collision& collision) {
    Guarded(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
}
void ComponentMessages::ApplicationPause(Component& c, bool paused) {
    Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
}

}  // namespace Engine
