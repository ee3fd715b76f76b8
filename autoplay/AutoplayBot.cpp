/*
 * Plays the game by touch, driven from the end of each frame. The frame hook calls
 * OnFrameFinished(), where Look() decides what the finger should do: an ad comes first, then a
 * button that moves the flow on, then the sub-level on screen. They all script the one shared
 * pointer, whose events are then injected as input. Outcomes pass through Record() to the report
 * and the listener, and once Finish() has run the hook does nothing more.
 */
#include "autoplay/AutoplayBot.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "autoplay/AutoplayContext.h"
#include "autoplay/DebugWin.h"
#include "autoplay/FlowButtons.h"
#include "autoplay/ScreenLocator.h"
#include "autoplay/SubLevelRun.h"
#include "autoplay/TestAdCloser.h"
#include "autoplay/WorldSearch.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/InputInjector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/LevelsConfig.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"

namespace Game {

namespace {

// Seconds between presses of a continue button that did not take the first one.
constexpr float kPanelRetrySeconds = 2.0f;

}  // namespace

AutoplayBot::AutoplayBot(Engine::Application& application, Engine::DiContainer& project, Options options)
    : m_app(application),
      m_project(project),
      m_options(options),
      m_input(std::make_unique<Engine::InputInjector>(application)),
      m_debugWin(std::make_unique<DebugWin>(application.world())),
      m_adCloser(std::make_unique<TestAdCloser>()) {
    // Subscribed in the body, when all the members the callback uses have been built.
    m_frameHook = application.hooks().frameFinished.Subscribe([this] { OnFrameFinished(); });
}

// Defined here because the unique_ptr members point to types the header only declares.
AutoplayBot::~AutoplayBot() { m_frameHook.Dispose(); }

// The loop does not call the bot itself: Frame() reaches OnFrameFinished() through the hook, and
// that is where m_finished gets set. A bot that has already finished runs no frame and returns 0.
std::uint64_t AutoplayBot::Play(std::uint64_t maxFrames) {
    std::uint64_t frames = 0;
    while (!m_finished && !m_app.quitRequested() && (maxFrames == 0 || frames < maxFrames)) {
        m_app.Frame();
        ++frames;
    }
    return frames;
}

void AutoplayBot::OnFrameFinished() {
    if (m_finished) return;
    Look();
    // Look() may have ended the run, and Finish() has then already lifted the finger and reset its
    // script.
    if (m_finished) return;
    std::vector<Engine::InputEvent> events;
    // A full-screen ad pauses the game; the finger still moves in real time then.
    const double realtime = m_app.clock().realtimeSinceStartup();
    // The first call has no earlier reading and counts as 0 seconds. The reading is renewed on
    // unpaused frames too, so the first paused frame adds one frame's time and not all the time
    // since the start.
    const float realDelta = m_lastRealtime < 0.0 ? 0.0f : static_cast<float>(realtime - m_lastRealtime);
    m_lastRealtime = realtime;
    m_pointer.Update(m_app.paused() ? realDelta : m_app.clock().deltaTime(), events);
    for (Engine::InputEvent& event : events) m_input->Inject(std::move(event));
}

void AutoplayBot::Look() {
    const float deltaTime = m_app.clock().deltaTime();
    // While this returns true the ad has the finger to itself: no panel is pressed, the
    // sub-level's run is not ticked, and the stall count starts over.
    if (m_adCloser->Look(m_app.world(), m_pointer)) {
        m_idle = 0.0f;
        return;
    }
    if (!m_loader) {
        m_loader = FindInWorld<LevelLoader>(m_app.world());
        m_ui = nullptr;  // the panels belong to the loader's scene
    }
    // Both lookups are repeated each frame until they succeed, and the results are then kept.
    if (!m_progress) m_progress = m_project.TryResolve<Zarvo::Meta::GameCore::DataModel>();
    if (!m_config) m_config = m_project.TryResolve<Zarvo::Meta::GameCore::GameCoreConfig>();
    if (!m_ui && m_loader) {
        // The UI manager is resolved from the container of the loader's own scene, not from the
        // project-wide one.
        if (Engine::DiContainer* scene = Engine::SceneContextRegistry::ContainerFor(m_loader->gameObject().scene())) {
            if (const auto ui = scene->TryResolve<Zarvo::Meta::Core::UIManager>()) m_ui = ui.get();
        }
    }

    // Taken before and after the work below, so a run that ends or starts within this frame still
    // counts as play and the idle time stays at 0.
    const bool wasPlaying = m_run && !m_run->done();
    PressContinueWhenShown(deltaTime);
    if (m_finished) return;
    FollowSubLevel();
    const bool playing = m_run && !m_run->done();
    m_idle = wasPlaying || playing ? 0.0f : m_idle + deltaTime;
    if (m_idle > m_options.stallSeconds) {
        char limit[32];
        // %g drops trailing zeros: a limit of 60 reads "nothing to play for 60 s".
        std::snprintf(limit, sizeof limit, "%g", static_cast<double>(m_options.stallSeconds));
        Finish(std::string("nothing to play for ") + limit + " s");
    }
}

// Presses the flow's button and counts finished levels. With levels = 1, the first ready
// end-of-level button raises the count to 1 and sets m_finishAfterPress; the tap follows, and
// Finish() runs on a later frame, once no button is found.
void AutoplayBot::PressContinueWhenShown(float deltaTime) {
    const Zarvo::Meta::Core::UIManager* ui = m_ui.Get();
    const std::optional<FlowButton> target = ui ? FindFlowButton(*ui) : std::nullopt;
    if (!target) {
        m_panelCounted = false;
        // The last level's result was taken (its coins paid): the run is over.
        if (m_finishAfterPress) Finish();
        return;
    }
    // A button that shows but is not ready yet already counts as activity, so a slow panel does
    // not run into the stall limit.
    m_idle = 0.0f;
    if (!target->ready) return;
    // A panel stays up for many frames; m_panelCounted makes it count once and is cleared when the
    // button disappears.
    if (target->endsLevel && !m_panelCounted) {
        m_panelCounted = true;
        m_panelRetry = 0.0f;
        m_report.CountLevel();
        if (m_options.levels > 0 && m_report.levelsPlayed() >= m_options.levels) m_finishAfterPress = true;
    }
    m_panelRetry -= deltaTime;
    // After a tap the wait is 2 seconds: with frames of 0.5 it goes 1.5, 1.0, 0.5, 0, and the
    // fourth frame may press again. If the finger is busy then, the tap waits for the first idle
    // frame.
    if (m_panelRetry > 0.0f || !m_pointer.idle()) return;
    if (const auto at = ScreenLocator::CentreOf(target->button->gameObject())) m_pointer.Tap(*at);
    m_panelRetry = kPanelRetrySeconds;
}

// Keeps one run per sub-level shown. A finished run is kept, not dropped, because its level
// pointer is what stops the same sub-level from being started again while it is still on screen.
void AutoplayBot::FollowSubLevel() {
    LevelLoader* loader = m_loader.Get();
    LevelInfo<>* level = loader && loader->IsLevelShowed() ? loader->CurrentLevel() : nullptr;
    if (level && (!m_run || m_run->level() != level)) {
        // The game moved on before the run had ended; it is concluded with no time added, so that
        // its result still reaches the report.
        if (m_run && !m_run->done()) {
            AutoplayContext context{m_pointer, 0.0f, m_shots, ShotName(m_run->result())};
            m_run->Conclude(context);
            Record(m_run->result());
        }
        // Cancelled before the new run starts, so movements scripted for the former sub-level do
        // not carry on in this one.
        m_pointer.Cancel();
        m_run = std::make_unique<SubLevelRun>(*level, Identify(*level), m_options.subLevelTimeLimit);
    }
    if (!m_run || m_run->done()) return;
    AutoplayContext context{m_pointer, m_app.clock().deltaTime(), m_shots, ShotName(m_run->result())};
    // The debug win goes in as a callback, which leaves it to the run whether and when to use it;
    // a true return means the result is to be recorded.
    if (m_run->Tick(context, [this] { return (*m_debugWin)(); })) Record(m_run->result());
}

void AutoplayBot::Record(const SubLevelResult& result) {
    if (result.skipped()) Engine::Log::Warning(AutoplayReport::Line(result));
    m_report.Add(result);
    if (m_onResult) m_onResult(result);
}

// Names the sub-level from the saved progress. The level number counts from 1 while the sub-level
// index stays zero-based, so stored indexes 2 and 0 give level 3, index 0. Without progress data
// only the kind is known and the id is "?".
SubLevelResult AutoplayBot::Identify(const LevelInfo<>& level) const {
    SubLevelResult identity;
    identity.kind = Engine::TypeRegistry::DisplayName(std::type_index(typeid(level)));
    identity.subLevelId = "?";
    if (!m_progress) return identity;
    const Zarvo::Meta::GameCore::Data& data = m_progress->Data();
    identity.levelNumber = data.CurrentLevelIndex.Value() + 1;
    identity.subLevelIndex = data.CurrentSubLevel.Value();
    if (m_config) {
        // Past the authored list the catalogue's repetition names the level, as it did for the flow.
        try {
            const LevelsConfig::LevelConfig& entry = m_config->LevelsConfig().GetLevelConfig(data.CurrentLevelIndex.Value());
            if (identity.subLevelIndex >= 0 && static_cast<std::size_t>(identity.subLevelIndex) < entry.SubLevels.size()) {
                identity.subLevelId = entry.SubLevels[static_cast<std::size_t>(identity.subLevelIndex)].SubLevelId;
            }
        } catch (const std::out_of_range&) {
            // No level for this index (a negative one, an empty catalogue): the id stays unknown.
        }
    }
    return identity;
}

// Level 3, index 0 and id "wash/01" give "level3-1-wash_01"; an unknown id "?" becomes "_".
std::string AutoplayBot::ShotName(const SubLevelResult& identity) const {
    // Ids come from content: only their plain characters make it into a file name.
    std::string id;
    // The cast is needed because std::isalnum is undefined for negative char values, which bytes
    // outside ASCII can have.
    for (const char c : identity.subLevelId) id += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return "level" + std::to_string(identity.levelNumber) + "-" + std::to_string(identity.subLevelIndex + 1) + "-" + id;
}

// Does nothing after the end, so the first outcome and its reason stand.
void AutoplayBot::Stop(std::string why) {
    if (!m_finished) Finish(std::move(why));
}

// An empty reason means a normal end; any other text is logged and stored in the report as the
// cause of stopping early.
void AutoplayBot::Finish(std::string abortReason) {
    m_finished = true;
    if (m_adCloser->adsSeen() > 0) {
        Engine::Log::Info("Autoplay: " + std::to_string(m_adCloser->adsSeen()) + " test ads shown, " +
                          std::to_string(m_adCloser->adsClosed()) + " closed by touch");
    }
    if (!abortReason.empty()) {
        Engine::Log::Warning("Autoplay stopped: " + abortReason);
        m_report.Abort(std::move(abortReason));
    }
    // A finger still down lifts, so the game is not left mid-press.
    if (m_pointer.pressed()) m_input->Inject(Engine::InputEvent::PointerUp(m_pointer.position(), m_pointer.pointerId()));
    // Reset only after the lift above, which still needs the old position and pointer id.
    m_pointer = PointerScript();
    if (m_options.quitWhenDone) m_app.Quit();
}

}  // namespace Game
