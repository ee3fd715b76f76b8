#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Game {

class Nail;

// Won once every listed nail has been hammered in.
class FixBoardLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<FixBoardLevel>& builder);

    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    void CheckFinishLevel();

    std::vector<Engine::Ref<Nail>> m_nails;
};

}  // namespace Game
