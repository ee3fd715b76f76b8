/*
 * Delivers signals, keyed by C++ type, to the handlers on that type's channel. A lookup starts at
 * this bus and climbs the parents, so a child can use channels declared above it. Handler lists
 * are immutable snapshots, and an active flag on each handler carries removals into a delivery
 * already under way. Each bus remembers the handlers added through it, even on a parent's channel,
 * so that Dispose can detach them all.
 */
#include "engine/di/SignalBus.h"

#include <algorithm>

#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"

namespace Engine {

// One subscription with its signal type erased: the callable receives the signal's address and
// must know the real type itself.
struct SignalBus::Handler {
    explicit Handler(std::function<void(const void*)> function) : call(std::move(function)) {}
    std::function<void(const void*)> call;
    // Cleared on removal, because a running Raise may still hold this handler in its snapshot.
    bool active = true;
};

struct SignalBus::Channel {
    // Replaced, never edited, so a Fire in progress keeps the list it started with.
    std::shared_ptr<const std::vector<std::shared_ptr<Handler>>> handlers;

    // Appends to a copy, so handlers are called in the order they were added. One added during a
    // Raise is missing from that snapshot and first hears the next signal.
    void Insert(std::shared_ptr<Handler> handler) {
        std::vector<std::shared_ptr<Handler>> next;
        if (handlers) next = *handlers;
        next.push_back(std::move(handler));
        handlers = std::make_shared<const std::vector<std::shared_ptr<Handler>>>(std::move(next));
    }
    void Erase(const Handler* handler) {
        if (!handlers) return;
        std::vector<std::shared_ptr<Handler>> next = *handlers;
        std::erase_if(next, [handler](const std::shared_ptr<Handler>& h) { return h.get() == handler; });
        // No handlers is stored as a null list, not an empty one, which lets Raise and
        // CountHandlers stop at a pointer test.
        if (next.empty()) {
            handlers.reset();
        } else {
            handlers = std::make_shared<const std::vector<std::shared_ptr<Handler>>>(std::move(next));
        }
    }
};

SignalBus::SignalBus(std::string name, std::shared_ptr<SignalBus> parent)
    : m_name(std::move(name)), m_parent(std::move(parent)) {}

// Handlers sitting on a parent's channel would otherwise outlive this bus and go on being called.
SignalBus::~SignalBus() { Dispose(); }

SignalBus& SignalBus::Install(DiContainer& container) {
    // Makes Install repeatable: a second call on the same container returns the bus it already
    // has.
    if (container.HasLocalBinding<SignalBus>()) return *container.Resolve<SignalBus>();
    std::shared_ptr<SignalBus> parent;
    // With no parent container, or no bus to resolve there, the new bus has a null parent and
    // lookups end at it.
    if (DiContainer* parentContainer = container.parent()) parent = parentContainer->TryResolve<SignalBus>();
    auto bus = std::make_shared<SignalBus>("signal bus of container " + container.name(), std::move(parent));
    container.BindInterfacesAndSelfTo<SignalBus, IDisposable>().FromInstance(bus);
    return *bus;
}

void SignalBus::Declare(const std::type_info& type) {
    std::shared_ptr<Channel>& channel = m_channels[std::type_index(type)];
    // Declaring a type twice keeps the existing channel and its handlers. Declaring it on a child
    // creates a separate channel that hides the parent's for lookups from that child.
    if (!channel) channel = std::make_shared<Channel>();
}

std::shared_ptr<SignalBus::Channel> SignalBus::FindChannel(const std::type_info& type) const {
    // The nearest declaration wins: a type declared only on the project bus resolves to the same
    // channel from every scene bus below it.
    for (const SignalBus* bus = this; bus; bus = bus->m_parent.get()) {
        if (const auto found = bus->m_channels.find(std::type_index(type)); found != bus->m_channels.end()) {
            return found->second;
        }
    }
    return nullptr;
}

// The action is a verb placed in the message, so "fire" reads "Cannot fire signal ...". Parents
// are mentioned only if this bus has one.
std::shared_ptr<SignalBus::Channel> SignalBus::RequireChannel(const std::type_info& type, const char* action) const {
    std::shared_ptr<Channel> channel = FindChannel(type);
    if (!channel) {
        const std::string signal = DiTypeName(type);
        throw SignalError("Cannot " + std::string(action) + " signal " + signal + ": it is not declared on the " +
                              m_name + (m_parent ? " or its parents" : "") + " (DeclareSignal<" + signal +
                              ">() in an installer)",
                          signal);
    }
    return channel;
}

std::size_t SignalBus::CountHandlers(const std::type_info& type) const {
    const std::shared_ptr<Channel> channel = FindChannel(type);
    // An undeclared type counts as zero instead of throwing. For a channel found on a parent, the
    // count includes handlers added through other buses.
    if (!channel || !channel->handlers) return 0;
    return static_cast<std::size_t>(std::count_if(channel->handlers->begin(), channel->handlers->end(),
                                                  [](const auto& handler) { return handler->active; }));
}

Subscription SignalBus::Add(std::shared_ptr<Channel> channel, std::function<void(const void*)> call) {
    auto handler = std::make_shared<Handler>(std::move(call));
    channel->Insert(handler);
    // Clears records of handlers that no longer exist, so repeated subscribing and unsubscribing
    // does not grow the list without bound.
    std::erase_if(m_subscribed, [](const auto& entry) { return entry.second.expired(); });
    m_subscribed.emplace_back(channel, handler);
    // The callback holds weak pointers and not the bus, so a Subscription may outlive bus, channel
    // and handler; cancelling it then does nothing.
    return Subscription::Create(
        [weakChannel = std::weak_ptr<Channel>(channel), weakHandler = std::weak_ptr<Handler>(handler)] {
            Remove(weakChannel, weakHandler);
        });
}

void SignalBus::Remove(const std::weak_ptr<Channel>& channel, const std::weak_ptr<Handler>& handler) {
    // The lock keeps the handler alive until this call ends, and a null result means it has
    // already gone.
    const std::shared_ptr<Handler> removed = handler.lock();
    if (!removed) return;
    // Deactivated before it is erased: if A, B and C are being called and A removes C, the
    // snapshot still lists C but Raise skips it.
    removed->active = false;
    if (const std::shared_ptr<Channel> owner = channel.lock()) owner->Erase(removed.get());
}

void SignalBus::Raise(const std::shared_ptr<Channel>& channel, const void* signal) {
    const std::shared_ptr<Channel> held = channel;  // a handler may tear the bus down
    // Holding the old list also keeps its handlers alive, so one that unsubscribes itself is not
    // destroyed in the middle of its own call.
    const std::shared_ptr<const std::vector<std::shared_ptr<Handler>>> snapshot = held->handlers;
    if (!snapshot) return;
    for (const std::shared_ptr<Handler>& handler : *snapshot) {
        if (handler->active) handler->call(signal);
    }
}

void SignalBus::Dispose() {
    std::vector<std::pair<std::weak_ptr<Channel>, std::weak_ptr<Handler>>> subscribed;
    // Emptying the member first makes a second Dispose find nothing and keeps the loop's list
    // apart from changes to m_subscribed. Channels stay declared; only handlers added through this
    // bus are removed.
    subscribed.swap(m_subscribed);
    for (const auto& [channel, handler] : subscribed) Remove(channel, handler);
}

}  // namespace Engine
