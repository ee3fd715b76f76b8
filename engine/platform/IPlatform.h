#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/camera/ScreenMetrics.h"
#include "engine/input/InputEvent.h"
#include "engine/core/PlayArea.h"

namespace Engine {

// What the frame loop needs from the machine it runs on: events, the length of the next frame, a
// real-time clock and a place to show the frame. Only backends include SDL, EGL or a GL loader.
class IPlatform : public IScreenMetrics {
public:
    virtual ~IPlatform() = default;

    virtual std::string_view name() const = 0;
    // True when there is no window: rendering happens only when a screenshot asks for it.
    virtual bool headless() const = 0;

    // Appends the events for `frame` (the frame about to run) in arrival order.
    virtual void PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) = 0;
    virtual bool quitRequested() const = 0;
    // False while the game's window is in the background (it lost the focus or was minimised); the
    // Application pauses the game for as long as that lasts. A backend changes this at most once per
    // PollEvents, ending the poll there, so the events before the change still belong to the frame
    // that polled them and the pause takes effect from the next frame on.
    virtual bool inForeground() const { return true; }

    // Unscaled seconds the frame about to run advances the game by.
    virtual float NextFrameDelta() = 0;
    virtual double realtimeSinceStartup() const = 0;

    // The game's screen in pixels: what it lays out, renders and reads pointers on.
    int screenWidth() const override = 0;
    int screenHeight() const override = 0;
    // Where that screen sits on the surface frames are shown on; the whole surface unless the backend
    // keeps the game's shape with bars around it. Pointer positions are already on the screen.
    virtual PlayArea playArea() const { return PlayArea::Fit(screenWidth(), screenHeight(), std::nullopt); }

    // Shows the finished frame and paces the loop (a no-op headless).
    virtual void Present() {}
};

}  // namespace Engine
