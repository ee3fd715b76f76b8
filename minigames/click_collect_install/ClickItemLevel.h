#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Game {

class ClickItem;

// Won once every listed item has been tapped through all its steps.
class ClickItemLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<ClickItemLevel>& builder);

    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    // Wins when every item is complete.
    void HandleResult();

    std::vector<Engine::Ref<ClickItem>> m_clickItems;
};

}  // namespace Game
