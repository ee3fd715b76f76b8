#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Subscription.h"

namespace Engine {

// Collects the subscriptions of one owner (a component, a screen) so they can all be dropped together
// when the owner goes away.
class CompositeSubscription {
public:
    CompositeSubscription() = default;
    ~CompositeSubscription();

    CompositeSubscription(const CompositeSubscription&) = delete;
    CompositeSubscription& operator=(const CompositeSubscription&) = delete;

    // After Dispose() the newcomer is disposed at once: the owner is already shutting down.
    void Add(Subscription&& subscription);

    // Disposes everything in the order it was added; the composite stays disposed.
    void Dispose();
    // Disposes everything in the order it was added but keeps accepting new subscriptions.
    void Clear();

    std::size_t size() const { return m_subscriptions.size(); }
    bool IsDisposed() const { return m_disposed; }

private:
    std::vector<Subscription> m_subscriptions;
    bool m_disposed = false;
};

}  // namespace Engine
