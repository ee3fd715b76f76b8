/*
 * Listens to the completion event of each listed item and checks the whole list again whenever one
 * fires. No count is kept: the items' own IsComplete() flags are the only state, so the order in
 * which they are finished does not matter.
 */
#include "minigames/click_collect_install/ClickItemLevel.h"

#include "engine/reflect/TypeBuilder.h"
#include "minigames/click_collect_install/ClickItem.h"

namespace Game {

void ClickItemLevel::Reflect(Engine::TypeBuilder<ClickItemLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_clickItems", &ClickItemLevel::m_clickItems)
        .Method("HandleResult", &ClickItemLevel::HandleResult);
}

void ClickItemLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    PuzzleLevelInfo::Initialize(std::move(config));
    for (const Engine::Ref<ClickItem>& entry : m_clickItems) {
        if (ClickItem* item = entry.Get()) item->EventCompleteAllSteps().Add(this, &ClickItemLevel::HandleResult);
    }
}

void ClickItemLevel::DeInitialize() {
    PuzzleLevelInfo::DeInitialize();
    for (const Engine::Ref<ClickItem>& entry : m_clickItems) {
        if (ClickItem* item = entry.Get()) item->EventCompleteAllSteps().Remove(this, &ClickItemLevel::HandleResult);
    }
}

// With three items, the first two completions return at an item that is still unfinished; the
// third passes the whole loop and completes the level.
void ClickItemLevel::HandleResult() {
    for (const Engine::Ref<ClickItem>& entry : m_clickItems) {
        // A listed item that is gone can never be tapped; the level waits for the rest rather than
        // winning without it.
        const ClickItem* item = entry.Get();
        if (!item || !item->IsComplete()) return;
    }
    OnLevelCompleted(-1);
}

}  // namespace Game

ENGINE_COMPONENT(Game::ClickItemLevel)
