/*
 * Pairs a request to return to the menu with the event that flow states listen to.
 */
#pragma once

#include "engine/core/Event.h"

namespace Game {

class ILevelExit {
public:
    virtual ~ILevelExit() = default;
    virtual Engine::Event<>& OnReturnToMenuEvent() = 0;
    virtual void OnReturnToMenu() = 0;
};

}  // namespace Game
