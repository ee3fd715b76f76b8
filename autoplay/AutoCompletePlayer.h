#pragma once

#include "autoplay/ISubLevelPlayer.h"

namespace Game {

// A sub-level that wins by itself: the finger stays off the screen.
class AutoCompletePlayer : public ISubLevelPlayer {
public:
    void Play(AutoplayContext&) override {}
};

}  // namespace Game
