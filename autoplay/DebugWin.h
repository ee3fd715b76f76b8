#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class World;
}

namespace Game {

class DebugController;

// The debug overlay's win button, pressed in code: the way the bot moves past a sub-level it cannot
// play. It reaches the flow through the overlay's own hub, exactly as a developer's press would.
class DebugWin {
public:
    explicit DebugWin(Engine::World& world) : m_world(world) {}

    // Wins the sub-level in play through the first debug overlay of the loaded scenes; false when there
    // is no overlay wired to the flow.
    bool operator()();

private:
    Engine::World& m_world;
    Engine::Ref<DebugController> m_overlay;
};

}  // namespace Game
