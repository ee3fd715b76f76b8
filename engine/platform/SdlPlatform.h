#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/IPlatform.h"

namespace Engine {

// The desktop backend: one portrait window, the mouse (or touch) as the finger, the keyboard, text
// input. Frames advance by a fixed step and are paced to real time.
class SdlPlatform final : public IPlatform {
public:
    struct Options {
        float fps = 60.0f;
        int windowWidth = 540;
        int windowHeight = 960;
        std::string title = "Odd Jobs";
    };

    // Opens the window, or answers why it could not (no display, no video driver) in `error`.
    static std::unique_ptr<SdlPlatform> Create(const Options& options, std::string& error);
    ~SdlPlatform() override;

    std::string_view name() const override { return "sdl"; }
    bool headless() const override { return false; }
    void PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) override;
    bool quitRequested() const override { return m_quit; }
    float NextFrameDelta() override;
    double realtimeSinceStartup() const override;
    int screenWidth() const override { return m_width; }
    int screenHeight() const override { return m_height; }
    void Present() override;

private:
    struct Impl;
    explicit SdlPlatform(std::unique_ptr<Impl> impl, const Options& options);

    std::unique_ptr<Impl> m_impl;
    float m_step;
    int m_width;
    int m_height;
    bool m_quit = false;
};

// Whether a windowing system looks reachable (a display variable or an explicit video driver).
bool DisplayAvailable();

}  // namespace Engine
