#include "engine/core/Subscription.h"

#include <utility>

namespace Engine {

Subscription::~Subscription() { Dispose(); }

Subscription::Subscription(Subscription&& other) noexcept : m_disposer(std::exchange(other.m_disposer, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) {
    if (this != &other) {
        Dispose();
        m_disposer = std::exchange(other.m_disposer, nullptr);
    }
    return *this;
}

Subscription Subscription::Create(std::function<void()> disposer) { return Subscription(std::move(disposer)); }

void Subscription::Dispose() {
    // Emptied before the call so a disposer that reaches back into this handle finds it already done.
    std::function<void()> disposer = std::exchange(m_disposer, nullptr);
    if (disposer) disposer();
}

}  // namespace Engine
