#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

// A behaviour attached to a GameObject. The engine drives it through the callbacks below; their
// timing is the contract everything above the engine relies on:
//   Awake      once, when the component exists on an object that is active in the hierarchy
//              (deferred until the object is first activated).
//   OnEnable   each time the component becomes enabled on an active object (after Awake).
//   Start      once, before the first Update, and never inside the frame call that created it.
//   Update / LateUpdate / FixedUpdate   while enabled on an active object.
//   OnDisable  paired with every OnEnable (also on destruction); running routines stop here.
//   OnDestroy  once, for components that got Awake, when the component or its object is destroyed.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    // Whether this component wants callbacks; it only gets them while its object is active too.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Shortcuts to the object's lookups.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines started here belong to this component: they stop when it is disabled or destroyed.
    // The routine has already run up to its first wait by the time it gets here.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // The engine's own bookkeeping, readable for tools and tests.
    bool awoken() const { return m_awoken; }
    bool started() const { return m_started; }
    bool IsPendingDestroy() const { return m_pendingDestroy; }
    bool IsTransformComponent() const { return IsTransform(); }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that they were reached: a component that does not override one is taken off
    // that callback's walk after its first call, so the frame only visits components with work to do.
    // An override therefore never calls these defaults.
    virtual void Update() { m_defaultCallbacks |= kDefaultUpdate; }
    virtual void LateUpdate() { m_defaultCallbacks |= kDefaultLateUpdate; }
    virtual void FixedUpdate() { m_defaultCallbacks |= kDefaultFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Pointer callbacks on this object's collider (see the input system).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

    // Physics contacts, delivered to components on both objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Transform and RectTransform are components that cannot be switched off or removed.
    virtual bool IsTransform() const { return false; }

private:
    friend class GameObject;
    friend class World;
    friend struct ComponentMessages;

    void PruneFinishedRoutines();

    static constexpr std::uint8_t kDefaultUpdate = 1;
    static constexpr std::uint8_t kDefaultLateUpdate = 2;
    static constexpr std::uint8_t kDefaultFixedUpdate = 4;

    GameObject* m_gameObject = nullptr;
    std::vector<Routine> m_routines;
    std::uint64_t m_createdFrame = 0;
    std::uint32_t m_registryIndex = UINT32_MAX;
    // Its place in each of the World's callback walks (start, fixed update, update, late update).
    std::uint32_t m_walkIndex[4] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
    std::uint8_t m_defaultCallbacks = 0;  // which default per-frame callbacks were reached
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableDelivered = false;  // OnEnable ran and OnDisable has not since
    bool m_pendingDestroy = false;      // no more Start/Update: it (or its object) goes at the end of the frame
    bool m_pendingDestroySelf = false;  // queued on its own, not just through its object
    bool m_destroying = false;
};

}  // namespace Engine
