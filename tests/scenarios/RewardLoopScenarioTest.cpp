/*
 * Plays the shipped game from its menu to a level's payout and checks the coins, panels and
 * multiplier offers on the way. A test starts the game, presses play, waits for a sub-level,
 * reports its win or loss on the level hub, then presses a result screen button and reads the
 * wallet. The helpers hold fatal assertions, which leave only the helper itself, so the tests ask
 * HasFatalFailure before going on. The last test replaces the ads and analytics services with
 * recording ones that it shares with the game through shared pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/core_proxy/FakeAdsManagerProxy.h"
#include "app/GameServices.h"
#include "engine/di/Installer.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/prefs/IPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/LevelsConfig.h"
#include "game_flow/LosePanel.h"
#include "game_flow/MenuPanel.h"
#include "game_flow/RestartPanel.h"
#include "meta/model/coins/CoinsPanel.h"
#include "meta/model/user/User.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"
#include "result_screen/ResultPanel.h"
#include "result_screen/ResultScreenData.h"
#include "result_screen/widgets/MoneyProfitWidget.h"
#include "support/ShippedGameFixture.h"
#include "tests/boot/BootTestParts.h"

namespace Tests::RewardLoopScenario {
namespace {

namespace Core = Zarvo::Meta::Core;
using Core::UIPanels;
using Zarvo::Meta::ResultScreen::ResultPanel;
using Zarvo::Meta::ResultScreen::ResultScreenData;

// Rewarded videos that play to the end only when the test says so; every request is noted.
class ScriptedAds : public Zarvo::CoreProxy::FakeAdsManagerProxy {
public:
    // Answers inside the call, so a test can check the outcome right after the tap. A video that
    // fails calls onError alone; one that is watched calls onFinished, onFinishedSuccess and
    // onClosed in that order. The placement is noted in both cases, before the outcome is chosen.
    void TryShowRewardedVideo(Callback onClosed, Callback onFinished, Callback onFinishedSuccess, Callback onError,
                              const std::string& placement) override {
        placements.push_back(placement);
        if (!watchToTheEnd) {
            if (onError) onError();
            return;
        }
        if (onFinished) onFinished();
        if (onFinishedSuccess) onFinishedSuccess();
        if (onClosed) onClosed();
    }
    bool watchToTheEnd = false;
    std::vector<std::string> placements;
};

// Puts the test's own ads and analytics objects into the game's container. The test keeps pointers
// to the same two objects, so it can change the script and read the records while the game runs.
class ScriptedAdsInstaller : public Engine::Installer {
public:
    ScriptedAdsInstaller(std::shared_ptr<ScriptedAds> ads, std::shared_ptr<Tests::Boot::RecordingAnalytics> analytics)
        : m_ads(std::move(ads)), m_analytics(std::move(analytics)) {}
    void InstallBindings(Engine::DiContainer& container) override {
        // The existing binding has to go first, so that the interface resolves to the object bound
        // next and not to the one the game installed.
        container.Unbind<Zarvo::CoreProxy::IAdsProxy>();
        container.BindInstance<Zarvo::CoreProxy::IAdsProxy>(m_ads);
        container.Unbind<Zarvo::CoreProxy::IAnalyticsProxy>();
        container.BindInstance<Zarvo::CoreProxy::IAnalyticsProxy>(m_analytics);
    }

private:
    std::shared_ptr<ScriptedAds> m_ads;
    std::shared_ptr<Tests::Boot::RecordingAnalytics> m_analytics;
};

// The shipped game from its start menu through the end of a level: the result screen, its payout into
// the wallet and the HUD's counter, and the panels a failed sub-level opens.
class RewardLoopScenarioTest : public ShippedGameFixture {
protected:
    // Both flags are set before a test body runs, so they hold by the time the game is started:
    // with the menu the flow waits for a play button, and with the result screen a won level ends
    // there.
    RewardLoopScenarioTest() {
        showMenu = true;
        showResultScreen = true;
    }

    bool GameSceneReady() const override { return graph && loader && ui; }

    // Resolved from the current container at each call, not kept in a member, so the same helper
    // still works after RestartEngine has replaced the services.
    Game::ILevelResult& Hub() const { return *services->project().container().Resolve<Game::ILevelResult>(); }
    Core::User& Wallet() const { return *services->project().container().Resolve<Core::User>(); }
    // The expected payout comes from the game's own catalogue, so the tests hold no coin amounts
    // that a change to the shipped levels would break.
    int Reward(int index) const {
        const Game::LevelsConfig& catalogue = config->LevelsConfig();
        return catalogue.GetCoinReward(catalogue.GetLevelConfig(index));
    }
    // Reads the coins from the saved text instead of the live wallet, which shows that a payout
    // has reached the preferences. A missing record is read as an empty object and ends at -1,
    // which can't be mistaken for a stored balance of 0.
    double StoredCoins() const {
        const nlohmann::json wallet = nlohmann::json::parse(services->prefs().GetString(Core::User::kFullTypeName, "{}"));
        for (const nlohmann::json& item : wallet.value("Items", nlohmann::json::array())) {
            if (item.value("Id", "") == "Coins") return item.at("Value").get<double>();
        }
        return -1.0;
    }

    // An object without a CanvasGroup has nothing to fade and counts as faded in.
    static bool FadedIn(const Engine::GameObject& object) {
        const auto* group = object.GetComponent<Engine::CanvasGroup>();
        return !group || group->alpha() >= 1.0f;
    }

    // Taps the menu's play button once the menu is up.
    void PressPlay() {
        // The panel is asked for only while it is shown, and it must have faded in before the tap.
        // The state is checked in the same frame, so a menu seen during a change of state doesn't
        // count.
        ASSERT_TRUE(FramesUntil([&] {
            auto* menu = ui->IsShow(UIPanels::MenuPanel) ? ui->TryGetPanel<Game::MenuPanel>(UIPanels::MenuPanel) : nullptr;
            return State() == "Menu" && menu && FadedIn(menu->gameObject());
        })) << "state " << State() << "\n" << LogText();
        // Thirty more frames without a tap show that the menu stays until the button is pressed.
        Frames(30);
        EXPECT_EQ(State(), "Menu") << "the flow waits for the play button";
        Tap(ui->TryGetPanel<Game::MenuPanel>(UIPanels::MenuPanel)->gameObject().GetComponentInChildren<Engine::Button>()->gameObject());
    }

    // Reports the wins of the level's sub-levels on the hub as each comes up, like the sub-levels do.
    void WinLevel(int index) {
        // The number of wins comes from the catalogue. A level with two sub-levels needs two
        // reports, each sent only once its own sub-level is running; the last one brings the
        // result screen.
        const int subLevels = static_cast<int>(config->LevelsConfig().GetLevelConfig(index).SubLevels.size());
        for (int subLevel = 0; subLevel < subLevels; ++subLevel) {
            ASSERT_NE(RunToSubLevel(index, subLevel), nullptr) << LogText();
            Hub().OnLevelComplete();
        }
    }

    // The result screen's button that takes the coins (the offer's decline when one is made), once it
    // can be pressed.
    Engine::Button* ResultButton() {
        // Set again on each frame the lambda gets that far, so after a timeout it may still hold a
        // button that wasn't ready. That is why the return looks at `ready` as well.
        Engine::Button* found = nullptr;
        const bool ready = FramesUntil([&] {
            auto* panel = ui->IsShow(UIPanels::ResultPanel) ? ui->TryGetPanel<ResultPanel>(UIPanels::ResultPanel) : nullptr;
            auto* money = panel ? panel->m_moneyProfitPanel.Get() : nullptr;
            // The panel and the money widget inside it fade separately, and both must be done
            // before a button counts.
            if (!money || !FadedIn(panel->gameObject()) || !FadedIn(money->gameObject())) return false;
            // The multiplier block is active only when an offer is made, and that decides which of
            // the two buttons takes the plain reward.
            const bool offered = money->m_multiplierRectTransform->gameObject().activeSelf();
            found = offered ? money->m_multiplierNoButton.Get() : money->m_noMultiplierContinue.Get();
            return found && found->isActiveAndEnabled();
        }, 900);
        // A timeout is recorded here without stopping the test, so callers check the returned
        // pointer themselves.
        EXPECT_TRUE(ready) << "state " << State() << "\n" << LogText();
        return ready ? found : nullptr;
    }

    ResultPanel* Result() const { return ui->TryGetPanel<ResultPanel>(UIPanels::ResultPanel); }
};

TEST_F(RewardLoopScenarioTest, TheMenuStartsTheLevelAndItsResultPaysTheRewardOnce) {
    StartGame();
    if (HasFatalFailure()) return;
    PressPlay();
    if (HasFatalFailure()) return;
    WinLevel(0);
    if (HasFatalFailure()) return;

    Engine::Button* take = ResultButton();
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(State(), "LevelComplete");
    EXPECT_FALSE(ui->IsShow(UIPanels::CompletePanel)) << "the result screen ends the level, not the plain panel";
    EXPECT_EQ(Result()->OfferedMultiplier(), 1) << "the first level has no offer";
    EXPECT_EQ(Wallet().CoinsCount(), 0.0) << "nothing is paid before the player takes it";

    // Two taps in a row, as an impatient finger gives them: one payout.
    Tap(take->gameObject());
    // The second tap goes to the same button with no frame in between, so the wallet must show the
    // reward once and not twice.
    Tap(take->gameObject());
    const double reward = Reward(0);
    EXPECT_EQ(Wallet().CoinsCount(), reward);
    EXPECT_EQ(StoredCoins(), reward) << "saved at once";

    // Taking the coins also has to move the game on: after level index 0, index 1 starts by
    // itself.
    ASSERT_TRUE(FramesUntil([&] { return LevelIndex() == 1 && State() == "SubLevelStart"; })) << "state " << State();
    EXPECT_TRUE(FramesUntil([&] { return !ui->IsShow(UIPanels::ResultPanel); }, 120)) << "the result screen went";
    // The counter counts up as the coins land.
    auto* counter = ui->TryGetPanel<Core::CoinsPanel>(UIPanels::CoinsPanel);
    ASSERT_NE(counter, nullptr);
    // Both conditions must hold in the same frame: the shown number has reached the reward and no
    // coin is still on its way to add to it.
    EXPECT_TRUE(FramesUntil([&] { return counter->ShowedCoins().Value() == reward && counter->CoinsInFlight() == 0; }, 300));
    EXPECT_EQ(Wallet().CoinsCount(), reward) << "still paid once";
}

// The second level offers a multiplier; declining takes the plain reward and moves the next offer on,
// and that survives a restart of the program.
TEST_F(RewardLoopScenarioTest, DecliningAnOfferPaysThePlainRewardAndIsRemembered) {
    StartGameAt(1);
    if (HasFatalFailure()) return;
    PressPlay();
    if (HasFatalFailure()) return;
    WinLevel(1);
    if (HasFatalFailure()) return;

    Engine::Button* decline = ResultButton();
    ASSERT_NE(decline, nullptr);
    EXPECT_GT(Result()->OfferedMultiplier(), 1);
    Tap(decline->gameObject());
    // The plain reward, although a multiplier above 1 was on offer.
    EXPECT_EQ(Wallet().CoinsCount(), Reward(1));
    const auto tries = services->project().container().Resolve<ResultScreenData>();
    EXPECT_EQ(tries->ProfitMultiplierTryIndex(), 1);

    RestartEngine();
    StartGame();
    if (HasFatalFailure()) return;
    // Resolved again because `tries` came from the container before the restart. Only the new
    // object can show that the index was read back from the saved data.
    EXPECT_EQ(services->project().container().Resolve<ResultScreenData>()->ProfitMultiplierTryIndex(), 1);
    EXPECT_EQ(Wallet().CoinsCount(), Reward(1));
}

TEST_F(RewardLoopScenarioTest, AFailOffersARestartThenTheLosePanelAndTheReplayEarnsFewerStars) {
    StartGame();
    if (HasFatalFailure()) return;
    PressPlay();
    if (HasFatalFailure()) return;
    // One sub-level is started and reported as failed, so WinLevel, which reports wins only, can't
    // be used.
    ASSERT_NE(RunToSubLevel(0, 0), nullptr);
    Hub().OnLevelFail();

    ASSERT_TRUE(FramesUntil([&] { return ui->IsShow(UIPanels::RestartPanel); })) << "state " << State();
    EXPECT_EQ(State(), "LevelFail");
    auto* offer = ui->TryGetPanel<Game::RestartPanel>(UIPanels::RestartPanel);
    ASSERT_NE(offer, nullptr);
    EXPECT_GT(offer->CurrentTime(), 0.0f);

    // The offer runs out: the lose panel replaces it.
    ASSERT_TRUE(FramesUntil([&] { return ui->IsShow(UIPanels::LosePanel) && !ui->IsShow(UIPanels::RestartPanel); }, 60 * 8))
        << "state " << State();
    EXPECT_EQ(State(), "LevelFail");
    ui->TryGetPanel<Game::LosePanel>(UIPanels::LosePanel)->OnRestartLevel();

    // The restart goes back to the first sub-level, so both sub-levels of level 0 have to be won
    // again before the result screen comes.
    ASSERT_NE(RunToSubLevel(0, 0), nullptr);
    EXPECT_TRUE(FramesUntil([&] { return !ui->IsShow(UIPanels::LosePanel); }, 120)) << "the lose panel went";
    Hub().OnLevelComplete();
    ASSERT_NE(RunToSubLevel(0, 1), nullptr);
    Hub().OnLevelComplete();
    ASSERT_NE(ResultButton(), nullptr);
    // The star count is read from the log, so the searched text must match the logged text letter
    // for letter.
    EXPECT_NE(LogText().find("AtarsCount=2"), std::string::npos) << "one failed attempt: two stars\n" << LogText();
}

// Declined offers move along the level's multipliers; a video that fails pays nothing and leaves the
// offer up; one watched to the end pays the multiplied reward, starts the offers over and is reported
// once.
TEST_F(RewardLoopScenarioTest, ARunOfOffersDeclinedThenAcceptedWithAVideo) {
    auto ads = std::make_shared<ScriptedAds>();
    auto analytics = std::make_shared<Tests::Boot::RecordingAnalytics>();
    Game::BootSettings settings;
    // Counts from one: 2 starts the game at level index 1, the first one won below.
    settings.startLevel = 2;
    // The installer has to be added while the services are being set up, so this test starts them
    // itself and then waits for the scene, where the others call StartGame.
    StartServices(settings, ODDJOBS_CONTENT_DIR, [&](Game::GameServices& game) {
        game.AddInstaller(std::make_shared<ScriptedAdsInstaller>(ads, analytics));
    });
    if (HasFatalFailure()) return;
    WaitForGameScene();
    if (HasFatalFailure()) return;
    PressPlay();
    if (HasFatalFailure()) return;
    const auto tries = services->project().container().Resolve<ResultScreenData>();
    // Counts the reports of an accepted offer and checks the parameters and type of each one it
    // finds. It goes through the whole record at each call, so the later checks also notice a
    // repeated report.
    const auto offerAccepts = [&] {
        int count = 0;
        for (const auto& sent : analytics->sent) {
            if (sent.name == "offer-accept_popup") {
                ++count;
                EXPECT_TRUE(sent.hadParameters);
                EXPECT_EQ(sent.type, Zarvo::CoreProxy::AnalyticsType::Default);
            }
        }
        return count;
    };
    // The expected balance over the whole run. Each wallet check compares the total, so a wrong
    // payout at an earlier level shows up too.
    double paid = 0.0;

    // Level index 1 offers x3 first; declined.
    WinLevel(1);
    if (HasFatalFailure()) return;
    Engine::Button* decline = ResultButton();
    ASSERT_NE(decline, nullptr);
    EXPECT_EQ(Result()->OfferedMultiplier(), 3);
    Tap(decline->gameObject());
    paid += Reward(1);
    EXPECT_EQ(tries->ProfitMultiplierTryIndex(), 1);

    // Index 2 is inside the listed range without an entry: a plain continue.
    WinLevel(2);
    if (HasFatalFailure()) return;
    Engine::Button* plain = ResultButton();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Result()->OfferedMultiplier(), 1);
    Tap(plain->gameObject());
    paid += Reward(2);
    EXPECT_EQ(tries->ProfitMultiplierTryIndex(), 1) << "no offer, no change";

    // Index 3's entry has one multiplier, offered whatever the try.
    WinLevel(3);
    if (HasFatalFailure()) return;
    // Used here only to wait until the screen can be pressed; the button it returns is the
    // decline, and this level takes the offer instead.
    ASSERT_NE(ResultButton(), nullptr);
    EXPECT_EQ(Result()->OfferedMultiplier(), 2);
    Engine::Button* claim = Result()->m_moneyProfitPanel->m_multiplierYesButton.Get();
    ASSERT_NE(claim, nullptr);
    // With watchToTheEnd still false the video fails at once, so the offer stays and the same
    // button can be tapped again below.
    Tap(claim->gameObject());
    EXPECT_EQ(ads->placements, std::vector<std::string>{"customized_item"});
    EXPECT_TRUE(ui->IsShow(UIPanels::ResultPanel)) << "a video that did not finish changes nothing";
    EXPECT_EQ(Wallet().CoinsCount(), paid);
    EXPECT_EQ(offerAccepts(), 0);

    ads->watchToTheEnd = true;
    Tap(claim->gameObject());
    // Adds twice the reward of level 3, so the total is Reward(1) + Reward(2) + 2 * Reward(3).
    paid += 2.0 * Reward(3);
    EXPECT_EQ(Wallet().CoinsCount(), paid);
    EXPECT_EQ(StoredCoins(), paid);
    // Accepting starts the offers over: the index was 1 since the decline at level 1 and is now 0.
    EXPECT_EQ(tries->ProfitMultiplierTryIndex(), 0);
    EXPECT_EQ(offerAccepts(), 1);
    ASSERT_TRUE(FramesUntil([&] { return LevelIndex() == 4 && State() == "SubLevelStart"; })) << "state " << State();
    // Asked again once the next level has started, in case leaving the result screen sends the
    // report a second time.
    EXPECT_EQ(offerAccepts(), 1);
}

}  // namespace
}  // namespace Tests::RewardLoopScenario
