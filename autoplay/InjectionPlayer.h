#pragma once

#include <string>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SteadyView.h"
#include "engine/core/Ref.h"

namespace Game {

class Injection;
class InjectionLevel;

// Gives the injections: once the syringe has landed on a point it presses it where it shows and holds
// on until the syringe hops off to the next point (or the sub-level is won), then lifts and waits for
// it to land again.
class InjectionPlayer : public ISubLevelPlayer {
public:
    // A hold that has moved nothing on for this long is let go and tried again.
    static constexpr float kMaxHoldSeconds = 8.0f;

    explicit InjectionPlayer(InjectionLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override;
    std::string Stuck() const override { return m_stuck; }

private:
    Injection* Syringe() const;

    Engine::Ref<InjectionLevel> m_level;
    SteadyView m_view;
    float m_heldFor = 0.0f;
    bool m_beforeShotTaken = false;
    std::string m_stuck;
};

}  // namespace Game
