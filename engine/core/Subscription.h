#pragma once

#include <functional>

namespace Engine {

// Owns the right to undo a registration (an event handler, an observer). Dropping the handle undoes
// it, like a scoped connection, so a subscriber that forgets to clean up cannot be called after it is
// gone. Discarding the returned handle would undo the registration on the spot, hence [[nodiscard]].
class [[nodiscard]] Subscription {
public:
    // Already disposed: holds nothing to undo.
    Subscription() = default;
    ~Subscription();

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    // Disposes what this handle held before taking over the other one.
    Subscription& operator=(Subscription&& other);

    // An empty disposer gives an already disposed handle.
    static Subscription Create(std::function<void()> disposer);

    // Runs the disposer the first time only; later calls do nothing.
    void Dispose();
    bool IsDisposed() const { return !m_disposer; }

private:
    explicit Subscription(std::function<void()> disposer) : m_disposer(std::move(disposer)) {}

    std::function<void()> m_disposer;
};

}  // namespace Engine
