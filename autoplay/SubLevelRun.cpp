/*
 * Drives one sub-level from its first Tick to a recorded outcome. Tick checks in order for a
 * vanished level, a win, a missing player and the time limit, and only then lets the player act.
 * Won, Skip and Conclude all end in Finish, which fills in the result and sets m_done, after which
 * Tick and Conclude change nothing.
 */
#include "autoplay/SubLevelRun.h"

#include <cstdio>
#include <string>

#include "autoplay/AutoplayContext.h"
#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/PointerScript.h"
#include "autoplay/SubLevelPlayers.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Game {

SubLevelRun::SubLevelRun(LevelInfo<>& level, SubLevelResult identity, float timeLimitSeconds)
    : m_level(&level), m_player(SubLevelPlayers::For(level)), m_result(std::move(identity)), m_timeLimit(timeLimitSeconds) {}

// Defined here because the header only forward-declares ISubLevelPlayer, and unique_ptr needs the
// complete type to delete it.
SubLevelRun::~SubLevelRun() = default;

bool SubLevelRun::Tick(AutoplayContext& context, const Skipper& debugWin) {
    if (m_done) return true;
    // Presses made before this sub-level's first Tick must not count towards its win.
    if (m_pressesBefore < 0) m_pressesBefore = context.pointer.presses();
    m_elapsed += context.deltaTime;
    LevelInfo<>* level = m_level.Get();
    if (!level) {
        Finish(context, SubLevelResult::Outcome::Skipped, "it left the screen before it was won");
        return true;
    }
    // Tested before the time limit, so a win seen on the frame that passes the limit still counts.
    if (const auto* puzzle = dynamic_cast<const PuzzleLevelInfo*>(level); puzzle && puzzle->IsCompleted()) {
        if (m_player) m_player->OnWon(context);
        Won(context);
        return true;
    }
    if (!m_player) {
        if (m_elapsed >= kUnknownKindGraceSeconds) Skip(context, debugWin, "no player for this kind");
        return m_done;
    }
    if (m_elapsed > m_timeLimit) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", static_cast<double>(m_timeLimit));
        std::string reason = std::string("not won within ") + limit + " s";
        if (const std::string stuck = m_player->Stuck(); !stuck.empty()) reason += ": " + stuck;
        Skip(context, debugWin, std::move(reason));
        return true;
    }
    m_player->Play(context);
    return false;
}

void SubLevelRun::Conclude(AutoplayContext& context) {
    if (m_done) return;
    const auto* puzzle = dynamic_cast<const PuzzleLevelInfo*>(m_level.Get());
    if (puzzle && puzzle->IsCompleted()) {
        Won(context);
    } else {
        Finish(context, SubLevelResult::Outcome::Skipped, "another sub-level replaced it before it was won");
    }
}

void SubLevelRun::Won(AutoplayContext& context) {
    // With 12 presses at the first Tick, 12 at the win means it completed by itself and 13 means
    // it was played.
    const bool touched = m_pressesBefore >= 0 && context.pointer.presses() > m_pressesBefore;
    Finish(context, touched ? SubLevelResult::Outcome::WonByPlay : SubLevelResult::Outcome::CompletedByItself, "");
}

void SubLevelRun::Finish(AutoplayContext& context, SubLevelResult::Outcome outcome, std::string reason) {
    // The pointer outlives this run, so strokes still queued must not carry on into the next
    // sub-level.
    context.pointer.Cancel();
    m_result.outcome = outcome;
    m_result.reason = std::move(reason);
    m_result.seconds = m_elapsed;
    m_done = true;
}

void SubLevelRun::Skip(AutoplayContext& context, const Skipper& debugWin, std::string reason) {
    // The empty test comes first because calling an empty std::function throws. Even when the
    // debug win works, the outcome stays Skipped, since Finish closes the run before another Tick
    // can see the win.
    if (!debugWin || !debugWin()) reason += "; no debug win to skip it with";
    Finish(context, SubLevelResult::Outcome::Skipped, std::move(reason));
}

}  // namespace Game
