#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "meta/ui/UIPanelData.h"

namespace Engine {
class GameObject;
}

namespace Zarvo::Meta::ResultScreen {

// What the result panel draws, taken from the module's show arguments.
class ResultPanelData : public Core::UIPanelData {
public:
    std::int32_t LevelIndex = 0;
    float MinAccuracy = 0.0f;
    float MaxAccuracy = 100.0f;
    float CurrentAccuracy = 0.0f;
    std::int32_t AllStarsCount = 3;
    std::int32_t StarsCount = 0;
    std::int32_t SoftMoneyProfit = 0;
    bool IsAnimate = true;
    Engine::Ref<Engine::GameObject> Model3d;
};

}  // namespace Zarvo::Meta::ResultScreen
