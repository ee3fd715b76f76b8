/*
 * Checks the hub through which flow states hear of level results: subscribers add handlers to one
 * of its events, and the matching raise method calls them in the order they were added. The
 * level-set result takes another path, going to a single replaceable receiver instead of to its
 * event's subscribers. Each test builds its own hub on the stack, so no subscription carries over
 * from one test to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_flow/StateManagerProxy.h"

namespace Tests::GameFlow {
namespace {

using Game::StateManagerProxy;

// A flow state's habit: subscribe on entry, unsubscribe with the same handler on exit.
class ListeningState {
public:
    explicit ListeningState(Game::ILevelResult& hub) : m_hub(hub) {}
    void Enter() { m_hub.OnLevelCompleteEvent().Add(this, &ListeningState::OnLevelComplete); }
    // Removal matches on the pair of object and member function, so it must name the same two as
    // Enter or the subscription stays.
    void Exit() { m_hub.OnLevelCompleteEvent().Remove(this, &ListeningState::OnLevelComplete); }
    void OnLevelComplete() { ++calls; }
    int calls = 0;

private:
    Game::ILevelResult& m_hub;
};

// Two enter and exit pairs followed by a third enter leave one subscription. If an exit failed to
// match the handler its enter had added, the first raise would count 3 instead of 1.
TEST(StateManagerProxy, AStateEnteredThreeTimesHearsEachRaiseOnce) {
    StateManagerProxy hub;
    ListeningState state(hub);
    for (int i = 0; i < 3; ++i) {
        state.Enter();
        if (i < 2) state.Exit();
    }
    hub.OnLevelComplete();
    EXPECT_EQ(state.calls, 1);
    hub.OnLevelComplete();
    EXPECT_EQ(state.calls, 2);
    state.Exit();
    hub.OnLevelComplete();
    EXPECT_EQ(state.calls, 2) << "nothing heard after the last exit";
    state.Exit();  // removing a handler that is not there does nothing
    EXPECT_EQ(hub.OnLevelCompleteEvent().HandlerCount(), 0u);
}

TEST(StateManagerProxy, EachRaiseReachesItsOwnEventsSubscribersInOrderAndNothingElse) {
    StateManagerProxy hub;
    struct Route {
        const char* name;
        Engine::Event<>& event;
        std::function<void()> raise;
    };
    const std::vector<Route> routes = {
        {"preload", hub.OnPreLoadLevelCompleteEvent(), [&] { hub.OnPreLoadLevelComplete(); }},
        {"state", hub.OnStateCompleteEvent(), [&] { hub.OnStateComplete(); }},
        {"menu", hub.OnReturnToMenuEvent(), [&] { hub.OnReturnToMenu(); }},
        {"complete", hub.OnLevelCompleteEvent(), [&] { hub.OnLevelComplete(); }},
        {"restart", hub.OnLevelRestartEvent(), [&] { hub.OnLevelRestart(); }},
        {"fail", hub.OnLevelFailEvent(), [&] { hub.OnLevelFail(); }},
    };
    // With nobody listening a raise is silent.
    for (const Route& route : routes) EXPECT_NO_THROW(route.raise()) << route.name;

    std::vector<std::string> heard;
    // Both handlers go onto each event before the first raise below, so a raise that leaked into
    // another event would put a foreign name into heard.
    for (const Route& route : routes) {
        route.event.Add([&heard, name = std::string(route.name)] { heard.push_back(name + " 1"); });
        route.event.Add([&heard, name = std::string(route.name)] { heard.push_back(name + " 2"); });
    }
    for (const Route& route : routes) {
        heard.clear();
        route.raise();
        EXPECT_EQ(heard, (std::vector<std::string>{std::string(route.name) + " 1", std::string(route.name) + " 2"}));
    }
}

TEST(StateManagerProxy, TheInterfacesAreViewsOfTheOneHub) {
    StateManagerProxy hub;
    int completes = 0;
    // Three mixes are tried: subscribe through the interface and raise on the hub, both through
    // the interface, and the reverse of the first. Each counts 1, which makes the sum 3.
    static_cast<Game::IStateComplete&>(hub).OnStateCompleteEvent().Add([&] { ++completes; });
    hub.OnStateComplete();
    int preloads = 0;
    static_cast<Game::ILevelPreLoader&>(hub).OnPreLoadLevelCompleteEvent().Add([&] { ++preloads; });
    static_cast<Game::ILevelPreLoader&>(hub).OnPreLoadLevelComplete();
    int menus = 0;
    hub.OnReturnToMenuEvent().Add([&] { ++menus; });
    static_cast<Game::ILevelExit&>(hub).OnReturnToMenu();
    EXPECT_EQ(completes + preloads + menus, 3);
}

TEST(StateManagerProxy, LevelSetCompleteGoesToTheRunningTrackerOnly) {
    StateManagerProxy hub;
    int eventCalls = 0;
    hub.OnLevelSetCompleteEvent().Add([&](int) { ++eventCalls; });
    EXPECT_NO_THROW(hub.OnLevelSetComplete(3)) << "no tracker running";

    std::vector<int> finished;
    hub.SetLevelSetCompleteReceiver([&](int level) { finished.push_back(level); });
    hub.OnLevelSetComplete(3);
    EXPECT_EQ(finished, std::vector<int>{3});
    EXPECT_EQ(eventCalls, 0) << "the event is never raised";

    // A null receiver means that no tracker is running, so the 4 that follows is dropped and the
    // list still holds just the 3.
    hub.SetLevelSetCompleteReceiver(nullptr);
    hub.OnLevelSetComplete(4);
    EXPECT_EQ(finished, std::vector<int>{3});
}

}  // namespace
}  // namespace Tests::GameFlow
