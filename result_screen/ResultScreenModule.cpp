/*
 * Formats the arguments of a show as one line of text and registers the module with reflection.
 */
#include "result_screen/ResultScreenModule.h"

#include <fmt/format.h>

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::ResultScreen {

// Joins three pieces, the first two ending in a space that keeps the next field apart. Model3d is
// left out of the text.
std::string ResultScreenShowArgs::ToString() const {
    return fmt::format("[ResultScreenModule.ShowArgs MinAccuracy={0} MaxAccuracy={1} ", MinAccuracy, MaxAccuracy) +
           fmt::format("CurrentAccuracy={0} AllStarsCount={1} AtarsCount={2} ", CurrentAccuracy, AllStarsCount, AtarsCount) +
           fmt::format("SoftMoneyProfit={0} CompletedLevelIndex={1}]", SoftMoneyProfit, CompletedLevelIndex);
}

void ResultScreenModule::Reflect(Engine::TypeBuilder<ResultScreenModule>& builder) {
    builder.Base<Core::Module>();
}

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_COMPONENT(Zarvo::Meta::ResultScreen::ResultScreenModule)
