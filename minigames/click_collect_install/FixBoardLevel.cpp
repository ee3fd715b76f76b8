/*
 * Listens to each nail's hammered event and, at every one, scans the whole list again instead of
 * counting strokes. Initialize and DeInitialize add and remove the same listeners, so m_nails has
 * to stay unchanged between them.
 */
#include "minigames/click_collect_install/FixBoardLevel.h"

#include "engine/reflect/TypeBuilder.h"
#include "minigames/interactables/Nail.h"

namespace Game {

void FixBoardLevel::Reflect(Engine::TypeBuilder<FixBoardLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_nails", &FixBoardLevel::m_nails)
        .Method("CheckFinishLevel", &FixBoardLevel::CheckFinishLevel);
}

void FixBoardLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    PuzzleLevelInfo::Initialize(std::move(config));
    for (const Engine::Ref<Nail>& entry : m_nails) {
        if (Nail* nail = entry.Get()) nail->OnNailIsHammered().Add(this, &FixBoardLevel::CheckFinishLevel);
    }
}

void FixBoardLevel::DeInitialize() {
    PuzzleLevelInfo::DeInitialize();
    for (const Engine::Ref<Nail>& entry : m_nails) {
        if (Nail* nail = entry.Get()) nail->OnNailIsHammered().Remove(this, &FixBoardLevel::CheckFinishLevel);
    }
}

void FixBoardLevel::CheckFinishLevel() {
    if (IsCompleted()) return;
    for (const Engine::Ref<Nail>& entry : m_nails) {
        const Nail* nail = entry.Get();
        // The nail must already report itself fixed when it raises its event, or the last one
        // would not win the level. An entry that does not resolve counts as loose.
        if (!nail || !nail->IsFixed()) return;
    }
    OnLevelCompleted(-1);
}

}  // namespace Game

ENGINE_COMPONENT(Game::FixBoardLevel)
