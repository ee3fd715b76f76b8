#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ImageData.h"
#include "engine/platform/FingerIds.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/IPlatform.h"
#include "engine/platform/WindowMetrics.h"

namespace Engine {

// The desktop backend: one resizable, high-DPI aware portrait window with an OpenGL 3.3 core
// context; the mouse and each finger of a touch screen as pointers; the keyboard; text input.
// The screen is the window's drawable area in pixels, or the part of it that keeps the game's shape
// when one is kept (KeepShape): bars fill the rest, and pointers are measured from the screen's corner. With vsync the display paces the loop and the
// game advances by real time; without it (asked for, or refused by the driver) the loop paces itself
// to the fixed step (see FramePacer). A lost focus or a minimised window puts the game in the
// background, which the Application turns into a pause.
class SdlPlatform final : public IPlatform {
public:
    struct Options {
        float fps = 60.0f;      // the fixed step without vsync; the fallback refresh rate with it
        int windowWidth = 540;  // in points; the pixels may be more on a high-DPI display
        int windowHeight = 960;
        bool vsync = true;
        std::string title = "Odd Jobs";
    };

    // Opens the window, or answers why it could not (no display, no video driver) in `error`.
    static std::unique_ptr<SdlPlatform> Create(const Options& options, std::string& error);
    ~SdlPlatform() override;

    std::string_view name() const override { return "sdl"; }
    bool headless() const override { return false; }
    void PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) override;
    bool quitRequested() const override { return m_quit; }
    bool inForeground() const override { return m_focused && !m_minimized; }
    float NextFrameDelta() override;
    double realtimeSinceStartup() const override;
    int screenWidth() const override { return m_area.width; }
    int screenHeight() const override { return m_area.height; }
    PlayArea playArea() const override { return m_area; }
    // Keeps the game's screen inside `shape` however the window is sized, or fills the window.
    void KeepShape(std::optional<PlayArea::AspectRange> shape);
    // Shows `rgba` (width x height, top row first) as the window's icon; false when it cannot.
    bool SetIcon(const ImageData& icon);
    void Present() override;

    const WindowMetrics& metrics() const { return m_metrics; }
    // Whether the display paces the loop (vsync was asked for and the driver took it).
    bool vsync() const { return m_pacer.mode() == FramePacer::Mode::VSync; }

    // Reads the next presented frame back from the window, at the drawable size, just before it is
    // shown; TakeCapture hands it over once (nullopt before such a frame was presented).
    void CaptureNextFrame() { m_captureNext = true; }
    std::optional<ImageData> TakeCapture();

private:
    struct Impl;
    SdlPlatform(std::unique_ptr<Impl> impl, const Options& options, FramePacer pacer);
    void RefreshMetrics();
    // A position in drawable pixels as a position on the screen.
    Vector2 OnScreen(Vector2 surfacePixel) const;
    // Forgets the presses the platform still tracks: the Application cancels them on pause, so their
    // eventual releases must not arrive as fresh events.
    void ForgetPresses();
    ImageData ReadBackBuffer() const;

    std::unique_ptr<Impl> m_impl;
    FramePacer m_pacer;
    WindowMetrics m_metrics;
    std::optional<PlayArea::AspectRange> m_shape;
    PlayArea m_area;
    FingerIds m_fingers;
    bool m_mousePressed = false;
    bool m_focused = true;
    bool m_minimized = false;
    bool m_quit = false;
    bool m_captureNext = false;
    std::optional<ImageData> m_capture;
};

// Whether a windowing system looks reachable (a display variable or an explicit video driver).
bool DisplayAvailable();

}  // namespace Engine
