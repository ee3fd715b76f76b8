#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "meta/modules/ModuleWithArgs.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::ResultScreen {

// The summary of a completed level, shown by name ("ResultScreenModule") with ShowArgs; it hides itself
// when the player leaves it.
class ResultScreenModule;

struct ResultScreenShowArgs : public Core::BaseModule::AbstractArgs {
    float MinAccuracy = 0.0f;
    float MaxAccuracy = 100.0f;
    float CurrentAccuracy = 0.0f;
    std::int32_t AllStarsCount = 3;
    // Stars earned (the name is the stored one).
    std::int32_t AtarsCount = 0;
    // Coins earned before any multiplier.
    std::int32_t SoftMoneyProfit = 0;
    // 0-based index of the completed level; picks the multiplier.
    std::int32_t CompletedLevelIndex = 0;
    // Shown in 3D on the panel; may be none.
    Engine::Ref<Engine::GameObject> Model3d;

    // "[ResultScreenModule.ShowArgs MinAccuracy=.. MaxAccuracy=.. CurrentAccuracy=.. AllStarsCount=..
    // AtarsCount=.. SoftMoneyProfit=.. CompletedLevelIndex=..]"
    std::string ToString() const;
};

class ResultScreenModule : public Core::ModuleWithArgs<ResultScreenShowArgs> {
public:
    using ShowArgs = ResultScreenShowArgs;
    static constexpr const char* kModuleName = "ResultScreenModule";

    static void Reflect(Engine::TypeBuilder<ResultScreenModule>& builder);
};

}  // namespace Zarvo::Meta::ResultScreen
