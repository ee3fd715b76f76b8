#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace Engine {

class Collider;

// The contact bookkeeping of one PhysicsWorld: which collider pairs overlap or touch, and the messages
// a step's changes make. After each simulation step Collect reads the step's contact points and works
// out what began and what ended; Deliver then sends OnTriggerExit for overlaps that ended, then
// OnTriggerEnter for new overlaps (either collider a trigger) and OnCollisionEnter for new contacts
// between solid colliders, to every live component on both objects.
//
// A pair begins once its shapes come within a small contact offset of each other and then lasts as long
// as the simulation keeps a contact point for it, so a resting or grazing pair does not flicker.
//
// Everything a step needs lives in members that are cleared, not freed, so a step with a steady number
// of contacts allocates nothing here (a collision message's own contact list aside).
class ContactEvents {
public:
    ContactEvents();
    ~ContactEvents();
    ContactEvents(const ContactEvents&) = delete;
    ContactEvents& operator=(const ContactEvents&) = delete;

    // Reads the contact points of the step the dispatcher just ran and queues the messages they make.
    void Collect(btDispatcher& dispatcher);
    // Sends the queued messages. A handler may disable or destroy colliders (see ColliderLeaving).
    void Deliver();

    // The collider is leaving the world (disabled or destroyed): its queued exits go out now, while it
    // can still be named, its queued enters are dropped, and every overlap it had ends with OnTriggerExit.
    void ColliderLeaving(const Collider& collider);
    // The collider is gone without callbacks (its destructor): it is dropped from every pair and message.
    void Forget(const Collider& collider);

private:
    struct PairKey {
        std::uint64_t first = 0;  // the smaller instance id
        std::uint64_t second = 0;
        auto operator<=>(const PairKey&) const = default;
    };

    struct Pair {
        PairKey key;
        Collider* first = nullptr;
        Collider* second = nullptr;
        bool trigger = false;
        // Which sides have been told OnTriggerEnter; only they are told OnTriggerExit.
        bool firstEntered = false;
        bool secondEntered = false;
    };

    // One contact point of the step, tagged with its pair; `order` keeps the points of a pair in the
    // order the simulation reported them once they are sorted by pair.
    struct Point {
        PairKey key;
        std::uint32_t order = 0;
        Collider* first = nullptr;
        Collider* second = nullptr;
        bool trigger = false;
        float distance = 0.0f;
        ContactPoint contact;  // as seen by `first`; solid pairs only
    };

    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };

    struct Message {
        Kind kind = Kind::TriggerEnter;
        PairKey key;
        Collider* first = nullptr;
        Collider* second = nullptr;
        bool firstEntered = false;  // exits: who heard the enter
        bool secondEntered = false;
        std::uint32_t contactsBegin = 0;  // collision enters: a range of m_contacts, as seen by `first`
        std::uint32_t contactsCount = 0;
        Vector3 relativeVelocity{0.0f};  // second's minus first's
        bool done = false;
    };

    const Pair* FindPair(const PairKey& key) const;
    Pair* FindPair(const PairKey& key);
    void AddEnter(const PairKey& key, std::size_t begin, std::size_t end);
    static Message ExitOf(const Pair& pair);
    void DeliverTriggerExit(const Message& message);
    void DeliverEnter(const Message& message);

    std::vector<Pair> m_pairs;      // sorted by key
    std::vector<Pair> m_nextPairs;  // the step's new set, swapped in when it is complete
    std::vector<char> m_continued;  // per m_pairs entry, during Collect: still paired after the step
    std::vector<Point> m_points;
    std::vector<Message> m_enters;
    // The messages being delivered. It never grows while they go out, so entries stay put.
    std::vector<Message> m_pending;
    std::vector<ContactPoint> m_contacts;
};

}  // namespace Engine
