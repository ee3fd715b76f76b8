/*
 * Names the module that shows a level's result and copies the level summary into that module's
 * show arguments, logging them once filled.
 */
#include "result_screen/ResultArgsFactory.h"

#include "engine/core/Log.h"
#include "result_screen/ResultScreenModule.h"

namespace Zarvo::Meta::ResultScreen {

const char* ResultArgsFactory::ModuleName() const { return ResultScreenModule::kModuleName; }

std::shared_ptr<Core::BaseModule::AbstractArgs> ResultArgsFactory::CreateResultArgs(const Game::LevelResultSummary& summary) {
    auto args = std::make_shared<ResultScreenModule::ShowArgs>();
    // The accuracy bounds are fixed here, not taken from the summary, so summary.Accuracy has to
    // be on a scale of 0 to 100.
    args->MinAccuracy = 0.0f;
    args->MaxAccuracy = 100.0f;
    args->CurrentAccuracy = summary.Accuracy;
    args->AllStarsCount = summary.AllStarsCount;
    args->AtarsCount = summary.StarsCount;
    args->SoftMoneyProfit = summary.CoinReward;
    args->CompletedLevelIndex = summary.CompletedLevelIndex;
    Engine::Log::Info(args->ToString());
    return args;
}

}  // namespace Zarvo::Meta::ResultScreen
