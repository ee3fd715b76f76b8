/*
 * Answers the page's questions about the running game with one JSON text. The constructor
 * registers the probe in a pointer shared by this file, and the exported function calls Json()
 * through it, which reads the clock, the screen, the sound device and the scenes afresh each time.
 * Only the first-frame time and the run's outcome are stored beforehand, by FrameDone() and
 * Finished(). While no probe is registered, the answer holds just the failure text.
 */
#include "app/web/WebProbe.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "autoplay/AutoplayBot.h"
#include "autoplay/ScreenLocator.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/runtime/Application.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "minigames/painting/DefaultBrush.h"
#include "minigames/painting/DrawingLevel.h"
#include "minigames/painting/Stain.h"

namespace Game {

namespace {

// The page has one game; its probe is what the exported function answers from.
const WebProbe* g_probe = nullptr;
std::string g_failure;
std::string g_text;  // the last answer, alive until the next call

// The camera the level's tool is aimed through, as the autoplay bot finds it.
Engine::Camera* CameraOf(DrawingLevel& level) {
    // The first enabled brush that has a camera decides; disabled brushes are passed over, and the
    // world's main camera stands in when none qualifies.
    for (DefaultBrush* tool : level.gameObject().GetComponentsInChildren<DefaultBrush>()) {
        if (tool->isActiveAndEnabled()) {
            if (Engine::Camera* camera = tool->m_mainCamera.Get()) return camera;
        }
    }
    return Engine::Camera::main(level.gameObject().world());
}

}  // namespace

// The application, platform and sound device are held by reference and must outlive the probe. A
// null bot is allowed: Json() then leaves out the "autoplay" part.
WebProbe::WebProbe(Engine::Application& app, Engine::WebPlatform& platform, const Engine::IAudioDevice& audio,
                   const AutoplayBot* bot)
    : m_app(app), m_platform(platform), m_audio(audio), m_bot(bot) {
    g_probe = this;
}

WebProbe::~WebProbe() {
    // A probe built later has already taken the pointer over, so destroying the older one must not
    // unhook it.
    if (g_probe == this) g_probe = nullptr;
}

void WebProbe::SetFailure(std::string why) { g_failure = std::move(why); }

// The stored time starts at -1, which marks that no frame has been drawn; later calls find it set
// and leave it alone.
void WebProbe::FrameDone() {
    // performance.now() counts from the page's navigation: this is the load-to-first-frame time.
    if (m_firstFrameMs < 0.0) m_firstFrameMs = emscripten_get_now();
}

// These values appear under "autoplay" only, so the page sees them just when a bot was given.
void WebProbe::Finished(bool passed, std::string summary) {
    m_finished = true;
    m_passed = passed;
    m_summary = std::move(summary);
}

std::string WebProbe::Json() const {
    nlohmann::json out;
    out["frames"] = m_app.clock().frameCount();
    out["firstFrameMs"] = m_firstFrameMs;
    out["paused"] = m_app.paused();
    const Engine::PlayArea area = m_platform.playArea();
    const Engine::Vector2 scale = m_platform.metrics().scale();
    out["screen"] = {area.width, area.height};
    out["audio"] = {{"driver", std::string(m_audio.driverName())}, {"playing", m_audio.playingCount()}};
    nlohmann::json stains = nlohmann::json::array();
    Engine::World& world = m_app.world();
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        Engine::Scene& scene = world.sceneAt(s);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) {
            for (DrawingLevel* level : scene.root(r).GetComponentsInChildren<DrawingLevel>()) {
                Engine::Camera* camera = CameraOf(*level);
                for (const Engine::Ref<Stain>& entry : level->m_stains) {
                    Stain* stain = entry.Get();
                    // Entries without a live, visible stain are left out, so positions in the JSON
                    // array need not match those in m_stains.
                    if (!stain || !stain->gameObject().activeInHierarchy()) continue;
                    nlohmann::json item;
                    item["name"] = stain->gameObject().name();
                    // The game reads its stains every frame itself, so this reading completes nothing
                    // that frame did not.
                    item["progress"] = stain->Progress();
                    item["completed"] = stain->IsCompleted();
                    Engine::MeshRenderer* surface = stain->m_meshRenderer.Get();
                    if (!surface) surface = stain->gameObject().GetComponentInChildren<Engine::MeshRenderer>();
                    // Without a camera, a surface or a rectangle the stain is still listed, but
                    // without "rect"; a reader has to check for that key.
                    if (camera && surface) {
                        if (auto rect = ScreenLocator::RectOf(surface->bounds(), *camera)) {
                            // Screen pixels from the bottom-left, to CSS pixels from the canvas's top-left.
                            const float left = (rect->xMin() + static_cast<float>(area.x)) / scale.x;
                            // The upper edge is yMax because screen y grows upwards. With a
                            // surface 800 high, area.y 20, yMax 600 and scale 2, top is (800 -
                            // 620) / 2 = 90.
                            const float top = (static_cast<float>(area.surfaceHeight) - (rect->yMax() + static_cast<float>(area.y))) / scale.y;
                            item["rect"] = {left, top, rect->width / scale.x, rect->height / scale.y};
                        }
                    }
                    stains.push_back(std::move(item));
                }
            }
        }
    }
    out["stains"] = std::move(stains);
    if (m_bot) {
        out["autoplay"] = {{"levelsPlayed", m_bot->report().levelsPlayed()},
                           {"finished", m_finished},
                           {"passed", m_passed},
                           {"summary", m_summary}};
    }
    return out.dump();
}

}  // namespace Game

// The page's hook: window.Module._oddjobs_probe() (see app/web/index.html).
extern "C" EMSCRIPTEN_KEEPALIVE const char* oddjobs_probe() {
    if (Game::g_probe) {
        Game::g_text = Game::g_probe->Json();
    } else {
        // This is also the answer before a probe is built and after it is destroyed; the text is
        // empty if no failure was set.
        Game::g_text = nlohmann::json{{"failure", Game::g_failure}}.dump();
    }
    // The pointer leads into g_text, so the page must copy the string before asking again and must
    // not free it.
    return Game::g_text.c_str();
}
