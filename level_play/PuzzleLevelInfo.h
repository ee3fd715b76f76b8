#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reflect/EditorEvent.h"
#include "game_flow/LevelInfo.h"
#include "services/audio/SoundPlayer.h"

namespace Engine {
class Transform;
}

namespace Zarvo::CoreProxy {
class IAdsProxy;
}
namespace Zarvo::Meta::Core {
class UIManager;
}
namespace Zarvo::Meta::GameCore {
class DataModel;
class GameCoreConfig;
}  // namespace Zarvo::Meta::GameCore

namespace Game {

class CameraData;
class FxManager;
class GamePanel;
class ICameraManager;
class ILevelResult;
class LevelResultTracker;
class LevelEventHandler;
class TutorialManager;

// The base of every playable sub-level. Once the level loader has initialised it, it runs itself: it
// puts its task in the HUD, glides the camera to its view and, when its mechanic calls
// OnLevelCompleted, plays the celebration, brings the camera back, reports the win to the game flow and
// asks for an interstitial. Every step after the win runs from a timer or a completion callback, never
// inside the winning call, so the mechanic finishes its own frame before the flow moves on. Timers and
// callbacks are tied to this object: once it is destroyed, what it started runs no further.
class PuzzleLevelInfo : public LevelInfo<>, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<PuzzleLevelInfo>& builder);
    ~PuzzleLevelInfo() override;

    void Inject(Engine::DiContainer& container) override;

    // Stores the config, then starts the sub-level.
    void Initialize(std::shared_ptr<LevelConfig> config) override;
    // Also hides every tutorial hint, fading.
    void DeInitialize() override;
    // False for a mechanic that must not be followed by an interstitial.
    virtual bool HasInterOnComplete() const { return true; }

    // Glides the camera to the target's pose.
    void MoveCamera(Engine::Transform& target);
    // Requests an interstitial from the second level on, when this sub-level allows one; the ads proxy
    // applies its own pacing.
    void ShowInter();
    // Replaces the HUD's task text (when the HUD is open).
    void SetLevelTask(const std::string& text);

    bool IsCompleted() const { return m_isCompleted; }

    std::shared_ptr<CameraData> m_cameraData;
    std::shared_ptr<CameraData> m_defaultCameraData;
    std::string m_levelTask;
    bool m_showResult = true;
    bool m_needResetCamera = true;
    Engine::EditorEvent m_editorEvent;
    float m_delay = 0.0f;  // seconds between the win and the celebration
    // Seconds between the camera's return and the report to the flow. Authored under the key
    // "m_delayСhangingLevel", whose first "С" is the Cyrillic capital Es (U+0421); the C++ name keeps
    // to Latin letters so that nobody has to type a look-alike.
    float m_delayChangingLevel = 0.0f;
    Engine::Ref<LevelEventHandler> m_eventHandler;

    Engine::Ref<ICameraManager> m_cameraManager;
    Engine::Ref<TutorialManager> m_tutorialManager;
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<LevelResultTracker> m_resultTracker;  // grades the level for its result screen
    Engine::Ref<FxManager> m_fxManager;
    Engine::Ref<Zarvo::Meta::Core::UIManager> m_uiManager;
    std::shared_ptr<Zarvo::CoreProxy::IAdsProxy> m_adsProxy;
    std::shared_ptr<Zarvo::Meta::GameCore::DataModel> m_gameManagerData;
    std::shared_ptr<Zarvo::Meta::GameCore::GameCoreConfig> m_gameConfig;
    // Sounds by name (the audio database's): the win's jingle, and whatever a mechanic plays.
    Zarvo::Meta::Audio::SoundPlayer m_sounds;

protected:
    // Clears the win, shows the task, starts the camera move to this sub-level's view and fires the
    // start list. With a forced view the camera is there at once, so the end-of-move list fires before
    // the start list.
    void OnLevelStarted();
    // The win. score <= 0 is a plain win (mechanics pass -1); a positive score is a money-sorting grade
    // that chooses the announcer caption. A sub-level is won at most once per start.
    void OnLevelCompleted(int score);

    // Completes the sub-level when Tab went down this frame, in every build. Overrides run this first.
    void Update() override;

private:
    void OnShowResult(int score);
    void OnNext();
    void InvokeLevelCompete();
    // Tells the flow of the win, then asks for an interstitial.
    void ReportWin();
    // The HUD when it is open.
    GamePanel* OpenGamePanel() const;
    // Shows the task on the HUD; false while the HUD is still loading (the first sub-level of a run
    // starts before its panel has arrived), in which case Update tries again.
    bool PutTaskOnHud();
    // Moves the camera to `view`; without a view the camera stays and `onArrived` runs at once.
    void MoveCameraTo(const CameraData* view, std::function<void()> onArrived);
    // The interstitial rule: only after the first level, and only where the sub-level allows one.
    static void RequestInterstitial(const Zarvo::Meta::GameCore::DataModel* progress, Zarvo::CoreProxy::IAdsProxy* ads,
                                    bool hasInterOnComplete);
    // A callback that runs `step` only while this object is alive.
    std::function<void()> Guarded(void (PuzzleLevelInfo::*step)());

    bool m_isCompleted = false;
    bool m_taskPending = false;
};

}  // namespace Game
