/*
 * Turns the arguments of a show into the data of the result panel, field by field, with a few
 * names changing on the way.
 */
#include "result_screen/ResultScreenModuleUi.h"

#include "engine/reflect/TypeBuilder.h"
#include "result_screen/ResultPanelData.h"

namespace Zarvo::Meta::ResultScreen {

void ResultScreenModuleUi::Reflect(Engine::TypeBuilder<ResultScreenModuleUi>& builder) {
    builder.Base<Core::DependedUiBase>();
}

std::shared_ptr<Core::UIPanelData> ResultScreenModuleUi::CreatePanelData() {
    auto data = std::make_shared<ResultPanelData>();
    // Without arguments the data keeps its defaults, and the caller still gets an object rather
    // than null.
    if (const std::shared_ptr<ResultScreenShowArgs> args = Args()) {
        data->LevelIndex = args->CompletedLevelIndex;
        data->MinAccuracy = args->MinAccuracy;
        data->MaxAccuracy = args->MaxAccuracy;
        data->CurrentAccuracy = args->CurrentAccuracy;
        data->AllStarsCount = args->AllStarsCount;
        data->StarsCount = args->AtarsCount;
        data->SoftMoneyProfit = args->SoftMoneyProfit;
        data->Model3d = args->Model3d;
    }
    // Set outside the branch, so a default result is animated as well.
    data->IsAnimate = true;
    return data;
}

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_COMPONENT(Zarvo::Meta::ResultScreen::ResultScreenModuleUi)
