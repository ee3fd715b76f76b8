/*
 * Carries a sub-level from its start to the report of its win. Initialize shows the task and
 * starts the camera move; a win then passes through OnLevelCompleted, OnShowResult, OnNext,
 * InvokeLevelCompete and ReportWin, each reached by a timer, by a HUD or camera callback, or
 * directly when there is nothing to wait for. m_isCompleted lets one win through per start, and
 * m_taskPending keeps Update trying until the HUD can take the task.
 */
#include "level_play/PuzzleLevelInfo.h"

#include "ads/core_proxy/IAdsProxy.h"
#include "engine/runtime/TweenFacade.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Keyboard.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/LevelResultTracker.h"
#include "level_play/CameraData.h"
#include "level_play/FxManager.h"
#include "level_play/GamePanel.h"
#include "level_play/ICameraManager.h"
#include "level_play/LevelEventHandler.h"
#include "level_play/ServiceRef.h"
#include "level_play/TutorialManager.h"
#include "meta/ui/UIManager.h"

namespace Game {

// The authored key of m_delayChangingLevel: "m_delay", the Cyrillic capital Es (U+0421) as UTF-8,
// "hangingLevel".
static constexpr const char* kDelayChangingLevelKey = "m_delay"
                                                      "\xD0\xA1"
                                                      "hangingLevel";

void PuzzleLevelInfo::Reflect(Engine::TypeBuilder<PuzzleLevelInfo>& builder) {
    builder.Base<LevelInfo<>>()
        .Field("m_cameraData", &PuzzleLevelInfo::m_cameraData)
        .Field("m_defaultCameraData", &PuzzleLevelInfo::m_defaultCameraData)
        .Field("m_levelTask", &PuzzleLevelInfo::m_levelTask)
        .Field("m_showResult", &PuzzleLevelInfo::m_showResult)
        .Field("m_needResetCamera", &PuzzleLevelInfo::m_needResetCamera)
        .Field("m_editorEvent", &PuzzleLevelInfo::m_editorEvent)
        .Field("m_delay", &PuzzleLevelInfo::m_delay)
        .Field(kDelayChangingLevelKey, &PuzzleLevelInfo::m_delayChangingLevel)
        .Field("m_eventHandler", &PuzzleLevelInfo::m_eventHandler)
        .Method("ShowInter", &PuzzleLevelInfo::ShowInter)
        .Method("SetLevelTask", &PuzzleLevelInfo::SetLevelTask);
}

PuzzleLevelInfo::~PuzzleLevelInfo() = default;

// Hints, grading and confetti are optional: their services come from TryResolve and are checked
// for null at each use.
void PuzzleLevelInfo::Inject(Engine::DiContainer& container) {
    m_cameraManager = ServiceRef(container.Resolve<ICameraManager>());
    m_tutorialManager = ServiceRef(container.TryResolve<TutorialManager>());
    m_levelResult = container.Resolve<ILevelResult>();
    m_resultTracker = container.TryResolve<LevelResultTracker>();
    m_fxManager = ServiceRef(container.TryResolve<FxManager>());
    m_uiManager = ServiceRef(container.Resolve<Zarvo::Meta::Core::UIManager>());
    m_adsProxy = container.Resolve<Zarvo::CoreProxy::IAdsProxy>();
    m_gameManagerData = container.Resolve<Zarvo::Meta::GameCore::DataModel>();
    m_gameConfig = container.TryResolve<Zarvo::Meta::GameCore::GameCoreConfig>();
    m_sounds = Zarvo::Meta::Audio::SoundPlayer(container);
}

void PuzzleLevelInfo::Initialize(std::shared_ptr<LevelConfig> config) {
    LevelInfo<>::Initialize(std::move(config));
    OnLevelStarted();
}

void PuzzleLevelInfo::DeInitialize() {
    LevelInfo<>::DeInitialize();
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideAllTutorial(true);
}

void PuzzleLevelInfo::Update() {
    // Once the task has been shown this stops, so text set later through SetLevelTask is not
    // overwritten by the authored one.
    if (m_taskPending) m_taskPending = !PutTaskOnHud();
    if (Engine::Keyboard::GetKeyDown(Engine::Key::Tab)) OnLevelCompleted(-1);
}

// An open HUD that has no task text also returns false, so the attempt is repeated on the next
// frame.
bool PuzzleLevelInfo::PutTaskOnHud() {
    GamePanel* hud = OpenGamePanel();
    Engine::Text* task = hud ? hud->m_taskText.Get() : nullptr;
    if (!task) return false;
    task->SetText(m_levelTask);
    return true;
}

std::function<void()> PuzzleLevelInfo::Guarded(void (PuzzleLevelInfo::*step)()) {
    // The Ref is read when the callback runs, not when it is made, so a level destroyed during a
    // pause or a camera move turns the step into a no-op.
    return [self = Engine::Ref<PuzzleLevelInfo>(this), step] {
        if (PuzzleLevelInfo* level = self.Get()) (level->*step)();
    };
}

GamePanel* PuzzleLevelInfo::OpenGamePanel() const {
    Zarvo::Meta::Core::UIManager* ui = m_uiManager.Get();
    return ui ? ui->TryGetPanel<GamePanel>() : nullptr;
}

// A missing camera manager counts as an arrival too; otherwise the chain after a win would wait
// for a move that never starts. `onArrived` must hold a callable, because calling an empty
// std::function throws.
void PuzzleLevelInfo::MoveCameraTo(const CameraData* view, std::function<void()> onArrived) {
    ICameraManager* camera = m_cameraManager.Get();
    if (!view || !camera) {
        onArrived();
        return;
    }
    camera->MoveCamera(*view, std::move(onArrived));
}

void PuzzleLevelInfo::OnLevelStarted() {
    m_isCompleted = false;
    m_taskPending = !PutTaskOnHud();
    // Captures the handler rather than the level, since the handler is all the callback needs.
    // Without a view it runs inside this call, and the end-of-move list then fires ahead of the
    // start list below.
    MoveCameraTo(m_cameraData.get(), [handler = m_eventHandler] {
        if (LevelEventHandler* events = handler.Get()) events->InvokeEndMoveCameraEditorEvent();
    });
    if (LevelEventHandler* events = m_eventHandler.Get()) events->InvokeStartLevelEditorEvent();
}

void PuzzleLevelInfo::OnLevelCompleted(int score) {
    if (m_isCompleted) return;
    // Set before anyone is told, so a listener that triggers the win again is stopped by the check
    // above.
    m_isCompleted = true;
    // The flow stores a won level now rather than after the celebration, which a player may well not
    // wait out before leaving the game.
    if (const std::shared_ptr<ILevelResult> result = m_levelResult) result->OnLevelWon();
    m_sounds.Play("SfxWin");
    if (m_resultTracker) m_resultTracker->ReportScore(score);
    if (!m_editorEvent.empty()) m_editorEvent.Invoke();
    if (LevelEventHandler* events = m_eventHandler.Get()) events->InvokeLevelCompletedEditorEvent();
    // Even a delay of 0 goes through the timer, so the winning call returns before the celebration
    // begins.
    Engine::TweenFacade::Delay(m_delay, [self = Engine::Ref<PuzzleLevelInfo>(this), score] {
        if (PuzzleLevelInfo* level = self.Get()) level->OnShowResult(score);
    });
}

void PuzzleLevelInfo::OnShowResult(int score) {
    if (!m_showResult) {
        OnNext();
        return;
    }
    // Comes before the HUD lookup, so the confetti does not depend on an open panel.
    if (FxManager* fx = m_fxManager.Get()) fx->ShowConfetti();
    GamePanel* hud = OpenGamePanel();
    if (!hud) {
        // The flow opens the HUD before every sub-level; should it be missing, the win still has to
        // reach the flow, or the game would stop here.
        Engine::Log::Warning("PuzzleLevelInfo '" + gameObject().name() + "': no GamePanel open; the win goes on without a caption");
        OnNext();
        return;
    }
    // Scores of -1 and 0 take the plain caption; a score of 2 goes to the sorting caption
    // unchanged. In both cases the win moves on only when the HUD calls back.
    if (score <= 0) {
        hud->ShowGoodResultText(Guarded(&PuzzleLevelInfo::OnNext));
    } else {
        hud->ShowMoneySortText(score, Guarded(&PuzzleLevelInfo::OnNext));
    }
}

// Without a camera reset the next step runs directly, and the handler's list for the camera's
// return still fires there.
void PuzzleLevelInfo::OnNext() {
    if (!m_needResetCamera) {
        InvokeLevelCompete();
        return;
    }
    MoveCameraTo(m_defaultCameraData.get(), Guarded(&PuzzleLevelInfo::InvokeLevelCompete));
}

void PuzzleLevelInfo::InvokeLevelCompete() {
    if (LevelEventHandler* events = m_eventHandler.Get()) events->InvokeEndMoveCameraCompletedLevel();
    // This always runs from the win's first timer or a later callback, never inside the winning call,
    // so without a pause the report goes out at once: a timer started here would only complete on the
    // next tween update, a frame late.
    if (m_delayChangingLevel <= 0.0f) {
        ReportWin();
        return;
    }
    Engine::TweenFacade::Delay(m_delayChangingLevel, Guarded(&PuzzleLevelInfo::ReportWin));
}

void PuzzleLevelInfo::ReportWin() {
    // The flow may take this sub-level down while it hears of the win, so what the interstitial request
    // needs is taken beforehand.
    const std::shared_ptr<Zarvo::Meta::GameCore::DataModel> progress = m_gameManagerData;
    const std::shared_ptr<Zarvo::CoreProxy::IAdsProxy> ads = m_adsProxy;
    const bool hasInter = HasInterOnComplete();
    // The local copy keeps the result service alive through the call, even if the call destroys
    // this level and its member pointer.
    if (const std::shared_ptr<ILevelResult> result = m_levelResult) result->OnLevelComplete();
    // Uses only locals and a static function, so it does not touch the level after the flow has
    // been told.
    RequestInterstitial(progress.get(), ads.get(), hasInter);
}

void PuzzleLevelInfo::ShowInter() { RequestInterstitial(m_gameManagerData.get(), m_adsProxy.get(), HasInterOnComplete()); }

void PuzzleLevelInfo::RequestInterstitial(const Zarvo::Meta::GameCore::DataModel* progress,
                                          Zarvo::CoreProxy::IAdsProxy* ads, bool hasInterOnComplete) {
    if (!progress || !ads || !hasInterOnComplete) return;
    // At level number 1 nothing is requested; 2 is the first that qualifies. ReportWin gets here
    // after telling the flow, so the number read is the one the flow has left in the data.
    if (progress->Data().CurrentLevelNumber > 1) ads->ShowInterstitial("");
}

void PuzzleLevelInfo::MoveCamera(Engine::Transform& target) {
    if (ICameraManager* camera = m_cameraManager.Get()) camera->MoveCamera(target, false, {});
}

// The text goes to the HUD alone: m_levelTask keeps the authored task, and a call made while the
// HUD is closed is not remembered.
void PuzzleLevelInfo::SetLevelTask(const std::string& text) {
    if (GamePanel* hud = OpenGamePanel()) hud->ShowTaskText(text);
}

}  // namespace Game

ENGINE_COMPONENT(Game::PuzzleLevelInfo)
