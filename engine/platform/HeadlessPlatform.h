#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/IPlatform.h"
#include "engine/platform/ScriptedInput.h"

namespace Engine {

// No display, no real time: every frame is exactly one fixed step, so a run with the same seed and
// the same scripted input plays out the same way every time. Input comes from a script queue.
class StopSignals;

class HeadlessPlatform final : public IPlatform {
public:
    struct Options {
        float fps = 60.0f;
        int screenWidth = 1080;
        int screenHeight = 1920;
        // SIGINT and SIGTERM stop the loop after the frame in progress, as closing a window does
        // (the executable asks for it; tests leave the process's signals alone).
        bool stopOnSignals = false;
    };

    HeadlessPlatform();
    explicit HeadlessPlatform(Options options);
    ~HeadlessPlatform() override;

    std::string_view name() const override { return "headless"; }
    bool headless() const override { return true; }
    void PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) override;
    bool quitRequested() const override { return m_quit; }
    float NextFrameDelta() override;
    double realtimeSinceStartup() const override { return m_realtime; }
    int screenWidth() const override { return m_area.width; }
    int screenHeight() const override { return m_area.height; }
    PlayArea playArea() const override { return m_area; }

    float step() const { return m_step; }
    void RequestQuit() { m_quit = true; }
    // The size of the pictures rendered; the screen is all of it unless a shape is kept.
    void SetScreenSize(int width, int height);
    // Keeps the game's screen inside `shape` (bars around it on a picture of another shape), or not.
    void KeepShape(std::optional<PlayArea::AspectRange> shape);

    // Scripted input: delivered at the start of the next frame, or of frame `frame` (frames count
    // from 1) when given; events for the same frame keep the order they were queued in.
    void Enqueue(InputEvent event) { m_script.Enqueue(std::move(event)); }
    void EnqueueAt(std::uint64_t frame, InputEvent event) { m_script.EnqueueAt(frame, std::move(event)); }
    std::size_t pendingEvents() const { return m_script.pending(); }

private:
    Options m_options;
    std::optional<PlayArea::AspectRange> m_shape;
    PlayArea m_area;
    float m_step;
    double m_realtime = 0.0;
    ScriptedInput m_script;
    bool m_quit = false;
    std::unique_ptr<StopSignals> m_signals;
};

}  // namespace Engine
