#pragma once

#include <string>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/MoveGate.h"
#include "autoplay/SettledView.h"
#include "engine/core/Ref.h"

namespace Game {

class InstallationObjectsLevel;

// Drags each loose part from where it shows onto its ghost's place on screen (the place a player sees
// light up once the part is picked up), rests there a moment so the part settles over it, and lets go;
// then waits while the part hops into place.
class InstallationPlayer : public ISubLevelPlayer {
public:
    static constexpr float kDragSpeed = 1400.0f;   // pixels per second
    static constexpr float kRestSeconds = 0.25f;   // over the ghost before the lift
    static constexpr float kAfterDropSeconds = 0.8f;

    explicit InstallationPlayer(InstallationObjectsLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }
    std::string Stuck() const override { return m_stuck; }

private:
    Engine::Ref<InstallationObjectsLevel> m_level;
    MoveGate m_gate;
    std::string m_stuck;
};

}  // namespace Game
