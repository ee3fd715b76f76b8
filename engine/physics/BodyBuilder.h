#pragma once

namespace Engine {

class Collider;
class Rigidbody;
struct BulletWorld;

// Builds and takes down the simulation objects of one PhysicsWorld: a collider's shape, the lone
// collision object of a static collider or of a trigger riding on a body, and a Rigidbody's body with
// the compound of its object's solid colliders. Membership (who is in the world) stays with the
// PhysicsWorld; this only turns it into Bullet objects.
class BodyBuilder {
public:
    explicit BodyBuilder(BulletWorld& bullet) : m_bullet(bullet) {}
    BodyBuilder(const BodyBuilder&) = delete;
    BodyBuilder& operator=(const BodyBuilder&) = delete;

    // Puts the collider into the simulation: into its body's compound when it is a solid part of a
    // body, else as a collision object of its own (none yet for an empty mesh).
    void Attach(Collider& collider);
    // Takes it out again, rebuilding its body's compound when it was a part of one.
    void Detach(Collider& collider);
    // Takes out its own collision object only, if it has one.
    void DetachStandalone(Collider& collider);
    // Detach, a fresh shape, Attach: after a change of size, trigger flag or scale.
    void Rebuild(Collider& collider);
    // (Re)builds the body's compound from its solid colliders and puts it (back) into the simulation at
    // its transform's pose, keeping its velocities.
    void BuildBody(Rigidbody& body);
    void RemoveBodyFromSimulation(Rigidbody& body);

    // The world is going: the component keeps its settings and simply has no simulation object any more.
    void Release(Collider& collider);
    void Release(Rigidbody& body);

private:
    void EnsureShape(Collider& collider, bool forDynamicBody);

    BulletWorld& m_bullet;
};

}  // namespace Engine
