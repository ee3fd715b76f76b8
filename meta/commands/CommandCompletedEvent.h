#pragma once

#include <utility>

#include "engine/core/Event.h"

namespace Zarvo::Meta::Core {

class ICommand;
class AbstractCommand;

// The Completed event of a command as its users see it: they may subscribe and unsubscribe, but only
// the command itself raises it, so nobody can fake a completion from outside.
//
// Handlers receive (command, result). Member handlers are told apart by target and method, which is
// how a macro command unsubscribes from the child that just finished.
class CommandCompletedEvent {
public:
    using Handler = Engine::Event<ICommand&, bool>;
    using Function = Handler::Function;

    CommandCompletedEvent() = default;
    CommandCompletedEvent(const CommandCompletedEvent&) = delete;
    CommandCompletedEvent& operator=(const CommandCompletedEvent&) = delete;

    // The same overloads as Engine::Event: (target, &Class::Method), or a function giving a token.
    template <class... A>
    auto Add(A&&... args) -> decltype(std::declval<Handler&>().Add(std::forward<A>(args)...)) {
        return m_event.Add(std::forward<A>(args)...);
    }
    template <class... A>
    auto Remove(A&&... args) -> decltype(std::declval<Handler&>().Remove(std::forward<A>(args)...)) {
        return m_event.Remove(std::forward<A>(args)...);
    }
    // The handler goes when the subscription is disposed.
    [[nodiscard]] Engine::Subscription Subscribe(Function function) { return m_event.Subscribe(std::move(function)); }

    bool HasHandlers() const { return m_event.HasHandlers(); }
    std::size_t HandlerCount() const { return m_event.HandlerCount(); }

private:
    friend class AbstractCommand;
    void Invoke(ICommand& command, bool result) const { m_event.Invoke(command, result); }

    Handler m_event;
};

}  // namespace Zarvo::Meta::Core
