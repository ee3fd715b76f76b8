#pragma once

#include "engine/core/Subscription.h"
#include "engine/ui/UISystem.h"

namespace Engine {

class AnimatorSystem;
class Application;
class AudioSystem;
class ColliderPointerInput;
class IHttpClient;
class IPlatform;
class PhysicsWorld;
class RenderSystem;
class SceneManager;

// Plugs one system's steps into an Application's frame until the returned handle is dropped, for those
// who compose the engine piecemeal (tests, tools, a game service with a transport of its own). Steps
// that share a frame step run in the order they were wired; EngineSystems does not use these but wires
// the full set itself, in the frame order it documents. The system and the application must outlive
// the handle.
Subscription WireToFrame(Application& application, UISystem& ui);                // input dispatch, pause
Subscription WireToFrame(Application& application, PhysicsWorld& physics);      // fixed step
Subscription WireToFrame(Application& application, ColliderPointerInput& input);  // input dispatch
Subscription WireToFrame(Application& application, AnimatorSystem& animators);   // animate
Subscription WireToFrame(Application& application, AudioSystem& audio);          // input dispatch, pause
Subscription WireToFrame(Application& application, RenderSystem& render);        // render
Subscription WireToFrame(Application& application, IHttpClient& http);           // input dispatch
Subscription WireToFrame(Application& application, SceneManager& scenes);        // frame finished

// The platform window's size, as the UI reads the screen. The platform must outlive the source.
UISystem::ScreenSource PlatformScreen(IPlatform& platform);

}  // namespace Engine
