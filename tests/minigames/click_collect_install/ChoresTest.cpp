#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshMaterial.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game_flow/DataModel.h"
#include "level_play/IInputManager.h"
#include "minigames/click_collect_install/ClickItem.h"
#include "minigames/click_collect_install/ClickableLevel.h"
#include "minigames/click_collect_install/CollectedItem.h"
#include "minigames/click_collect_install/InstallationObjectTarget.h"
#include "minigames/click_collect_install/OnScreenKeyboard.h"
#include "minigames/click_collect_install/StringInputTask.h"
#include "support/EngineFixture.h"
#include "tests/level_play/SubLevelFixture.h"
#include "tests/minigames/interactables/EventCounter.h"

namespace ChoresTests {
namespace {

using Engine::Vector3;

// The collider callbacks as the input system delivers them.
class TappedItem : public Game::ClickItem {
public:
    void Press() { OnMouseDown(); }
};
class TappedCollectable : public Game::CollectedItem {
public:
    void Press() { OnMouseDown(); }
};

class ChoresTest : public Tests::EngineFixture {
protected:
    void Seconds(float seconds) {
        float passed = 0.0f;
        while (passed < seconds) {
            Frames(1);
            passed += app->clock().deltaTime();
        }
    }
    InteractablesTests::EventCounter& Counter(const std::string& name) {
        return Create(name).AddComponent<InteractablesTests::EventCounter>();
    }
};

TEST_F(ChoresTest, AClickItemRunsOneStepPerTapAndIsCompleteAfterTheLast) {
    auto& first = Counter("First");
    auto& second = Counter("Second");
    auto& third = Counter("Third");
    auto& item = Create("Gift").AddComponent<TappedItem>();
    item.m_editorEvents = {first.Event(), second.Event(), third.Event()};
    int completed = 0;
    item.EventCompleteAllSteps().Add([&] { ++completed; });

    item.Press();
    item.Press();
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(third.count, 0);
    EXPECT_FALSE(item.IsComplete());
    EXPECT_EQ(completed, 0);
    item.Press();
    EXPECT_EQ(third.count, 1);
    EXPECT_TRUE(item.IsComplete()) << "three steps need three taps";
    EXPECT_EQ(completed, 1);
    item.Press();
    EXPECT_EQ(first.count + second.count + third.count, 3) << "a fourth tap does nothing";
    EXPECT_EQ(completed, 1);

    auto& bare = Create("Bare").AddComponent<TappedItem>();
    bare.Press();
    EXPECT_TRUE(bare.IsComplete()) << "an item without steps completes on its first tap";
}

TEST_F(ChoresTest, AHoppingItemIsCollectedWhenItLandsAndATapDuringThePunchRestartsIt) {
    Engine::GameObject& place = Create("Basket");
    place.transform().SetPosition({2, 0, 1});
    place.transform().SetEulerAngles({0, 90, 0});
    auto& apple = Create("Apple").AddComponent<TappedCollectable>();
    apple.m_targetTransform = &place.transform();
    apple.m_EnableChangeParent = true;
    apple.m_endScale = 0.5f;
    int collected = 0;
    apple.OnCollected().Add([&] { ++collected; });
    auto& landed = Counter("Landed");
    apple.m_collectedEvent = landed.Event();

    apple.Press();
    Seconds(0.3f);
    apple.Press();  // during the punch
    Seconds(0.45f);
    EXPECT_EQ(collected, 0) << "the second tap started the punch again";
    EXPECT_NEAR(apple.transform().localScale().x, 1.0f, 0.05f) << "taps in a row leave no growth behind";
    EXPECT_FALSE(apple.IsCollected());
    Seconds(0.65f);
    EXPECT_TRUE(apple.IsCollected());
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(landed.count, 1) << "the wired calls run as it lands";
    EXPECT_EQ(apple.transform().parent(), &place.transform());
    EXPECT_LT(Engine::Distance(apple.transform().position(), place.transform().position()), 1e-3f);
    EXPECT_NEAR(apple.transform().localScale().x, 0.5f, 1e-3f);
    apple.Press();
    Seconds(1.0f);
    EXPECT_EQ(collected, 1) << "collected once";
    EXPECT_EQ(landed.count, 1);

    auto& leaf = Create("Leaf").AddComponent<TappedCollectable>();
    leaf.m_typeActivity = Game::CollectedItem::TypeActivity::Hide;
    leaf.Press();
    EXPECT_TRUE(leaf.IsCollected());
    EXPECT_FALSE(leaf.gameObject().activeSelf()) << "a hiding item goes at once";
    auto& coin = Create("Coin").AddComponent<TappedCollectable>();
    coin.m_typeActivity = Game::CollectedItem::TypeActivity::None;
    coin.Press();
    EXPECT_TRUE(coin.IsCollected());
    EXPECT_TRUE(coin.gameObject().activeSelf());
}

TEST_F(ChoresTest, AGhostIsHiddenUntilShownAndTintsAllItsRenderersThroughOneMaterial) {
    Engine::GameObject& ghostObject = Create("Ghost");
    ghostObject.SetActive(false);
    auto& trigger = ghostObject.AddComponent<Engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    std::vector<Engine::MeshRenderer*> renderers;
    for (const char* name : {"Frame", "Glass"}) {
        Engine::GameObject& piece = Create(name, &ghostObject);
        renderers.push_back(&piece.AddComponent<Engine::MeshRenderer>());
        piece.AddComponent<Engine::MeshMaterial>();
    }
    auto& ghost = ghostObject.AddComponent<Game::InstallationObjectTarget>();
    ghost.m_meshRenderers = {renderers[0], renderers[1]};
    ghostObject.SetActive(true);
    Frames(1);

    EXPECT_FALSE(ghost.IsShown());
    EXPECT_FALSE(trigger.enabled()) << "no part can touch a hidden ghost";
    for (const auto* r : renderers) EXPECT_FALSE(r->enabled());
    ASSERT_NE(ghost.material(), nullptr);
    EXPECT_EQ(renderers[1]->sharedMaterial(), ghost.material()) << "one material for the whole ghost";
    EXPECT_EQ(ghost.material()->GetColor("_Color"), ghost.m_defaultColor);

    ghost.ShowTarget();
    EXPECT_TRUE(trigger.enabled());
    for (const auto* r : renderers) EXPECT_TRUE(r->enabled());
    ghost.SetColor();
    EXPECT_EQ(ghost.material()->GetColor("_Color"), ghost.m_activeColor);
    EXPECT_EQ(ghost.material()->GetColor("_ColorBack"), ghost.m_activeColor);
    ghost.ResetColor();
    EXPECT_EQ(ghost.material()->GetColor("_ColorBack"), ghost.m_defaultColor);
    ghost.HideTarget();
    EXPECT_FALSE(ghost.IsShown());
}

TEST_F(ChoresTest, AWordIsJudgedOnceItIsLongEnoughAndOnlyAnExactMatchCompletes) {
    Engine::GameObject& fieldObject = Create("Field");
    fieldObject.AddComponent<Engine::RectTransform>();
    auto& field = fieldObject.AddComponent<Engine::InputField>();
    auto& done = Counter("Done");
    auto& wrong = Counter("Wrong");
    Engine::GameObject& taskObject = Create("Task");
    taskObject.SetActive(false);
    auto& task = taskObject.AddComponent<Game::StringInputTask>();
    task.m_targetString = "cab";
    task.m_inputField = &field;
    task.m_comleteEvent = done.Event();
    task.m_negativeEvent = wrong.Event();
    taskObject.SetActive(true);
    auto& keys = Create("Keys").AddComponent<Game::OnScreenKeyboard>();
    keys.m_inputField = &field;

    keys.Type("c");
    keys.Type("a");
    EXPECT_EQ(wrong.count, 0) << "no verdict before the word is long enough";
    keys.Type("t");
    EXPECT_EQ(field.text(), "cat");
    EXPECT_EQ(wrong.count, 1) << "wrong at the third character";
    keys.Backspace();
    EXPECT_EQ(field.text(), "ca");
    EXPECT_EQ(wrong.count, 1);
    keys.Type("b");
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(task.IsComplete());
    keys.Backspace();
    keys.Type("x");
    EXPECT_EQ(done.count + wrong.count, 2) << "a complete task judges nothing more";

    EXPECT_EQ(Game::StringInputTask::Utf16Length("ab\xC3\xA9"), 3u);
    EXPECT_EQ(Game::StringInputTask::Utf16Length("\xF0\x9F\x8E\x82"), 2u) << "beyond the basic plane counts twice";

    // Keys respect the field's limit, and a backspace on nothing is nothing.
    Engine::GameObject& shortObject = Create("Short");
    shortObject.AddComponent<Engine::RectTransform>();
    auto& shortField = shortObject.AddComponent<Engine::InputField>();
    shortField.SetCharacterLimit(2);
    auto& shortKeys = Create("ShortKeys").AddComponent<Game::OnScreenKeyboard>();
    shortKeys.m_inputField = &shortField;
    auto& clicks = Counter("Clicks");
    shortKeys.m_onKey = clicks.Event();
    shortKeys.Backspace();
    for (const char* k : {"O", "K", "!"}) shortKeys.Type(k);
    EXPECT_EQ(shortField.text(), "OK");
    EXPECT_EQ(clicks.count, 2) << "only keys that changed the text click";
}

// A finger as the level sees it, without a screen.
class FakeInput : public Engine::Component, public Game::IInputManager {
public:
    Engine::Event<Engine::Vector2>& EventInputDown() override { return down; }
    Engine::Event<Engine::Vector2>& EventInput() override { return move; }
    Engine::Event<Engine::Vector2>& EventInputUp() override { return up; }
    bool IsInputHandle() const override { return false; }
    Engine::Vector2 InputPosition() const override { return {}; }
    Engine::Vector2 ClickInputPosition() const override { return {}; }
    void ResetInput() override {}
    Engine::Event<Engine::Vector2> down, move, up;
};

class ClickableLevelTest : public LevelPlayTests::SubLevelFixture {};

TEST_F(ClickableLevelTest, TheFirstLiftWinsEvenOfAFingerDownBeforeTheStartAndNoInterstitialFollows) {
    auto& input = Create("Input").AddComponent<FakeInput>();
    project->container().BindInstance<Game::IInputManager>(input);
    progress->Data().CurrentLevelNumber = 3;
    auto& level = MakeLevel<Game::ClickableLevel>();
    level.m_showResult = false;
    level.m_needResetCamera = false;
    // The finger went down before the sub-level was there; only its lift is heard.
    input.down.Invoke({10, 10});
    level.Initialize(nullptr);
    EXPECT_FALSE(level.IsCompleted());
    input.up.Invoke({10, 10});
    EXPECT_TRUE(level.IsCompleted());
    input.up.Invoke({10, 10});
    Frames(3);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(ads->placements.empty()) << "a tap-anywhere sub-level is never followed by an interstitial";
    level.DeInitialize();
}

}  // namespace
}  // namespace ChoresTests
