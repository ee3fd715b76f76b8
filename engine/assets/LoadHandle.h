#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {

// Callbacks that must not run inside the call that scheduled them: they wait for the owner's next
// step in a later frame. Shared between an AssetDatabase and its load states, which hold it weakly,
// so a callback scheduled after the database is gone is simply dropped.
class LoadQueue {
public:
    explicit LoadQueue(std::function<std::uint64_t()> currentFrame) : m_currentFrame(std::move(currentFrame)) {}

    std::uint64_t currentFrame() const { return m_currentFrame(); }
    void Defer(std::function<void()> callback);
    // Runs the callbacks deferred before `frame`; ones deferred meanwhile wait for a later call.
    void RunDue(std::uint64_t frame);
    bool empty() const { return m_deferred.empty(); }
    void Clear() { m_deferred.clear(); }

private:
    struct Deferred {
        std::uint64_t frame;
        std::function<void()> callback;
    };
    std::function<std::uint64_t()> m_currentFrame;
    std::vector<Deferred> m_deferred;
};

// One load request, shared by every copy of its handle. `asset` already points at the handle's T.
struct LoadState {
    LoadState(std::string key, std::type_index type) : key(std::move(key)), type(type) {}

    std::string key;   // what was asked for: a GUID or an address
    std::string guid;  // empty while unknown, or when the key named nothing in the index
    std::type_index type;
    bool done = false;
    bool succeeded = false;
    std::string error;
    std::shared_ptr<void> asset;
    std::vector<std::function<void()>> callbacks;
    std::weak_ptr<LoadQueue> queue;

    // Runs at completion, or (when already complete) at the owner's next step in a later frame.
    void AddCallback(std::function<void()> callback, std::shared_ptr<LoadState> self);
    // Marks the request finished and runs its callbacks; one that throws is logged and the rest still run.
    void Complete(std::shared_ptr<void> loaded, std::string failure);
};

const std::string& EmptyHandleError();
const std::string& EmptyText();

}  // namespace detail

// The result of an asynchronous asset load, shared by its copies. It completes on the main thread
// in a later frame than the request, successfully or with an error; it never stays pending once
// its database has stepped a later frame, so a routine can `co_await` it without risking a hang.
// A default-constructed handle reads as done and failed.
template <class T>
class LoadHandle {
public:
    LoadHandle() = default;
    explicit LoadHandle(std::shared_ptr<detail::LoadState> state) : m_state(std::move(state)) {}

    bool IsValid() const { return m_state != nullptr; }
    bool IsDone() const { return !m_state || m_state->done; }
    bool Succeeded() const { return m_state && m_state->done && m_state->succeeded; }
    // "<file>: <reason>" once the load failed; empty otherwise.
    const std::string& error() const { return m_state ? m_state->error : detail::EmptyHandleError(); }
    std::shared_ptr<T> asset() const {
        return Succeeded() ? std::static_pointer_cast<T>(m_state->asset) : std::shared_ptr<T>{};
    }
    const std::string& guid() const { return m_state ? m_state->guid : detail::EmptyText(); }
    const std::string& key() const { return m_state ? m_state->key : detail::EmptyText(); }

    // Runs once the load completes, on the main thread and always in a later frame than this call
    // when the load is already complete (never inside it). Dropping every copy of the handle does
    // not cancel it.
    void OnCompleted(std::function<void(const LoadHandle<T>&)> callback) const {
        if (!m_state || !callback) return;
        std::weak_ptr<detail::LoadState> weak = m_state;
        m_state->AddCallback(
            [weak, callback = std::move(callback)] {
                if (std::shared_ptr<detail::LoadState> state = weak.lock()) callback(LoadHandle<T>(state));
            },
            m_state);
    }

    const std::shared_ptr<detail::LoadState>& state() const { return m_state; }
    bool operator==(const LoadHandle& other) const { return m_state == other.m_state; }

private:
    std::shared_ptr<detail::LoadState> m_state;
};

}  // namespace Engine
