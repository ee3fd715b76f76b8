#pragma once

#include <cstddef>

#include "engine/core/Rect.h"

namespace Engine {

class FrameTimeHistory;
class World;
struct RenderStats;

// The overlay's stats window: FPS, a graph of recent frame times, object and component counts and
// what the renderer did last frame.
class DebugStatsPanel {
public:
    // Every game object of every loaded scene, inactive ones included.
    static std::size_t CountObjects(const World& world);

    // Draws the window (needs a current ImGui frame) and answers its rectangle in ImGui pixels.
    Rect Draw(const FrameTimeHistory& frames, const World& world, const RenderStats& render, Vector2 position,
              Vector2 size);
};

}  // namespace Engine
