#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Game {

class CollectedItem;

// Won once every listed item has been collected. The tap hint shows from the start and goes with the
// first finished collection (for a hopping item, when it lands).
class CollectingItemsLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<CollectingItemsLevel>& builder);

    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    // After each collection.
    virtual void CheckFinishLevel();

    std::vector<Engine::Ref<CollectedItem>> m_items;

private:
    // Goes through the virtual call, so a subclass's own check runs.
    void OnItemCollected() { CheckFinishLevel(); }
};

}  // namespace Game
