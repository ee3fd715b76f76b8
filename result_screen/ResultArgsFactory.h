#pragma once

#include <memory>

#include "game_flow/IResultArgsFactory.h"

namespace Zarvo::Meta::ResultScreen {

// Turns the flow's summary of a completed level into the result screen's show arguments.
class ResultArgsFactory : public Game::IResultArgsFactory {
public:
    const char* ModuleName() const override;
    std::shared_ptr<Core::BaseModule::AbstractArgs> CreateResultArgs(const Game::LevelResultSummary& summary) override;
};

}  // namespace Zarvo::Meta::ResultScreen
