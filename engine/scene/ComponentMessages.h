#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// The engine systems that deliver pointer and physics callbacks (input, physics) go through here,
// so the callbacks can stay protected on Component and a throwing handler is logged, not fatal.
struct ComponentMessages {
    static void MouseDown(Component& c);
    static void MouseDrag(Component& c);
    static void MouseUp(Component& c);
    static void MouseEnter(Component& c);
    static void MouseExit(Component& c);
    static void TriggerEnter(Component& c, Collider& other);
    static void TriggerExit(Component& c, Collider& other);
    static void CollisionEnter(Component& c, const Collision& collision);
    static void ApplicationPause(Component& c, bool paused);

    // Whether the component currently takes callbacks (enabled on an active object, not being destroyed).
    static bool IsLive(const Component& c) { return c.m_enableDelivered && !c.m_pendingDestroy; }
};

}  // namespace Engine
