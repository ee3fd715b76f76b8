#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Subscription.h"
#include "engine/input/InputState.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/platform/IInputSource.h"
#include "engine/platform/IPlatform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

struct ApplicationOptions {
    std::uint32_t seed = 0;
    std::string dataDir;  // where saved data lives; empty when nothing is persisted
};

// Owns the frame services and runs the frame in a fixed order:
//   1. a window that went to the background (or came back) pauses (or resumes) the game; platform
//      events, then those of the attached input sources, become this frame's input (the inputArrived
//      hook may keep some back first); the clock
//      advances, by nothing while paused
//   2. fixed steps: FixedUpdate, then the fixed-step hook (physics and its callbacks)
//   3. input dispatch hook (UI event system, collider pointer callbacks)
//   4. Start for components not started yet, then Update
//   5. routines waiting for the next frame (or time, or a condition) resume; tweens advance; animate hook
//   6. LateUpdate
//   7. render hook (headless: only when a frame was asked for)
//   8. routines waiting for the end of the frame resume; destroyed objects go; scene unloads finish
// Exactly one Application exists at a time; it is what Time, Keyboard, Tweens and routines talk to.
class Application {
public:
    explicit Application(std::unique_ptr<IPlatform> platform, ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Throws std::logic_error naming the caller's mistake when no Application is running.
    static Application& Current();
    static Application* TryCurrent();
    // The running Application's routine scheduler, or null when none runs; for game services that
    // start routines owned by no object (components start theirs with StartRoutine).
    static RoutineScheduler* Routines();

    void Frame();
    // Runs frames until the platform or Quit() stops the loop, or `maxFrames` frames ran (0 = no
    // limit). Returns the number of frames run.
    std::uint64_t Run(std::uint64_t maxFrames = 0);
    void Quit() { m_quit = true; }
    bool quitRequested() const { return m_quit || m_platform->quitRequested(); }

    // Pausing tells every live component (OnApplicationPause) and lifts pointers still pressed; game
    // time (deltaTime, time, fixed steps, timed waits, tweens) stands still until the resume, while
    // real time goes on. The platform's window going to the background and back does this too.
    void SetPaused(bool paused);
    bool paused() const { return m_paused; }

    // Merges the source's events into every frame's input, after the platform's and in the order the
    // sources were added, until the returned handle is dropped. The source must outlive the handle, and
    // the handle this Application.
    Subscription AddInputSource(IInputSource& source);

    // Headless runs skip rendering; this asks for the next frame to be rendered anyway.
    void RequestRender() { m_renderRequested = true; }

    IPlatform& platform() { return *m_platform; }
    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }
    InputState& input() { return m_input; }
    RoutineScheduler& routines() { return m_routines; }
    TweenManager& tweens() { return m_tweens; }
    World& world() { return m_world; }
    FrameHooks& hooks() { return m_hooks; }
    const ApplicationOptions& options() const { return m_options; }

private:
    template <class F>
    void RunStep(const char* step, F&& body);
    // The platform's events for `frame` and then the sources' ones, appended to `events`.
    void PollInput(std::uint64_t frame, std::vector<InputEvent>& events);

    ApplicationOptions m_options;
    std::unique_ptr<IPlatform> m_platform;
    Clock m_clock;
    InputState m_input;
    std::vector<InputEvent> m_pendingEvents;
    std::vector<IInputSource*> m_inputSources;
    RoutineScheduler m_routines;
    TweenManager m_tweens;
    FrameHooks m_hooks;
    World m_world;  // declared last: scene objects go first on shutdown, while the services still exist
    bool m_quit = false;
    bool m_paused = false;
    bool m_platformForeground = true;  // as last seen, so only the platform's changes pause or resume
    bool m_renderRequested = false;
};

}  // namespace Engine
