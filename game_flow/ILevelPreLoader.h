#pragma once

#include "engine/core/Event.h"

namespace Game {

// The level loader reports every preload it finishes through OnPreLoadLevelComplete().
class ILevelPreLoader {
public:
    virtual ~ILevelPreLoader() = default;
    virtual Engine::Event<>& OnPreLoadLevelCompleteEvent() = 0;
    virtual void OnPreLoadLevelComplete() = 0;
};

}  // namespace Game
