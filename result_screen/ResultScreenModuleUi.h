#pragma once

#include <memory>

#include "meta/modules/ModuleUiWithArgs.h"
#include "result_screen/ResultScreenModule.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::ResultScreen {

// Shows the result panel while the module is shown, with data made from that show's arguments.
class ResultScreenModuleUi : public Core::ModuleUiWithArgs<ResultScreenModule, ResultScreenShowArgs> {
public:
    static void Reflect(Engine::TypeBuilder<ResultScreenModuleUi>& builder);

    // The arguments' values, animated; an empty default result when the module holds no arguments.
    std::shared_ptr<Core::UIPanelData> CreatePanelData() override;
};

}  // namespace Zarvo::Meta::ResultScreen
