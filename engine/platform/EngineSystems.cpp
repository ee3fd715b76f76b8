/*
 * Builds the engine's subsystems for one Application and takes them down in exactly the reverse
 * order. The compile target picks the parts that differ: a web build talks HTTP through the fetch
 * client and has no debug overlay, other builds use the curl client and add the overlay last.
 */
#include "engine/platform/EngineSystems.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/debug/DebugOptions.h"
#include "engine/input/ColliderPointerInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/FetchHttpClient.h"
#else
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/DebugOverlay.h"
#endif
#include "engine/render/gl/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace Engine {

EngineSystems::EngineSystems(Application& application) : EngineSystems(application, Options{}) {}

EngineSystems::EngineSystems(Application& application, Options options) {
    // Input dispatch order: the UI event system first, then the collider pointer callbacks.
    m_ui = std::make_unique<UISystem>(application);
    m_physics = std::make_unique<PhysicsWorld>(application);
    m_colliderInput = std::make_unique<ColliderPointerInput>(application);
    m_animators = std::make_unique<AnimatorSystem>(application);
    // Silent audio swaps only the backend handed to AudioSystem; the system itself exists either
    // way.
    m_audio = options.silentAudio ? std::make_unique<AudioSystem>(application, std::make_unique<SilentAudio>())
                                  : std::make_unique<AudioSystem>(application);
#ifdef __EMSCRIPTEN__
    m_http = std::make_unique<FetchHttpClient>();
#else
    m_http = std::make_unique<CurlHttpClient>();
#endif
    m_http->AttachTo(application);
    m_render = std::make_unique<RenderSystem>(application);
    m_debugOptions = std::make_unique<DebugOptions>();
#ifndef __EMSCRIPTEN__  // the overlay is ImGui, a desktop library
    // Takes references to the render system and the debug options, so both must be built before it
    // and outlive it.
    m_debugOverlay = std::make_unique<DebugOverlay>(application, *m_render, *m_debugOptions);
#endif
}

// Resetting by hand fixes the teardown order here, whatever order the members are declared in. A
// system added to the constructor needs its reset at the mirrored place.
EngineSystems::~EngineSystems() {
#ifndef __EMSCRIPTEN__
    m_debugOverlay.reset();
#endif
    m_debugOptions.reset();
    m_render.reset();
    m_http.reset();
    m_audio.reset();
    m_animators.reset();
    m_colliderInput.reset();
    m_physics.reset();
    m_ui.reset();
}

}  // namespace Engine
