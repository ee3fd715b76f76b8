#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/di/IDisposable.h"

namespace Engine {

class DiContainer;

// Firing or subscribing to a signal type that no bus up the chain has declared.
class SignalError : public std::runtime_error {
public:
    SignalError(const std::string& message, std::string signalName)
        : std::runtime_error(message), m_signalName(std::move(signalName)) {}
    const std::string& signalName() const { return m_signalName; }

private:
    std::string m_signalName;
};

// Typed messages between objects that do not know each other. A signal type has to be declared before
// it is fired or subscribed to, so a misspelt or forgotten signal fails loudly instead of going
// nowhere. A bus may have a parent (the bus of the parent container): a signal this bus does not
// declare itself is the parent's, so firing and subscribing go there; declaring it here keeps it local.
//
// Handlers run in subscription order. One subscribed during a Fire waits for the next Fire; one
// disposed during a Fire is not called from then on. An exception from a handler ends the Fire and
// reaches the caller. Disposing the bus (its context's teardown, or its destruction) drops every
// subscription made through it, including those it forwarded to its parent.
class SignalBus : public IDisposable {
public:
    explicit SignalBus(std::string name = "signal bus", std::shared_ptr<SignalBus> parent = nullptr);
    ~SignalBus() override;

    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Binds a bus in `container` as SignalBus and IDisposable, with the bus its parents resolve (if any)
    // as parent. A container that already has its own bus keeps it; that bus is returned.
    static SignalBus& Install(DiContainer& container);

    const std::string& name() const { return m_name; }
    SignalBus* parent() const { return m_parent.get(); }

    // Declaring the same type twice on one bus changes nothing.
    template <class T>
    void DeclareSignal() {
        Declare(typeid(T));
    }
    // Declared here or on a parent.
    template <class T>
    bool IsDeclared() const {
        return FindChannel(typeid(T)) != nullptr;
    }

    // Throws SignalError when T is not declared.
    template <class T>
    void Fire(const T& signal) {
        Raise(RequireChannel(typeid(T), "fire"), &signal);
    }
    // Does nothing (and returns false) when T is not declared.
    template <class T>
    bool TryFire(const T& signal) {
        const std::shared_ptr<Channel> channel = FindChannel(typeid(T));
        if (!channel) return false;
        Raise(channel, &signal);
        return true;
    }

    // Throws SignalError when T is not declared. An empty handler gives an already disposed handle.
    template <class T>
    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler) {
        std::shared_ptr<Channel> channel = RequireChannel(typeid(T), "subscribe to");
        if (!handler) return {};
        return Add(std::move(channel), [handler = std::move(handler)](const void* signal) {
            handler(*static_cast<const T*>(signal));
        });
    }

    // Handlers a Fire of T would call now (wherever T is declared).
    template <class T>
    std::size_t HandlerCount() const {
        return CountHandlers(typeid(T));
    }

    void Dispose() override;

private:
    struct Handler;
    struct Channel;

    void Declare(const std::type_info& type);
    std::shared_ptr<Channel> FindChannel(const std::type_info& type) const;
    std::shared_ptr<Channel> RequireChannel(const std::type_info& type, const char* action) const;
    std::size_t CountHandlers(const std::type_info& type) const;
    Subscription Add(std::shared_ptr<Channel> channel, std::function<void(const void*)> call);
    static void Raise(const std::shared_ptr<Channel>& channel, const void* signal);
    static void Remove(const std::weak_ptr<Channel>& channel, const std::weak_ptr<Handler>& handler);

    std::string m_name;
    std::shared_ptr<SignalBus> m_parent;
    std::unordered_map<std::type_index, std::shared_ptr<Channel>> m_channels;
    // Everything subscribed through this bus, so Dispose can undo it.
    std::vector<std::pair<std::weak_ptr<Channel>, std::weak_ptr<Handler>>> m_subscribed;
};

}  // namespace Engine
