#pragma once

#include <memory>

#include "engine/core/CompositeSubscription.h"

namespace Engine {

class Application;
class AnimatorSystem;
class AudioSystem;
class ColliderPointerInput;
class IHttpClient;
class DebugOptions;
class DebugOverlay;
class PhysicsWorld;
class RenderSystem;
class UISystem;

// The composition root of the engine: constructs every system over the Application's world, clock,
// input and platform, hands each what it uses, and wires each one's step into the frame (see the
// constructor for the order), all in one place. Torn down in reverse, before the Application itself
// goes. The game and the tests that need a full engine make one of these.
class EngineSystems {
public:
    struct Options {
        bool silentAudio = false;  // no sound device at all (headless runs, tests)
    };

    explicit EngineSystems(Application& application);
    EngineSystems(Application& application, Options options);
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    UISystem& ui() { return *m_ui; }
    PhysicsWorld& physics() { return *m_physics; }
    ColliderPointerInput& colliderInput() { return *m_colliderInput; }
    AnimatorSystem& animators() { return *m_animators; }
    AudioSystem& audio() { return *m_audio; }
    IHttpClient& http() { return *m_http; }
    // Starts with the null renderer; the launcher swaps in a GL one when frames are shown or captured.
    RenderSystem& render() { return *m_render; }
    // Where debug tools register what the overlay's options panel lists.
    DebugOptions& debugOptions() { return *m_debugOptions; }
#ifndef __EMSCRIPTEN__  // ImGui, a desktop library
    // Drawn over the GL renderer's frames once F1 opens it; absent with the null renderer.
    DebugOverlay& debugOverlay() { return *m_debugOverlay; }
#endif

private:
    void WireFrame(Application& application);

    std::unique_ptr<UISystem> m_ui;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<ColliderPointerInput> m_colliderInput;
    std::unique_ptr<AnimatorSystem> m_animators;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<IHttpClient> m_http;
    std::unique_ptr<RenderSystem> m_render;
    std::unique_ptr<DebugOptions> m_debugOptions;
#ifndef __EMSCRIPTEN__
    std::unique_ptr<DebugOverlay> m_debugOverlay;  // after the render system: it draws over its frame
#endif
    CompositeSubscription m_frameSteps;            // dropped first, so no step reaches a system going away
};

}  // namespace Engine
