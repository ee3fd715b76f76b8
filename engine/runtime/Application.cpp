#include "engine/runtime/Application.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Engine {

namespace {
Application* g_current = nullptr;  // main thread only
}

Application::Application(std::unique_ptr<IPlatform> platform, ApplicationOptions options)
    : m_options(std::move(options)), m_platform(std::move(platform)), m_routines(m_clock), m_world(m_clock) {
    if (!m_platform) throw std::invalid_argument("Application: a platform backend is required");
    if (g_current) {
        throw std::logic_error("Application: another Application is still running; destroy it before creating a new one");
    }
    g_current = this;
    // Routines started by components, and tweens on their objects, find these through the world.
    m_world.services().Add(m_routines);
    m_world.services().Add(m_tweens);
    Random::Shared().Seed(m_options.seed);
    // Cameras without a pixel size of their own draw to the platform's screen.
    m_world.services().Add<IScreenMetrics>(*m_platform);
}

Application::~Application() {
    // Objects first (their OnDisable/OnDestroy may still stop routines or kill tweens), then the rest.
    for (std::size_t i = m_world.sceneCount(); i > 0; --i) m_world.UnloadScene(m_world.sceneAt(i - 1));
    m_world.FinishFrame();
    m_tweens.KillAll();
    m_routines.StopAll();
    m_world.services().Remove<IScreenMetrics>(*m_platform);
    m_world.services().Remove(m_tweens);
    m_world.services().Remove(m_routines);
    g_current = nullptr;
}

Application& Application::Current() {
    if (!g_current) {
        throw std::logic_error("No Application is running: create an Engine::Application before using Time, "
                               "Keyboard, Tweens or routines");
    }
    return *g_current;
}

Application* Application::TryCurrent() { return g_current; }

RoutineScheduler* Application::Routines() { return g_current ? &g_current->m_routines : nullptr; }

template <class F>
void Application::RunStep(const char* step, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Log::Error(std::string("Frame ") + std::to_string(m_clock.frameCount()) + ", " + step + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Frame ") + std::to_string(m_clock.frameCount()) + ", " + step + ": unknown exception");
    }
}

void Application::Frame() {
    // 1. Pause, input and time. The platform's change was polled last frame, which dispatched the
    // presses made before it; pausing now lifts them from the receivers that got them.
    if (const bool foreground = m_platform->inForeground(); foreground != m_platformForeground) {
        m_platformForeground = foreground;
        RunStep(foreground ? "resume" : "pause", [&] { SetPaused(!foreground); });
    }
    RunStep("input", [&] {
        std::vector<InputEvent> events = std::move(m_pendingEvents);
        m_pendingEvents.clear();
        PollInput(m_clock.frameCount() + 1, events);
        m_hooks.inputArrived.Invoke(events);
        // Asked even while paused, so a backend that measures frames does not count the pause.
        float delta = m_platform->NextFrameDelta();
        if (m_paused) delta = 0.0f;
        m_clock.BeginFrame(delta, m_platform->realtimeSinceStartup());
        m_input.BeginFrame(std::move(events));
    });

    // 2. Fixed steps.
    RunStep("fixed update", [&] {
        const int steps = m_clock.TakeFixedSteps();
        for (int i = 0; i < steps; ++i) {
            m_clock.BeginFixedStep();
            m_world.RunFixedUpdate();
            m_hooks.fixedStep.Invoke();
            m_clock.EndFixedStep();
        }
    });
    m_clock.EndFixedStep();  // in case a step threw halfway

    // 3. Input dispatch.
    RunStep("input dispatch", [&] { m_hooks.inputDispatch.Invoke(); });

    // 4. Start, then Update.
    RunStep("start", [&] { m_world.RunStart(); });
    RunStep("update", [&] { m_world.RunUpdate(); });

    // 5. Routines, tweens, animators.
    RunStep("routines", [&] { m_routines.ResumeFrameWaits(); });
    RunStep("tweens", [&] { m_tweens.Update(m_clock.deltaTime(), m_clock.unscaledDeltaTime()); });
    RunStep("animation", [&] { m_hooks.animate.Invoke(); });

    // 6. LateUpdate.
    RunStep("late update", [&] { m_world.RunLateUpdate(); });

    // 7. Render.
    if (!m_platform->headless() || m_renderRequested) {
        m_renderRequested = false;
        RunStep("render", [&] { m_hooks.render.Invoke(); });
    }
    RunStep("present", [&] { m_platform->Present(); });

    // 8. End of frame.
    RunStep("end of frame routines", [&] { m_routines.ResumeEndOfFrameWaits(); });
    RunStep("destroy", [&] { m_world.FinishFrame(); });
    RunStep("frame finished", [&] { m_hooks.frameFinished.Invoke(); });
}

void Application::PollInput(std::uint64_t frame, std::vector<InputEvent>& events) {
    const std::size_t platformFirst = events.size();
    m_platform->PollEvents(frame, events);
    if (m_inputSources.empty()) return;
    bool pointerOwned = false;
    for (const IInputSource* source : m_inputSources) pointerOwned = pointerOwned || source->ownsPointer();
    if (pointerOwned) {
        // Only the platform's pointer events go; the releases a pause queued earlier still finish presses.
        const auto platformEvents = events.begin() + static_cast<std::ptrdiff_t>(platformFirst);
        events.erase(std::remove_if(platformEvents, events.end(), [](const InputEvent& e) { return e.IsPointer(); }),
                     events.end());
    }
    // A source may be detached by a receiver later in the frame, never during this loop.
    for (IInputSource* source : m_inputSources) source->PollEvents(frame, events);
}

Subscription Application::AddInputSource(IInputSource& source) {
    m_inputSources.push_back(&source);
    return Subscription::Create([this, &source] {
        if (g_current != this) return;  // this Application is gone; nothing polls the source any more
        const auto at = std::find(m_inputSources.begin(), m_inputSources.end(), &source);
        if (at != m_inputSources.end()) m_inputSources.erase(at);
    });
}

std::uint64_t Application::Run(std::uint64_t maxFrames) {
    std::uint64_t frames = 0;
    while (!quitRequested() && (maxFrames == 0 || frames < maxFrames)) {
        Frame();
        ++frames;
    }
    return frames;
}

void Application::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    if (paused) {
        // Nothing may stay pressed behind a full-screen interruption: the receivers see a release.
        for (InputEvent& up : m_input.ReleaseAll()) m_pendingEvents.push_back(std::move(up));
    }
    m_world.BroadcastApplicationPause(paused);
    m_hooks.applicationPause.Invoke(paused);
}

}  // namespace Engine
