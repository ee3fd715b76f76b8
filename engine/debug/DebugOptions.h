#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/debug/DebugValue.h"

namespace Engine {

class DebugOptionObject;

// The option objects the debug overlay lists, grouped by category. Debug tools register their objects
// here and keep the Registration; the entry goes when the Registration does (or when the object itself
// goes first). No UI code: the overlay reads the entries and writes through this class.
//
// Each entry caches its object's property values, read when it is registered, after each write through
// Write, on Refresh, and whenever the object raises propertyChanged, so drawing never calls a getter.
class DebugOptions {
public:
    using EntryId = std::uint64_t;

    struct Entry {
        EntryId id = 0;
        std::string category;
        DebugOptionObject* object = nullptr;
        std::vector<DebugValue> values;  // one per property of the object
        std::weak_ptr<const void> lifetime;
        Subscription changed;
    };

    // Move-only; unregisters on destruction or Reset. Harmless once the registry itself is gone.
    class Registration {
    public:
        Registration() = default;
        ~Registration() { Reset(); }
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

        void Reset();
        bool active() const;
        EntryId id() const { return m_id; }

    private:
        friend class DebugOptions;
        struct State;
        Registration(std::weak_ptr<State> state, EntryId id) : m_state(std::move(state)), m_id(id) {}

        std::weak_ptr<State> m_state;
        EntryId m_id = 0;
    };

    DebugOptions();
    ~DebugOptions();
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    // Throws std::invalid_argument for an empty category and std::logic_error when the object is
    // already listed under that category. A getter that throws leaves nothing registered.
    [[nodiscard]] Registration Register(std::string category, DebugOptionObject& object);

    // Categories in the order they first appeared; one goes when its last entry does.
    std::vector<std::string> categories() const;
    // Entries of one category in registration order. The pointers hold until the next registration,
    // unregistration or operation.
    std::vector<const Entry*> EntriesIn(std::string_view category) const;
    const Entry* Find(EntryId id) const;
    std::size_t size() const;

    // Through the object's setter (see DebugOptionObject::Write for what throws), then reads the value
    // back, since a setter may adjust it. False when the entry is gone.
    bool Write(EntryId id, std::size_t property, const DebugValue& value);
    // Runs the operation; it may unregister entries, this one included. False when the entry is gone.
    bool Invoke(EntryId id, std::size_t operation);
    // Reads one property again (by name), or all of them for an empty name. Throws std::invalid_argument
    // naming an object and a property it does not have.
    void Refresh(EntryId id, std::string_view property = {});
    void RefreshAll();

private:
    using State = Registration::State;
    std::shared_ptr<State> m_state;
};

}  // namespace Engine
