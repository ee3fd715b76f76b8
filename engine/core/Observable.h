#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace Engine {

// The read-only face of an Observable, for APIs that let callers watch a value but not change it.
// Subscribing does not change the value, so it is allowed through a const reference.
//
// Not thread-safe. Not copyable or movable: subscribers are attached to this particular value.
template <class T>
class ReadOnlyObservable {
public:
    using Observer = std::function<void(const T&)>;

    ReadOnlyObservable(const ReadOnlyObservable&) = delete;
    ReadOnlyObservable& operator=(const ReadOnlyObservable&) = delete;

    const T& Value() const { return m_value; }
    operator const T&() const { return m_value; }

    // The observer gets the current value straight away, then every change until the subscription is
    // disposed. Once disposed it is not called again, even by a notification already under way.
    // Observers added during a notification are left out of it. An empty observer is not added.
    [[nodiscard]] Subscription Subscribe(Observer observer) const {
        if (!observer) return {};
        auto entry = std::make_shared<Entry>(std::move(observer));
        m_state->Insert(entry);
        Subscription subscription = Subscription::Create(
            [state = std::weak_ptr<State>(m_state), weakEntry = std::weak_ptr<Entry>(entry)] {
                std::shared_ptr<Entry> disposed = weakEntry.lock();
                if (!disposed) return;
                disposed->active = false;
                if (std::shared_ptr<State> alive = state.lock()) alive->Erase(disposed.get());
            });
        // Listed before this first call so that a value set from inside it reaches the newcomer too.
        entry->observer(m_value);
        return subscription;
    }

    std::size_t SubscriberCount() const { return m_state->observers ? m_state->observers->size() : 0; }

protected:
    explicit ReadOnlyObservable(T initial) : m_value(std::move(initial)), m_state(std::make_shared<State>()) {}
    // Not virtual on purpose: the view is not meant to own (or delete) what it looks at.
    ~ReadOnlyObservable() { m_state->destroyed = true; }

    void Store(T value) { m_value = std::move(value); }

    // Tells every observer the current value. An observer may set the value again: the observers then
    // hear the newer value at once and this round stops, so nobody is left holding the older value.
    void Notify() const {
        const std::shared_ptr<State> state = m_state;  // outlives this object if an observer destroys it
        const std::uint64_t round = ++state->round;
        const std::shared_ptr<const std::vector<std::shared_ptr<Entry>>> snapshot = state->observers;
        if (!snapshot) return;
        for (const std::shared_ptr<Entry>& entry : *snapshot) {
            if (!entry->active) continue;
            entry->observer(m_value);
            if (state->destroyed || state->round != round) return;
        }
    }

private:
    struct Entry {
        explicit Entry(Observer function) : observer(std::move(function)) {}
        Observer observer;
        bool active = true;
    };

    struct State {
        // Replaced, never edited, so a notification in progress keeps the list it started with.
        std::shared_ptr<const std::vector<std::shared_ptr<Entry>>> observers;
        std::uint64_t round = 0;
        bool destroyed = false;

        void Insert(std::shared_ptr<Entry> entry) {
            std::vector<std::shared_ptr<Entry>> next;
            if (observers) {
                next.reserve(observers->size() + 1);
                next.assign(observers->begin(), observers->end());
            }
            next.push_back(std::move(entry));
            observers = std::make_shared<const std::vector<std::shared_ptr<Entry>>>(std::move(next));
        }

        void Erase(const Entry* entry) {
            if (!observers) return;
            std::vector<std::shared_ptr<Entry>> next;
            next.reserve(observers->size());
            for (const std::shared_ptr<Entry>& existing : *observers) {
                if (existing.get() != entry) next.push_back(existing);
            }
            if (next.empty()) {
                observers.reset();
            } else {
                observers = std::make_shared<const std::vector<std::shared_ptr<Entry>>>(std::move(next));
            }
        }
    };

    T m_value;
    std::shared_ptr<State> m_state;
};

// A value that tells its subscribers when it changes.
template <class T>
class Observable : public ReadOnlyObservable<T> {
public:
    Observable(T initial = {}) : ReadOnlyObservable<T>(std::move(initial)) {}

    // Notifies only when the new value differs from the current one.
    void SetValue(T value) {
        if (value != this->Value()) SetValueAndForceNotify(std::move(value));
    }
    void SetValueAndForceNotify(T value) {
        this->Store(std::move(value));
        this->Notify();
    }
};

}  // namespace Engine
