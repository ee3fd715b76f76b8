#pragma once

#include <memory>

#include "game_flow/LevelResultSummary.h"
#include "meta/modules/BaseModule.h"

namespace Game {

// Made by the result screen, which owns its show arguments: the flow hands it a level's summary and
// shows the module named ModuleName() with what comes back. Without one bound, the flow ends a level
// on its plain complete panel.
class IResultArgsFactory {
public:
    virtual ~IResultArgsFactory() = default;

    virtual const char* ModuleName() const = 0;
    virtual std::shared_ptr<Zarvo::Meta::Core::BaseModule::AbstractArgs> CreateResultArgs(const LevelResultSummary& summary) = 0;
};

}  // namespace Game
