#pragma once

#include "engine/core/Event.h"

namespace Game {

// Tells the current flow state that what it waits for is done: the menu's start, the complete panel's
// continue or the lose panel's restart was pressed.
class IStateComplete {
public:
    virtual ~IStateComplete() = default;
    // States add and remove their handler here (on entry and exit).
    virtual Engine::Event<>& OnStateCompleteEvent() = 0;
    virtual void OnStateComplete() = 0;
};

}  // namespace Game
