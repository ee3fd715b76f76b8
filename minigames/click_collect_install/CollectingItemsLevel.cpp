/*
 * Ties the level's win to its items' collected events. Initialize adds one listener per item that
 * resolves, every event ends in CheckFinishLevel, and DeInitialize walks the same list to remove
 * them, so m_items must not change between the two calls.
 */
#include "minigames/click_collect_install/CollectingItemsLevel.h"

#include "engine/reflect/TypeBuilder.h"
#include "level_play/TutorialManager.h"
#include "minigames/click_collect_install/CollectedItem.h"

namespace Game {

void CollectingItemsLevel::Reflect(Engine::TypeBuilder<CollectingItemsLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_items", &CollectingItemsLevel::m_items)
        .Method("CheckFinishLevel", &CollectingItemsLevel::CheckFinishLevel);
}

void CollectingItemsLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    PuzzleLevelInfo::Initialize(std::move(config));
    for (const Engine::Ref<CollectedItem>& entry : m_items) {
        if (CollectedItem* item = entry.Get()) item->OnCollected().Add(this, &CollectingItemsLevel::OnItemCollected);
    }
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->ShowTutorial(TutorialType::Tap, true);
}

void CollectingItemsLevel::DeInitialize() {
    PuzzleLevelInfo::DeInitialize();
    for (const Engine::Ref<CollectedItem>& entry : m_items) {
        if (CollectedItem* item = entry.Get()) item->OnCollected().Remove(this, &CollectingItemsLevel::OnItemCollected);
    }
}

void CollectingItemsLevel::CheckFinishLevel() {
    // Hidden before the completed check, so a collection that arrives after the win still takes
    // the hint away.
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Tap, true);
    if (IsCompleted()) return;
    for (const Engine::Ref<CollectedItem>& entry : m_items) {
        const CollectedItem* item = entry.Get();
        // An entry that does not resolve counts as uncollected and holds the win back. With three
        // items, the first two collections return here and the third reaches OnLevelCompleted.
        if (!item || !item->IsCollected()) return;
    }
    OnLevelCompleted(-1);
}

}  // namespace Game

ENGINE_COMPONENT(Game::CollectingItemsLevel)
