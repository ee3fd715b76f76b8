/*
 * Forwards static physics calls to the PhysicsWorld registered among the services of the current
 * Application's world. Nothing is cached: world() repeats the lookup on each call, so a replaced
 * or removed service is noticed by the next one.
 */
#include "engine/runtime/Physics.h"

#include <stdexcept>

#include "engine/runtime/Application.h"
#include "engine/scene/World.h"

namespace Engine {

PhysicsWorld& Physics::world() {
    Application* app = Application::TryCurrent();
    // Either the Application or its PhysicsWorld service can be absent; both cases become null
    // here and meet in the single throw below.
    PhysicsWorld* current = app ? app->world().services().Find<PhysicsWorld>() : nullptr;
    if (!current) {
        throw std::logic_error("No PhysicsWorld is running: create an Engine::PhysicsWorld for the Application "
                               "before using Physics");
    }
    return *current;
}

Vector3 Physics::gravity() { return world().gravity(); }
void Physics::SetGravity(const Vector3& gravity) { world().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return world().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hitTriggers) { world().SetQueriesHitTriggers(hitTriggers); }

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
    return world().Raycast(ray, maxDistance, mask, hit, triggers);
}

// Same query as the overload above, with the hit moved ahead of the distance so that distance and
// mask can have defaults.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return world().Raycast(ray, maxDistance, mask, hit, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    // The world's query needs somewhere to write its hit; this one is dropped and only the yes or
    // no is returned.
    RaycastHit ignored;
    return world().Raycast(ray, maxDistance, mask, ignored, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    return world().RaycastAll(ray, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    return world().OverlapSphere(center, radius, mask, triggers);
}

}  // namespace Engine
