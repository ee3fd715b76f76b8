#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace Engine {

// Names one function handler added to an Event, so it can be removed again. Ids are unique across all
// events, so a token handed to the wrong event removes nothing.
struct EventToken {
    std::uint64_t id = 0;

    bool IsValid() const { return id != 0; }
    friend bool operator==(const EventToken&, const EventToken&) = default;
};

namespace Detail {
inline std::atomic<std::uint64_t> g_nextEventHandlerId{1};
}

// A multicast callback. Not thread-safe: add, remove and raise from one thread.
//
// A raise walks the handler list as it was when the raise began, so handlers may add or remove
// handlers (or destroy the event's owner) while it runs: newcomers wait for the next raise and removed
// handlers that have not run yet still run. The one exception is a method bound to an Engine::Object
// that has been destroyed meanwhile; it is never called again. An exception from a handler leaves the
// raise at once and reaches the raiser.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Subscriptions follow the handlers to the new event.
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Member-function handlers. They are told apart by target address and method, so the same pair
    // added twice is called twice and has to be removed twice. A null target is ignored.
    template <class T, class C>
        requires std::convertible_to<T*, C*>
    void Add(T* target, void (C::*method)(Args...)) {
        if (target && method) AddHandler(MakeBinding<C, MemberThunk<C>>(static_cast<C*>(target), method, target));
    }
    template <class T, class C>
        requires std::convertible_to<const T*, const C*>
    void Add(const T* target, void (C::*method)(Args...) const) {
        if (target && method) {
            AddHandler(MakeBinding<C, ConstMemberThunk<C>>(static_cast<const C*>(target), method, target));
        }
    }
    template <class T, class C>
        requires std::convertible_to<T*, C*>
    void Add(T& target, void (C::*method)(Args...)) {
        Add(&target, method);
    }
    template <class T, class C>
        requires std::convertible_to<const T*, const C*>
    void Add(const T& target, void (C::*method)(Args...) const) {
        Add(&target, method);
    }

    // Removes the most recently added matching binding; false when there is none.
    template <class T, class C>
        requires std::convertible_to<T*, C*>
    bool Remove(T* target, void (C::*method)(Args...)) {
        return RemoveBinding(static_cast<const C*>(static_cast<C*>(target)), method);
    }
    template <class T, class C>
        requires std::convertible_to<const T*, const C*>
    bool Remove(const T* target, void (C::*method)(Args...) const) {
        return RemoveBinding(static_cast<const C*>(target), method);
    }
    template <class T, class C>
        requires std::convertible_to<T*, C*>
    bool Remove(T& target, void (C::*method)(Args...)) {
        return Remove(&target, method);
    }
    template <class T, class C>
        requires std::convertible_to<const T*, const C*>
    bool Remove(const T& target, void (C::*method)(Args...) const) {
        return Remove(&target, method);
    }

    // An empty function is not added and gives an invalid token.
    EventToken Add(Function function) {
        if (!function) return {};
        Handler handler;
        handler.function = std::move(function);
        handler.id = Detail::g_nextEventHandlerId.fetch_add(1, std::memory_order_relaxed);
        const EventToken token{handler.id};
        AddHandler(std::move(handler));
        return token;
    }
    bool Remove(EventToken token) { return token.IsValid() && m_state && m_state->RemoveId(token.id); }

    // Like Add(Function), but the handler goes when the subscription is disposed. Disposing after the
    // event itself is gone does nothing.
    [[nodiscard]] Subscription Subscribe(Function function) {
        const EventToken token = Add(std::move(function));
        if (!token.IsValid()) return {};
        return Subscription::Create([state = std::weak_ptr<State>(m_state), id = token.id] {
            if (std::shared_ptr<State> alive = state.lock()) alive->RemoveId(id);
        });
    }

    void Invoke(Args... args) const {
        if (!m_state || !m_state->handlers) return;
        // Held locally: the handlers may replace the list or destroy this event while we walk it.
        const std::shared_ptr<const std::vector<Handler>> snapshot = m_state->handlers;
        for (const Handler& handler : *snapshot) {
            if (!handler.IsAlive()) continue;
            if (handler.thunk) {
                handler.thunk(handler, args...);
            } else {
                handler.function(args...);
            }
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    bool HasHandlers() const {
        if (!m_state || !m_state->handlers) return false;
        for (const Handler& handler : *m_state->handlers) {
            if (handler.IsAlive()) return true;
        }
        return false;
    }
    // Handlers that a raise would call now (bindings to destroyed objects are not counted).
    std::size_t HandlerCount() const {
        if (!m_state || !m_state->handlers) return 0;
        std::size_t count = 0;
        for (const Handler& handler : *m_state->handlers) count += handler.IsAlive() ? 1 : 0;
        return count;
    }

    void Clear() {
        if (m_state) m_state->handlers.reset();
    }

private:
    // Room for a member-function pointer under the common ABIs (two words here; up to three elsewhere).
    static constexpr std::size_t kMethodStorage = 4 * sizeof(void*);

    struct Handler;
    using Thunk = void (*)(const Handler&, Args&...);

    struct Handler {
        // Set for member bindings; `function` is used otherwise.
        Thunk thunk = nullptr;
        Function function;
        const void* target = nullptr;
        const std::type_info* methodType = nullptr;
        unsigned char method[kMethodStorage] = {};
        // Set when the target is an Engine::Object, so a destroyed target is skipped.
        std::shared_ptr<const Liveness> liveness;
        std::uint64_t id = 0;

        bool IsAlive() const { return !liveness || liveness->alive; }

        template <class Method>
        Method LoadMethod() const {
            Method loaded;
            std::memcpy(&loaded, method, sizeof(Method));
            return loaded;
        }
    };

    struct State {
        // Replaced, never edited, so a raise in progress keeps the list it started with.
        std::shared_ptr<const std::vector<Handler>> handlers;

        // The live handlers, for building the next list; bindings to destroyed objects are dropped here.
        std::vector<Handler> LiveCopy() const {
            std::vector<Handler> live;
            if (!handlers) return live;
            live.reserve(handlers->size() + 1);
            for (const Handler& handler : *handlers) {
                if (handler.IsAlive()) live.push_back(handler);
            }
            return live;
        }

        void Replace(std::vector<Handler> next) {
            if (next.empty()) {
                handlers.reset();
            } else {
                handlers = std::make_shared<const std::vector<Handler>>(std::move(next));
            }
        }

        // Removes the last live handler `matches` accepts.
        template <class Match>
        bool RemoveLast(Match matches) {
            if (!handlers) return false;
            std::vector<Handler> live = LiveCopy();
            const bool pruned = live.size() != handlers->size();
            for (auto it = live.rbegin(); it != live.rend(); ++it) {
                if (matches(*it)) {
                    live.erase(std::next(it).base());
                    Replace(std::move(live));
                    return true;
                }
            }
            if (pruned) Replace(std::move(live));
            return false;
        }

        bool RemoveId(std::uint64_t id) {
            return RemoveLast([id](const Handler& handler) { return handler.id == id; });
        }
    };

    template <class C>
    static void MemberThunk(const Handler& handler, Args&... args) {
        C* target = const_cast<C*>(static_cast<const C*>(handler.target));
        (target->*handler.template LoadMethod<void (C::*)(Args...)>())(args...);
    }
    template <class C>
    static void ConstMemberThunk(const Handler& handler, Args&... args) {
        const C* target = static_cast<const C*>(handler.target);
        (target->*handler.template LoadMethod<void (C::*)(Args...) const>())(args...);
    }

    template <class C, Thunk thunk, class Method, class T>
    static Handler MakeBinding(const C* target, Method method, const T* original) {
        static_assert(sizeof(Method) <= kMethodStorage, "member-function pointer does not fit the handler");
        Handler handler;
        handler.thunk = thunk;
        handler.target = target;
        handler.methodType = &typeid(Method);
        std::memcpy(handler.method, &method, sizeof(Method));
        if constexpr (std::derived_from<T, Object>) handler.liveness = original->liveness();
        return handler;
    }

    template <class C, class Method>
    bool RemoveBinding(const C* target, Method method) {
        if (!target || !method || !m_state) return false;
        return m_state->RemoveLast([target, method](const Handler& handler) {
            return handler.thunk && handler.target == target && *handler.methodType == typeid(Method) &&
                   handler.template LoadMethod<Method>() == method;
        });
    }

    void AddHandler(Handler handler) {
        if (!m_state) m_state = std::make_shared<State>();
        std::vector<Handler> next = m_state->LiveCopy();
        next.push_back(std::move(handler));
        m_state->Replace(std::move(next));
    }

    std::shared_ptr<State> m_state;
};

}  // namespace Engine
