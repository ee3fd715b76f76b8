#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class World;
}

namespace Zarvo::Ads {
class TestAdScreen;
}

namespace Game {

class PointerScript;

// Gets the bot past the local ad network's test ads as a player does: while one covers the screen it
// waits until the close button reads "Close" (an interstitial's countdown is over, a rewarded video has
// granted its reward), then taps that button where it shows.
class TestAdCloser {
public:
    // True while a test ad is on screen: nothing under it can be played.
    bool Look(const Engine::World& world, PointerScript& pointer);

    int adsSeen() const { return m_seen; }
    int adsClosed() const { return m_closed; }

private:
    Engine::Ref<Zarvo::Ads::TestAdScreen> m_screen;
    bool m_showing = false;
    bool m_tapped = false;
    int m_seen = 0;
    int m_closed = 0;
};

}  // namespace Game
