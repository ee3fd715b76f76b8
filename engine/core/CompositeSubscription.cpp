#include "engine/core/CompositeSubscription.h"

#include <utility>

namespace Engine {

CompositeSubscription::~CompositeSubscription() { Dispose(); }

void CompositeSubscription::Add(Subscription&& subscription) {
    if (m_disposed) {
        subscription.Dispose();
        return;
    }
    m_subscriptions.push_back(std::move(subscription));
}

void CompositeSubscription::Dispose() {
    m_disposed = true;
    Clear();
}

void CompositeSubscription::Clear() {
    // Taken out first: a disposer may add to (or clear) this composite while we walk the list.
    std::vector<Subscription> subscriptions = std::exchange(m_subscriptions, {});
    for (Subscription& subscription : subscriptions) subscription.Dispose();
}

}  // namespace Engine
