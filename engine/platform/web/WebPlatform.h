#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FingerIds.h"
#include "engine/platform/IPlatform.h"
#include "engine/platform/WindowMetrics.h"

namespace Engine {

// The browser backend (emscripten, html5.h): a WebGL 2 context on the page's canvas for the GL
// renderer; touches (each finger a pointer) and the left mouse button as the finger; the canvas
// sized to its CSS box times the device pixel ratio, followed on every resize; the page going hidden
// puts the game in the background, as a lost window focus does on the desktop.
//
// The browser owns the loop: it calls the frame from requestAnimationFrame and its event callbacks run
// between frames, where this backend only queues what they report. PollEvents hands the queue to the
// frame, so nothing here ever waits. Time is the browser's clock; a frame after a long gap (a tab in the
// background, a debugger stop) advances the game by at most kMaxFrameDelta.
class WebPlatform final : public IPlatform {
public:
    struct Options {
        std::string canvas = "#canvas";  // CSS selector of the canvas the game draws on
    };

    static constexpr float kMaxFrameDelta = 0.1f;

    // Creates the WebGL 2 context and registers the page's callbacks, or answers why it could not
    // (no canvas, no WebGL 2) in `error`.
    static std::unique_ptr<WebPlatform> Create(const Options& options, std::string& error);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    std::string_view name() const override { return "web"; }
    bool headless() const override { return false; }
    void PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) override;
    bool quitRequested() const override { return false; }  // a page ends when it is closed
    bool inForeground() const override { return m_visible; }
    float NextFrameDelta() override;
    double realtimeSinceStartup() const override;
    int screenWidth() const override { return m_area.width; }
    int screenHeight() const override { return m_area.height; }
    PlayArea playArea() const override { return m_area; }
    void KeepShape(std::optional<PlayArea::AspectRange> shape);

    const WindowMetrics& metrics() const { return m_metrics; }

    // Called by the page callbacks (file-local trampolines); public so they need no friendship.
    void OnTouch(int type, const void* touchEvent);
    void OnMouse(int type, const void* mouseEvent);
    void OnVisibility(bool hidden);
    void RefreshMetrics();

private:
    explicit WebPlatform(Options options);
    // A position in CSS pixels from the canvas's top-left corner, on the game's screen.
    Vector2 OnScreen(double cssX, double cssY) const;

    // What the callbacks saw, in arrival order; a visibility change is an entry of its own so that a
    // poll stops at it.
    struct Pending {
        std::optional<InputEvent> event;
        std::optional<bool> visible;
    };

    Options m_options;
    std::uintptr_t m_context = 0;
    WindowMetrics m_metrics;
    std::optional<PlayArea::AspectRange> m_shape;
    PlayArea m_area;
    FingerIds m_fingers;
    std::vector<Pending> m_pending;
    bool m_mousePressed = false;
    bool m_visible = true;
    double m_start = 0.0;
    double m_lastFrame = -1.0;
};

}  // namespace Engine
