/*
 * Chooses the player for a sub-level by testing its runtime type against the known kinds in a
 * fixed order. The first match wins, so the order matters wherever a level fits more than one
 * test. The caller owns the returned player, and a null result means that no test matched.
 */
#include "autoplay/SubLevelPlayers.h"

#include "autoplay/AutoCompletePlayer.h"
#include "autoplay/CleaningPlayer.h"
#include "autoplay/MoneySortPlayer.h"
#include "autoplay/PackingBodyPlayer.h"
#include "autoplay/PackingItemsPlayer.h"
#include "autoplay/PrinterPlayer.h"
#include "autoplay/InjectionPlayer.h"
#include "autoplay/RazorPlayer.h"
#include "autoplay/ThrowPlayer.h"
#include "autoplay/TweezersPlayer.h"
#include "autoplay/TaskGroupPlayer.h"
#include "autoplay/ClickItemPlayer.h"
#include "autoplay/ClickablePlayer.h"
#include "autoplay/CollectingPlayer.h"
#include "autoplay/HammerPlayer.h"
#include "autoplay/InstallationPlayer.h"
#include "autoplay/TypingPlayer.h"
#include "minigames/click_collect_install/ClickItemLevel.h"
#include "minigames/click_collect_install/ClickableLevel.h"
#include "minigames/click_collect_install/CollectingItemsLevel.h"
#include "minigames/click_collect_install/FixBoardLevel.h"
#include "minigames/click_collect_install/InstallationObjectsLevel.h"
#include "minigames/click_collect_install/StringInputTask.h"
#include "level_play/AutoCompleteLevel.h"
#include "level_play/TaskGroupLevel.h"
#include "minigames/money/LabeledMoneyLevel.h"
#include "minigames/money/PrinterLevel.h"
#include "minigames/packing/PackingBodyLevel.h"
#include "minigames/packing/PackingItemsLevel.h"
#include "minigames/painting/DrawingLevel.h"
#include "minigames/throwing/ThrowLevel.h"
#include "minigames/tools/InjectionLevel.h"
#include "minigames/tools/RazorLevel.h"
#include "minigames/tools/TakeOutLevel.h"

namespace Game {

std::unique_ptr<ISubLevelPlayer> SubLevelPlayers::For(LevelInfo<>& level) {
    // dynamic_cast on a pointer gives null when the level is of another kind, so a failed test
    // simply falls through to the next line.
    if (auto* cleaning = dynamic_cast<DrawingLevel*>(&level)) return std::make_unique<CleaningPlayer>(*cleaning);
    if (auto* clicks = dynamic_cast<ClickItemLevel*>(&level)) return std::make_unique<ClickItemPlayer>(*clicks);
    // The cast serves only as a test here: this player is built without a reference to the level.
    if (dynamic_cast<ClickableLevel*>(&level)) return std::make_unique<ClickablePlayer>();
    if (auto* collect = dynamic_cast<CollectingItemsLevel*>(&level)) return std::make_unique<CollectingPlayer>(*collect);
    if (auto* install = dynamic_cast<InstallationObjectsLevel*>(&level)) return std::make_unique<InstallationPlayer>(*install);
    if (auto* board = dynamic_cast<FixBoardLevel*>(&level)) return std::make_unique<HammerPlayer>(*board);
    // A word to type is played on its keyboard, whatever sub-level carries it.
    if (auto* puzzle = dynamic_cast<PuzzleLevelInfo*>(&level)) {
        // The search covers the objects under the level as well, and the component found is handed
        // to the player together with the level.
        if (auto* word = puzzle->gameObject().GetComponentInChildren<StringInputTask>()) {
            return std::make_unique<TypingPlayer>(*puzzle, *word);
        }
    }
    // This must stay below the word test: a task group that is also a PuzzleLevelInfo with a word
    // to type goes to TypingPlayer instead.
    if (auto* steps = dynamic_cast<TaskGroupLevel*>(&level)) return std::make_unique<TaskGroupPlayer>(*steps);
    if (dynamic_cast<AutoCompleteLevel*>(&level)) return std::make_unique<AutoCompletePlayer>();
    if (auto* sorting = dynamic_cast<LabeledMoneyLevel*>(&level)) return std::make_unique<MoneySortPlayer>(*sorting);
    if (auto* printing = dynamic_cast<PrinterLevel*>(&level)) return std::make_unique<PrinterPlayer>(*printing);
    if (auto* packing = dynamic_cast<PackingItemsLevel*>(&level)) return std::make_unique<PackingItemsPlayer>(*packing);
    if (auto* body = dynamic_cast<PackingBodyLevel*>(&level)) return std::make_unique<PackingBodyPlayer>(*body);
    // RazorPlayer looks its level up again at each Play and returns early when it is gone, so the
    // player may outlive the level.
    if (auto* shave = dynamic_cast<RazorLevel*>(&level)) return std::make_unique<RazorPlayer>(*shave);
    if (auto* shots = dynamic_cast<InjectionLevel*>(&level)) return std::make_unique<InjectionPlayer>(*shots);
    if (auto* pulls = dynamic_cast<TakeOutLevel*>(&level)) return std::make_unique<TweezersPlayer>(*pulls);
    if (auto* throws = dynamic_cast<ThrowLevel*>(&level)) return std::make_unique<ThrowPlayer>(*throws);
    // Null is an expected answer: SubLevelRun keeps it, waits out its grace time and skips the
    // sub-level with "no player for this kind". A newly supported kind needs its own test above
    // this line.
    return nullptr;
}

}  // namespace Game
