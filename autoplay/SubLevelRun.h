#pragma once

#include <functional>
#include <memory>

#include "autoplay/SubLevelResult.h"
#include "engine/core/Ref.h"
#include "game_flow/LevelInfo.h"

namespace Game {

class ISubLevelPlayer;
struct AutoplayContext;

// One sub-level of an autoplay run, from its first frame on screen to its outcome: its player plays
// it until the sub-level reports itself won. A win counts as won by play only when the finger pressed
// while the sub-level was up; one won without a press completed by itself. A kind no player knows, and
// a sub-level not won within the time limit, is skipped with the game's debug win (so the run goes on)
// and reported as skipped.
class SubLevelRun {
public:
    // Seconds an unknown kind stays on screen before it is skipped, so a watcher sees what it was.
    static constexpr float kUnknownKindGraceSeconds = 0.5f;
    // The game's debug win (see DebugWin); false when there is none to use.
    using Skipper = std::function<bool()>;

    // `identity` names the sub-level (level number, index, id, kind); its outcome is filled in here.
    SubLevelRun(LevelInfo<>& level, SubLevelResult identity, float timeLimitSeconds);
    ~SubLevelRun();

    // Once a frame. True once the outcome is known (from then on it does nothing).
    bool Tick(AutoplayContext& context, const Skipper& debugWin);

    // Settles the outcome now, for a sub-level that another has replaced: won when it reads as won,
    // otherwise skipped (without a debug win: the flow has moved on already).
    void Conclude(AutoplayContext& context);

    bool done() const { return m_done; }
    const SubLevelResult& result() const { return m_result; }
    const LevelInfo<>* level() const { return m_level.Get(); }

private:
    void Won(AutoplayContext& context);
    void Finish(AutoplayContext& context, SubLevelResult::Outcome outcome, std::string reason);
    void Skip(AutoplayContext& context, const Skipper& debugWin, std::string reason);

    Engine::Ref<LevelInfo<>> m_level;
    std::unique_ptr<ISubLevelPlayer> m_player;
    SubLevelResult m_result;
    float m_timeLimit;
    double m_elapsed = 0.0;
    long long m_pressesBefore = -1;  // the finger's press count at the first look; -1 before it
    bool m_done = false;
};

}  // namespace Game
