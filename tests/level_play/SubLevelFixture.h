#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/core_proxy/IAdsProxy.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"
#include "game_flow/DataModel.h"
#include "game_flow/StateManagerProxy.h"
#include "level_play/CameraData.h"
#include "level_play/CameraManager.h"
#include "level_play/FxManager.h"
#include "level_play/GamePanel.h"
#include "level_play/PuzzleLevelInfo.h"
#include "tests/meta/ui/UiFixture.h"

namespace LevelPlayTests {

// Counts interstitial requests; serves nothing else.
class RecordingAds : public Zarvo::CoreProxy::IAdsProxy {
public:
    Engine::Event<bool>& EventOnRewardedVideoAvailabilityChanged() override { return m_availability; }
    Engine::Event<>& EventOnRewardedVideoAdShowFailed() override { return m_none; }
    Engine::Event<>& EventOnRewardedVideoAdEndedEvent() override { return m_none; }
    Engine::Event<>& EventOnRewardedVideoAdStartedEvent() override { return m_none; }
    bool IsRewardedVideoAvailable() const override { return false; }
    bool IsInterstitialAvailable() const override { return false; }
    void TryShowRewardedVideo(Callback, Callback, Callback, Callback, const std::string&) override {}
    bool ShowInterstitial(const std::string& placement) override {
        placements.push_back(placement);
        return false;
    }
    void DisplayBanner() override {}
    void HideBanner() override {}

    std::vector<std::string> placements;

private:
    Engine::Event<bool> m_availability;
    Engine::Event<> m_none;
};

// A target for editor-wired events: each call writes "<object>.<method>" to the fixture's journal.
class Probe : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Probe>& builder);
    static std::vector<std::string>* Journal;

    void Hit() { Note("Hit"); }
    void Mark(const std::string& tag) { Note(tag); }

private:
    void Note(const std::string& what);
};

// A sub-level that lets the test win it as a mechanic would.
class TestLevel : public Game::PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<TestLevel>& builder);

    void Win(int score) { OnLevelCompleted(score); }
    bool HasInterOnComplete() const override { return hasInter; }

    bool hasInter = true;
};

// The scene services a sub-level is injected with: the game camera and its manager, the effects, the
// UI manager with the HUD open, the flow hub, a recording ads proxy and the level progress.
class SubLevelFixture : public Tests::UiFixture {
protected:
    static constexpr const char* kAnnouncerGuid = "f0000000000000000000000000000001";

    void SetUp() override;
    void TearDown() override;

    // The panels and captions the fixture runs on: a bare HUD with three captions by default.
    virtual void WriteContent(std::vector<std::string>& indexLines);
    // Screen-space centre of a UI element, for scripted taps.
    static Engine::Vector2 ScreenCentre(const Engine::GameObject& element);
    // A press and release at the centre of the element, delivered over the next frames.
    void Tap(const Engine::GameObject& element);

    // Editor events that call Probe::Mark(tag) on the probe object.
    Engine::EditorEvent Calls(const std::string& tag);
    std::shared_ptr<Game::CameraData> View(Engine::Vector3 position, bool force);

    // A fresh sub-level object of type L, injected from the fixture's container; not initialised.
    template <class L>
    L& MakeLevel(const std::string& name = "Level") {
        Engine::GameObject& object = Create(name);
        L& level = object.AddComponent<L>();
        project->container().InjectGameObject(object);
        return level;
    }

    Game::GamePanel& Hud() const { return *manager->TryGetPanel<Game::GamePanel>(); }
    // Frames until `done` holds or `limit` frames have passed; how many it took.
    int FramesTaken(const std::function<bool()>& done, int limit = 600);

    Engine::Camera* camera = nullptr;
    Game::CameraManager* cameraManager = nullptr;
    Game::FxManager* fx = nullptr;
    Engine::GameObject* probe = nullptr;
    std::shared_ptr<Game::StateManagerProxy> hub;
    std::shared_ptr<RecordingAds> ads;
    std::shared_ptr<Zarvo::Meta::GameCore::DataModel> progress;
    int wins = 0;
};

}  // namespace LevelPlayTests
