#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

// Shared between an object and every handle that observes it. The object flips `alive` when it is
// torn down, so handles (Ref<T>, event bindings, tween targets) can tell "gone" without touching
// freed memory.
struct Liveness {
    bool alive = true;
};

// Base of everything that lives in a scene (game objects and components). Not copyable: identity
// matters, because handles and event bindings compare by address.
class Object {
public:
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process run; never reused, so it can key maps that outlive the object.
    std::uint64_t instanceId() const { return m_instanceId; }

    bool IsAlive() const { return m_liveness->alive; }
    const std::shared_ptr<const Liveness>& liveness() const { return m_livenessView; }

protected:
    // From here on every handle to this object reads as null. Called by the scene just before the
    // object's memory goes away (after OnDestroy ran).
    void MarkDestroyed() { m_liveness->alive = false; }

private:
    std::shared_ptr<Liveness> m_liveness;
    std::shared_ptr<const Liveness> m_livenessView;
    std::uint64_t m_instanceId;
};

}  // namespace Engine
