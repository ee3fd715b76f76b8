/*
 * Drives a loading screen through opening, progress, timeout and closing, and reads the results
 * back from its widgets. The fixture builds the screen and its child widgets once per test and
 * fills the controller's fields directly, so a test only has to call Initialize before using it.
 * Progress is then checked frame by frame against a recurrence worked out in the test, and the
 * retry message is checked through simulated button clicks.
 */
#include <gtest/gtest.h>

#include <string>

#include "boot/LoadingScreenController.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace Tests::Boot {
namespace {

class LoadingScreenControllerTest : public EngineFixture {
protected:
    LoadingScreenControllerTest() {
        Engine::GameObject& root = Create("LoadingScreen");
        // The root starts inactive, so the activeSelf check after the first Initialize proves that
        // Initialize turned it on.
        root.SetActive(false);
        screen = &root.AddComponent<Game::LoadingScreenController>();
        screen->m_progressBar = &Child("Bar", root).AddComponent<Engine::Slider>();
        screen->m_percent = &Child("Percent", root).AddComponent<Engine::Text>();
        screen->m_gameIcon = &Child("Icon", root).AddComponent<Engine::Image>();
        screen->m_androidIcon = "android-icon";
        screen->m_iosIcon = "ios-icon";
    }
    Engine::GameObject& Child(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& child = Create(name, &parent);
        child.AddComponent<Engine::RectTransform>();
        return child;
    }
    std::string Label() const { return screen->m_percent->text(); }
    float Bar() const { return screen->m_progressBar->value(); }

    Game::LoadingScreenController* screen = nullptr;
};

TEST_F(LoadingScreenControllerTest, OpensAtZeroWithTheIconAndThePercentageOnlyWhenAsked) {
    // The second pass reopens the same screen after DeInitialize, so it also checks that closing
    // leaves it reusable. With percentages off the label object is hidden, yet its text is still
    // set to "0%".
    for (const bool percents : {true, false}) {
        screen->m_usePercents = percents;
        screen->Initialize();
        EXPECT_TRUE(screen->gameObject().activeSelf());
        EXPECT_EQ(screen->m_percent->gameObject().activeSelf(), percents);
        EXPECT_EQ(Label(), "0%");
        EXPECT_FLOAT_EQ(Bar(), 0.0f);
        EXPECT_EQ(screen->m_gameIcon->sprite(), "android-icon");
        EXPECT_FLOAT_EQ(screen->Progress(), 1.0f);
        screen->DeInitialize();
        EXPECT_FALSE(screen->gameObject().activeSelf());
    }
}

TEST_F(LoadingScreenControllerTest, GlidesTowardsTheMilestoneWithoutReachingItAndEndsAt100) {
    screen->Initialize();
    screen->ChangeProgress(0.45f);
    // The shown value starts from the milestone before the newest one: 0 after the first call,
    // then 0.45 once 0.75 is announced.
    EXPECT_FLOAT_EQ(screen->PercentValue(), 0.0f);
    screen->ChangeProgress(0.75f);
    EXPECT_FLOAT_EQ(screen->PercentValue(), 0.45f) << "jumps to the previous milestone";
    float value = 0.45f;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const float t = Engine::Time::deltaTime() * screen->m_speed;
        // Each frame closes the fraction t of the remaining gap. With t = 0.1 the value goes 0.45,
        // 0.48, 0.507, so it nears 0.75 by ever smaller steps.
        value += (0.75f - value) * t;
        ASSERT_NEAR(screen->PercentValue(), value, 1e-5f);
    }
    EXPECT_LT(screen->PercentValue(), 0.75f);
    // The cast truncates, so 0.7499 reads "74%" and not "75%".
    EXPECT_EQ(Label(), std::to_string(static_cast<int>(screen->PercentValue() * 100.0f)) + "%");
    EXPECT_FLOAT_EQ(Bar(), screen->PercentValue());

    screen->EndProgress();
    EXPECT_EQ(Label(), "100%");
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    Frames(5);
    EXPECT_EQ(Label(), "100%") << "the display routine has stopped";
}

TEST_F(LoadingScreenControllerTest, TheRetryMessageCallsBackOnceAndHides) {
    Engine::GameObject& panel = Child("Timeout", screen->gameObject());
    screen->m_timeoutPanel = &panel;
    screen->m_timeoutText = &Child("Message", panel).AddComponent<Engine::Text>();
    screen->m_retryButton = &Child("Retry", panel).AddComponent<Engine::Button>();
    screen->Initialize();
    EXPECT_FALSE(screen->IsTimeoutShown());
    int retries = 0;
    screen->ShowTimeout("Slow today.", [&retries] { ++retries; });
    EXPECT_TRUE(screen->IsTimeoutShown());
    EXPECT_EQ(screen->m_timeoutText->text(), "Slow today.");
    screen->m_retryButton->onClick().Invoke();
    // The second click must leave the counter at 1, because the first one used up the callback.
    screen->m_retryButton->onClick().Invoke();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(screen->IsTimeoutShown());
}

}  // namespace
}  // namespace Tests::Boot
