/*
 * Each WireToFrame overload subscribes small lambdas to an Application's frame hooks and hands
 * back the subscription that keeps them attached. The lambdas hold references to the system and to
 * the clock or platform they read, and own none of them. Systems sharing a hook depend on wiring
 * order: to match EngineSystems, wire the UI before the collider input, then audio, then HTTP.
 */
#include "engine/runtime/FrameWiring.h"

#include <memory>
#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/pointer/ColliderPointerInput.h"
#include "engine/net/IHttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/runtime/Application.h"
#include "engine/prefab/SceneManager.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
// One handle for a system hooked at two steps.
Subscription Both(Subscription first, Subscription second) {
    // The lambda below shares ownership of the pair, so both subscriptions live as long as the
    // combined handle's callback, and disposing it ends both.
    auto held = std::make_shared<std::pair<Subscription, Subscription>>(std::move(first), std::move(second));
    return Subscription::Create([held] {
        held->first.Dispose();
        held->second.Dispose();
    });
}
}  // namespace

// The size is read at every call of the source, so a resized window is picked up without wiring
// anything again.
UISystem::ScreenSource PlatformScreen(IPlatform& platform) {
    return [&platform] { return ScreenSize{platform.screenWidth(), platform.screenHeight()}; };
}

Subscription WireToFrame(Application& application, UISystem& ui) {
    return Both(application.hooks().inputDispatch.Subscribe([&ui] { ui.Step(); }),
                application.hooks().applicationPause.Subscribe([&ui](bool paused) { ui.OnApplicationPause(paused); }));
}

Subscription WireToFrame(Application& application, PhysicsWorld& physics) {
    const Clock& clock = application.clock();
    // The step length is read from the clock at each step instead of being captured once, so a
    // changed fixed delta takes effect at the next step.
    return application.hooks().fixedStep.Subscribe([&physics, &clock] { physics.Step(clock.fixedDeltaTime()); });
}

Subscription WireToFrame(Application& application, ColliderPointerInput& input) {
    return application.hooks().inputDispatch.Subscribe([&input] { input.Step(); });
}

Subscription WireToFrame(Application& application, AnimatorSystem& animators) {
    return application.hooks().animate.Subscribe([&animators] { animators.Step(); });
}

Subscription WireToFrame(Application& application, AudioSystem& audio) {
    return Both(application.hooks().inputDispatch.Subscribe([&audio] { audio.Step(); }),
                application.hooks().applicationPause.Subscribe([&audio](bool paused) { audio.SetPaused(paused); }));
}

Subscription WireToFrame(Application& application, RenderSystem& render) {
    IPlatform& platform = application.platform();
    // The play area is asked for on each render, so the renderer follows changes to it.
    return application.hooks().render.Subscribe([&render, &platform] { render.Step(platform.playArea()); });
}

Subscription WireToFrame(Application& application, IHttpClient& http) {
    return application.hooks().inputDispatch.Subscribe([&http] { http.Poll(); });
}

Subscription WireToFrame(Application& application, SceneManager& scenes) {
    // Pumping at frameFinished puts scene work after the frame's destruction and unloads.
    return application.hooks().frameFinished.Subscribe([&scenes] { scenes.Pump(); });
}

}  // namespace Engine
