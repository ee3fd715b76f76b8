#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/FrameWiring.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/runtime/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace Tests {

// A headless Application at 60 frames a second (fixed steps of 0.02 s) with a PhysicsWorld on it.
class PhysicsFixture : public EngineFixture {
protected:
    PhysicsFixture() {
        physics = std::make_unique<Engine::PhysicsWorld>(app->world());
        physicsFrame = Engine::WireToFrame(*app, *physics);
    }
    // The Application goes first (EngineFixture::TearDown), the world after it, as in a real shutdown
    // where scene objects leave a world that still exists.
    ~PhysicsFixture() override { physics.reset(); }

    Engine::GameObject& Object(const std::string& name, Engine::Vector3 position) {
        Engine::GameObject& object = Create(name);
        object.transform().SetPosition(position);
        return object;
    }
    Engine::BoxCollider& Box(const std::string& name, Engine::Vector3 position,
                             Engine::Vector3 size = Engine::Vector3(1.0f)) {
        auto& box = Object(name, position).AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    Engine::SphereCollider& Sphere(const std::string& name, Engine::Vector3 position, float radius = 0.5f) {
        auto& sphere = Object(name, position).AddComponent<Engine::SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }

    // Seconds of play at the fixture's frame rate.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::unique_ptr<Engine::PhysicsWorld> physics;
    Engine::Subscription physicsFrame;
};

// Writes each physics message it gets to a shared journal as "<label>.<Message>(<other object>)", and
// keeps the Collision records.
class ContactRecorder : public Engine::Component {
public:
    ContactRecorder(std::vector<std::string>& journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}

    std::vector<Engine::Collision> collisions;
    std::vector<Engine::Collider*> others;  // the other collider of each message, in order
    // Runs inside OnTriggerEnter, after the journal entry.
    std::function<void(Engine::Collider&)> onTriggerEnter;

protected:
    void OnTriggerEnter(Engine::Collider& other) override {
        Note("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Engine::Collision& collision) override {
        Note("CollisionEnter", *collision.collider);
        collisions.push_back(collision);
    }

private:
    void Note(const char* message, Engine::Collider& other) {
        others.push_back(&other);
        m_journal.push_back(m_label + "." + message + "(" + other.gameObject().name() + ")");
    }

    std::vector<std::string>& m_journal;
    std::string m_label;
};

inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Tests
