/*
 * Checks the on-screen parts of a sub-level: caption choice by score, the timed announcement, the
 * task banner, the continue button, particle effects and safe-area anchors. The caption tests work
 * on a bare config, while the others use the shared fixture and advance time with Frames, where 60
 * frames make one second. Changes that are followed per frame show only after a frame has run, so
 * those tests step once before they look. The last test changes the global screen state and puts
 * it back at its end.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/PointerEventData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Text.h"
#include "level_play/AnnouncerConfig.h"
#include "level_play/CanvasSafeArea.h"
#include "level_play/CompletePanel.h"
#include "tests/level_play/SubLevelFixture.h"

namespace LevelPlayTests {

namespace {

using Strings = std::vector<std::string>;

Game::AnnouncerData Caption(const std::string& text) { return {text, Engine::Color::white}; }

TEST(AnnouncerConfigTest, MoneySortScoresFallInTheirBands) {
    Game::AnnouncerConfig config;
    config.MoneySortAnnouncer = {Caption("none"), Caption("1-4"), Caption("5-9"), Caption("10+")};
    // Both edges of each band are tried. Scores of 0 or less use entry 0, 1 to 4 entry 1, 5 to 9
    // entry 2, and 10 or more entry 3.
    const std::vector<std::pair<int, std::string>> cases = {{-5, "none"}, {0, "none"}, {1, "1-4"}, {4, "1-4"},
                                                            {5, "5-9"},   {9, "5-9"},  {10, "10+"}, {100, "10+"}};
    for (const auto& [score, band] : cases) EXPECT_EQ(config.GetMoneySortAnnouncer(score).text, band) << score;
}

TEST(AnnouncerConfigTest, TooShortListsAreErrorsThatNameTheAsset) {
    Game::AnnouncerConfig config;
    config.SetName("Announcers");
    config.MoneySortAnnouncer = {Caption("none"), Caption("1-4"), Caption("5-9")};
    // Score 10 needs entry 3 of a list with three entries. The exception is caught by hand because
    // its message must name the asset.
    try {
        config.GetMoneySortAnnouncer(10);
        FAIL() << "three bands are not enough";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'Announcers'"), std::string::npos) << e.what();
    }
    // These two lists were left empty, so there is no caption to draw and the call throws.
    EXPECT_THROW(config.GetGoodAnnouncer(), std::out_of_range);
    EXPECT_THROW(config.GetBadAnnouncer(), std::out_of_range);
}

TEST(AnnouncerConfigTest, RandomCaptionsComeFromTheWholeList) {
    Game::AnnouncerConfig config;
    config.GoodAnnouncer = {Caption("a"), Caption("b"), Caption("c")};
    std::set<std::string> seen;
    // With even draws, the chance that 200 of them miss one given caption is (2/3)^200,
    // practically zero, so the test does not fail by chance.
    for (int i = 0; i < 200; ++i) seen.insert(config.GetGoodAnnouncer().text);
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

class HudTest : public SubLevelFixture {
protected:
    // The announcement is animated by scaling its label, so the x scale stands for how far it has
    // grown.
    float ResultScale() const { return Hud().m_resultText->transform().localScale().x; }
};

TEST_F(HudTest, AnAnnouncementGrowsStaysAndShrinksThenCallsBack) {
    Game::GamePanel& hud = Hud();
    hud.ShowTaskText("Sort the money");
    EXPECT_EQ(hud.m_taskText->text(), "Sort the money");
    int done = 0;
    const Engine::Color gold(1.0f, 0.8f, 0.1f, 1.0f);
    // Starting an announcement takes effect before any frame runs: the task text is emptied,
    // caption and colour are set, and the scale starts at 0.
    hud.ShowResultText({"Splendid", gold}, [&] { ++done; });
    EXPECT_EQ(hud.m_taskText->text(), "");
    EXPECT_EQ(hud.m_resultText->text(), "Splendid");
    EXPECT_EQ(hud.m_resultText->color(), gold);
    EXPECT_EQ(ResultScale(), 0.0f);

    // The checks fall at frames 15, 45 and 75 of about 90: growing at 0.25 s, full size at 0.75 s,
    // shrinking at 1.25 s.
    Frames(15);
    EXPECT_GT(ResultScale(), 0.0f);
    EXPECT_LT(ResultScale(), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(ResultScale(), 1.0f) << "full size through m_resultDuration";
    Frames(30);
    EXPECT_LT(ResultScale(), 1.0f);
    EXPECT_EQ(done, 0);
    // 75 frames have passed, so about 15 remain until 90 frames, or 1.5 s. Two frames of slack
    // allow for rounding in the summed frame times.
    EXPECT_NEAR(FramesTaken([&] { return done > 0; }), 15, 2) << "1.5 s in all";
    EXPECT_EQ(ResultScale(), 0.0f);
    // A further second passes to show that the callback does not fire again.
    Frames(60);
    EXPECT_EQ(done, 1);
}

TEST_F(HudTest, TheTaskBannerShowsOnlyWhileThereIsATaskToRead) {
    Game::GamePanel& hud = Hud();
    Engine::GameObject& banner = scene->CreateGameObject("TaskBanner");
    // The banner is optional on the panel, so this test supplies one. Its visibility follows the
    // label's text, whoever wrote it, and is looked at one frame after each change.
    hud.m_taskBanner = &banner;
    hud.ShowTaskText("Mop the floor");
    Frames(1);
    EXPECT_TRUE(banner.activeSelf());

    hud.ShowGoodResultText({});
    Frames(1);
    EXPECT_FALSE(banner.activeSelf()) << "the announcement clears the task: no empty bubble";

    hud.m_taskText->SetText("Wipe the table");  // sub-levels write the label directly too
    Frames(1);
    EXPECT_TRUE(banner.activeSelf());
}

TEST_F(HudTest, OverlappingAnnouncementsBothCallBackAndEntriesWithoutCallbackAreFine) {
    Game::GamePanel& hud = Hud();
    int first = 0;
    int second = 0;
    hud.ShowGoodResultText([&] { ++first; });
    Frames(30);
    // Two more announcements start while the first is halfway through. The last caption takes over
    // the label, but the earlier callbacks must still arrive or whoever waits for them would hang.
    hud.ShowMoneySortText(7, [&] { ++second; });
    hud.ShowBadResultText({});
    EXPECT_EQ(hud.m_resultText->text(), "Oops");
    // Two seconds outlast the 1.5 s of each announcement, including those started late.
    Frames(120);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(HudTest, TheContinueButtonReportsOncePerShowing) {
    Engine::GameObject& object = Create("Complete");
    // The object is inactive while the panel is added, wired and injected, so its first showing
    // finds the button and its dependencies in place.
    object.SetActive(false);
    auto& button = Create("Continue", &object).AddComponent<Engine::Button>();
    auto& panel = object.AddComponent<Game::CompletePanel>();
    panel.m_continueButton = &button;
    project->container().Inject(panel);
    int continues = 0;
    hub->OnStateCompleteEvent().Add([&] { ++continues; });
    Engine::PointerEventData click;

    object.SetActive(true);
    button.OnPointerClick(click);
    button.OnPointerClick(click);
    EXPECT_EQ(continues, 1) << "a double tap continues once";
    EXPECT_TRUE(panel.m_isContinueClicked);

    // Hiding and showing again is what resets the clicked state; without it the button would stay
    // dead after its first use.
    object.SetActive(false);
    object.SetActive(true);
    button.OnPointerClick(click);
    EXPECT_EQ(continues, 2) << "the next showing reacts again";

    // Two showings in a row, the first without a click, and then one click that must add exactly
    // one.
    object.SetActive(false);
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    button.OnPointerClick(click);
    EXPECT_EQ(continues, 3) << "showings without a click do not pile up handlers";
}

TEST_F(HudTest, EffectsPlayFromTheirStart) {
    Engine::ParticleSystem& confetti = *fx->m_confettiParticles;
    // A duration of 2 s keeps the effect running at the check after 30 frames, or 0.5 s.
    confetti.SetDuration(2.0f);
    fx->ShowConfetti();
    EXPECT_TRUE(confetti.isPlaying());
    Frames(30);
    EXPECT_GT(confetti.time(), 0.4f);
    fx->ShowConfetti();
    EXPECT_EQ(confetti.time(), 0.0f) << "played again from its start";
    fx->ShowPositive();  // not authored here: nothing to play, nothing to fail
    fx->ShowNegative();
}

TEST_F(HudTest, TheSafeAreaAnchorsFollowTheScreensSafeAreaWhenItChanges) {
    // The screen is set up before the component is added, because the anchors are fitted at
    // creation. They are the safe area divided by the screen size: 100 / 2000 = 0.05 at the bottom
    // and (100 + 1800) / 2000 = 0.95 at the top.
    Engine::Screen::SetSize(1000, 2000);
    Engine::Screen::SetSafeArea(Engine::Rect(0.0f, 100.0f, 1000.0f, 1800.0f));
    Engine::GameObject& object = Create("Safe");
    auto& rect = object.AddComponent<Engine::RectTransform>();
    auto& safe = object.AddComponent<Game::CanvasSafeArea>();
    EXPECT_EQ(rect.anchorMin(), Engine::Vector2(0.0f, 0.05f)) << "fitted when created";
    EXPECT_EQ(rect.anchorMax(), Engine::Vector2(1.0f, 0.95f));

    // Anchors that no fitting would produce act as a marker: if they survive a frame, the
    // component did not fit again.
    rect.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    Frames(1);
    EXPECT_EQ(rect.anchorMin(), Engine::Vector2(0.2f, 0.2f)) << "an unchanged safe area leaves the rectangle alone";

    // Turned to landscape, the margins move to the x axis: 100 / 2000 = 0.05 and 1900 / 2000 =
    // 0.95, with the full height in use.
    Engine::Screen::SetSize(2000, 1000);
    Engine::Screen::SetSafeArea(Engine::Rect(100.0f, 0.0f, 1800.0f, 1000.0f));
    Frames(1);
    EXPECT_EQ(rect.anchorMin(), Engine::Vector2(0.05f, 0.0f));
    EXPECT_EQ(rect.anchorMax(), Engine::Vector2(0.95f, 1.0f));
    EXPECT_EQ(safe.LastSafeArea().x, 100.0f);
    // Screen size and safe area are static state, so they are reset to keep later tests from
    // inheriting them.
    Engine::Screen::ResetSafeArea();
    Engine::Screen::ResetSize();
}

}  // namespace
}  // namespace LevelPlayTests
