/*
 * Plays six chore levels of the shipped game by simulated touch and checks how each reacts on the
 * way to its win. PlayLevel is the common path: it starts the game at a level, brings up each of
 * its two sub-levels, waits for the camera, hands over to the test's own function, then expects
 * the win and continues from the complete panel. The touch helpers project world positions through
 * the main camera and enqueue pointer events, running a frame after each. The order matters,
 * because a point computed while the camera still glides would miss its target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Bounds.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/Collider.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Text.h"
#include "game_flow/DataModel.h"
#include "level_play/CameraData.h"
#include "level_play/CompletePanel.h"
#include "level_play/ICameraManager.h"
#include "level_play/PuzzleLevelInfo.h"
#include "level_play/TaskGroupLevel.h"
#include "level_play/TutorialManager.h"
#include "level_play/TutorialType.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"
#include "minigames/click_collect_install/ClickItem.h"
#include "minigames/click_collect_install/ClickItemLevel.h"
#include "minigames/click_collect_install/CollectedItem.h"
#include "minigames/click_collect_install/CollectingItemsFireLevel.h"
#include "minigames/click_collect_install/CollectingItemsLevel.h"
#include "minigames/click_collect_install/FixBoardLevel.h"
#include "minigames/click_collect_install/Hammer.h"
#include "minigames/click_collect_install/InstallationObject.h"
#include "minigames/click_collect_install/InstallationObjectTarget.h"
#include "minigames/click_collect_install/InstallationObjectsLevel.h"
#include "minigames/click_collect_install/OnScreenKeyboard.h"
#include "minigames/click_collect_install/StringInputTask.h"
#include "minigames/interactables/Nail.h"
#include "support/ShippedCatalogue.h"
#include "support/ShippedGameFixture.h"

namespace Tests::ChoreScenario {
namespace {

namespace Core = Zarvo::Meta::Core;

// The shipped chores, headless at 1080 x 1920, played by touch only: taps, holds and drags aimed at
// where things show through the main camera, as a tester plays them.
class ChoreLevelsScenarioTest : public ShippedGameFixture {
protected:
    // The helpers below use the camera manager and the tutorials without a null check, so the
    // scene counts as ready only once all four pointers are set.
    bool GameSceneReady() const override { return graph && loader && tutorials && cameras; }

    Engine::Camera& MainCamera() const { return *cameras->Camera(); }

    // Turns a world position into the screen point a finger would touch. A positive z means the
    // point is in front of the camera. The checks do not stop the test, so a point is returned
    // even after a failure: on a screen 1080 wide, x = 1100 is reported and still handed back.
    Engine::Vector2 OnScreen(Engine::Vector3 world) const {
        const Engine::Vector3 s = MainCamera().WorldToScreenPoint(world);
        EXPECT_GT(s.z, 0.0f) << "behind the camera";
        EXPECT_TRUE(s.x > 0.0f && s.x < static_cast<float>(Engine::Screen::width()) && s.y > 0.0f &&
                    s.y < static_cast<float>(Engine::Screen::height()))
            << "off screen at " << s.x << ", " << s.y;
        return {s.x, s.y};
    }
    // Aims at the centre of the collider's bounds, since touch goes by the collider and an
    // object's own position may lie outside it. Without a collider the failure is recorded and the
    // object's position is used instead.
    Engine::Vector2 OnScreen(const Engine::Component& thing) const {
        const Engine::Collider* collider = thing.gameObject().GetComponent<Engine::Collider>();
        EXPECT_NE(collider, nullptr) << thing.gameObject().name() << " has nothing to touch";
        return OnScreen(collider ? collider->bounds().center : thing.transform().position());
    }

    // Like Move and Up, this runs one frame for each event, so the game sees a press, its moves
    // and its lift in separate frames.
    void Down(Engine::Vector2 at) {
        headless->Enqueue(Engine::InputEvent::PointerDown(at));
        app->Frame();
    }
    void Move(Engine::Vector2 at) {
        headless->Enqueue(Engine::InputEvent::PointerMove(at));
        app->Frame();
    }
    void Up(Engine::Vector2 at) {
        headless->Enqueue(Engine::InputEvent::PointerUp(at));
        app->Frame();
    }
    using ShippedGameFixture::Tap;
    // Declaring a Tap here would hide the fixture's overloads, which are still needed for things
    // such as buttons, hence the using declaration. The point is worked out once, so press and
    // lift land on the same spot even if the thing moves in between.
    void Tap(const Engine::Component& thing) {
        const Engine::Vector2 at = OnScreen(thing);
        Down(at);
        Up(at);
    }
    // Press on `from`, glide to `to` over `frames` frames, rest there a few, and, unless told otherwise,
    // lift.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, bool lift = true, int frames = 20) {
        Down(from);
        // Moves in equal steps and ends exactly on the target: from (100, 100) to (300, 100) in 20
        // frames, the finger advances 10 pixels a frame and the last move has a fraction of 1.
        for (int i = 1; i <= frames; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        Frames(5);
        // With lift set to false the finger stays down, so the caller can check the state in
        // mid-drag and must then call Up itself.
        if (lift) Up(to);
    }

    bool TapHintShown() const {
        // The enum value serves as the index into the tutorial list. A slot without an object
        // counts as a hint that is not shown, and an index beyond the list throws.
        const Engine::GameObject* hint = tutorials->m_tutorials.at(static_cast<std::size_t>(Game::TutorialType::Tap)).Get();
        return hint && hint->activeInHierarchy();
    }

    // The HUD shows the task and the camera reaches the view before anything is touched.
    void WaitForTheView(Game::PuzzleLevelInfo& level) {
        // Checked fatally because the wait below reads the target position through this reference.
        ASSERT_TRUE(level.m_cameraData);
        EXPECT_FALSE(level.m_levelTask.empty());
        EXPECT_TRUE(FramesUntil([&] {
            return Engine::Distance(MainCamera().transform().position(), level.m_cameraData->m_targetPosition) < 0.01f;
        }, 240)) << "the camera glides to the sub-level's view";
        Frames(20);  // the hint arrives a moment after the camera
    }

    // Gives the level up to 240 frames to report its win, since the last touch may only start a
    // movement that has to finish first.
    void ExpectWon(Game::PuzzleLevelInfo& level) {
        EXPECT_TRUE(FramesUntil([&] { return level.IsCompleted(); }, 240)) << "the sub-level is won";
    }

    void ContinueFromTheCompletePanel() {
        // Both conditions are needed: the flow must have reached its complete state and the panel
        // must be showing before it can be fetched and tapped.
        ASSERT_TRUE(FramesUntil([&] { return State() == "LevelComplete" && ui->IsShow(Core::UIPanels::CompletePanel); }))
            << "state " << State() << "\n" << LogText();
        auto* panel = ui->TryGetPanel<Game::CompletePanel>(Core::UIPanels::CompletePanel);
        ASSERT_NE(panel, nullptr);
        const auto* group = panel->gameObject().GetComponent<Engine::CanvasGroup>();
        // The button is tapped only once the panel has faded in fully. A panel without a canvas
        // group has no fade to wait for and passes at once.
        ASSERT_TRUE(FramesUntil([&] { return !group || group->alpha() >= 1.0f; }, 240));
        Tap(panel->m_continueButton->gameObject());
        // Leaving the state shows that the tap reached the button; 30 frames is half a second at
        // 60 a second.
        EXPECT_TRUE(FramesUntil([&] { return State() != "LevelComplete"; }, 30));
    }

    void ExpectQuietLog() {
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << LogText();
    }

    // Both sub-levels of `levelId`, each played by `play`, then on to the next level.
    template <class Level, class Play>
    void PlayLevel(const std::string& levelId, Play play) {
        // The index is looked up by id, so moving a level within the catalogue does not break
        // these tests.
        const int index = ShippedLevelIndex(levelId);
        StartGameAt(index);
        for (int sub = 0; sub < 2; ++sub) {
            SCOPED_TRACE(levelId + " sub-level " + std::to_string(sub));
            // The level type is a template argument, so a sub-level of another kind should come
            // back as null and stop the test before the cast object is used.
            Level* level = RunToSubLevel<Level>(index, sub);
            ASSERT_NE(level, nullptr);
            WaitForTheView(*level);
            play(*level, sub);
            // A failed ASSERT inside the play function only returns from that function, so the
            // failure has to be looked for here to stop the level.
            if (HasFatalFailure()) return;
            ExpectWon(*level);
        }
        ContinueFromTheCompletePanel();
        // The saved index counts from zero and moves on by one with the win: a level at index 7
        // leaves 8 behind.
        EXPECT_TRUE(FramesUntil([&] { return progress->Data().CurrentLevelIndex.Value() == index + 1; }));
        ExpectQuietLog();
    }
};

TEST_F(ChoreLevelsScenarioTest, TheChoresComeOneKindAtATimeAfterTheWorkshop) {
    // Other chores come in between; these come after the laundry, in this order.
    int previous = ShippedLevelIndex("laundry_day");
    // Each level need only come later than the one before, so gaps are fine: indexes 6, 8, 9 pass,
    // while 6, 9, 8 fail at the third.
    for (const char* level : {"party_prep", "toy_box", "cosy_fire", "decorating", "carpentry", "sign_writing"}) {
        const int index = ShippedLevelIndex(level);
        EXPECT_GT(index, previous) << level;
        previous = index;
    }
}

TEST_F(ChoreLevelsScenarioTest, PresentsAndBalloonsAreTappedThroughTheirSteps) {
    PlayLevel<Game::ClickItemLevel>("party_prep", [&](Game::ClickItemLevel& level, int sub) {
        ASSERT_GE(level.m_clickItems.size(), 3u);
        if (sub == 0) {
            EXPECT_TRUE(TapHintShown()) << "the hint shows the first present";
        }
        // The entries are taken by reference because the check further down compares their
        // addresses with that of the last element; a copy would never match.
        for (const auto& entry : level.m_clickItems) {
            Game::ClickItem* item = entry.Get();
            ASSERT_NE(item, nullptr);
            const int steps = static_cast<int>(item->m_editorEvents.size());
            EXPECT_EQ(steps, 3);
            for (int tap = 1; tap <= steps; ++tap) {
                EXPECT_FALSE(item->IsComplete());
                Tap(*item);
                EXPECT_EQ(item->currentStep, tap) << "one step per tap";
                // Gives the step's reaction time to play before the next tap.
                Frames(20);
            }
            EXPECT_TRUE(item->IsComplete());
            // The extra tap is left out for the last item, because finishing that one completes
            // the level and the check that it is still open would no longer hold.
            if (&entry != &level.m_clickItems.back()) {
                Tap(*item);
                EXPECT_EQ(item->currentStep, steps) << "a finished one takes no more steps";
                EXPECT_FALSE(level.IsCompleted());
            }
        }
        if (sub == 0) {
            Engine::GameObject* toy = level.gameObject().FindChild("Props/Gift1/Toy");
            ASSERT_NE(toy, nullptr);
            EXPECT_TRUE(toy->activeInHierarchy()) << "the last step shows the surprise";
        }
    });
}

TEST_F(ChoreLevelsScenarioTest, TappedThingsHopIntoTheirPlaceAndTheHintGoesWhenTheFirstLands) {
    PlayLevel<Game::CollectingItemsLevel>("toy_box", [&](Game::CollectingItemsLevel& level, int sub) {
        ASSERT_GE(level.m_items.size(), 4u);
        EXPECT_TRUE(TapHintShown());
        Game::CollectedItem* first = level.m_items.front().Get();
        ASSERT_NE(first, nullptr);
        Tap(*first);
        // Five frames are enough for the tap to take effect but too few for the item to land, so
        // the checks below see it in flight.
        Frames(5);
        EXPECT_FALSE(first->IsCollected()) << "collected when it lands, not at the tap";
        EXPECT_TRUE(TapHintShown()) << "the hint stays until the first landing";
        EXPECT_TRUE(FramesUntil([&] { return first->IsCollected(); }, 120));
        EXPECT_FALSE(TapHintShown());
        // Landing makes the item a child of its target, and the distance check shows that it also
        // sits at the target's position.
        EXPECT_EQ(first->transform().parent(), first->m_targetTransform.Get()) << "it stays in its place";
        EXPECT_LT(Engine::Distance(first->transform().position(), first->m_targetTransform->position()), 0.01f);
        for (const auto& entry : level.m_items) {
            // The rest are tapped three frames apart without waiting for a landing, so several can
            // be in the air at once. The wait for the win in PlayLevel covers the last of them.
            if (entry.Get() != first) Tap(*entry.Get());
            Frames(3);
        }
        (void)sub;
    });
}

TEST_F(ChoreLevelsScenarioTest, EverySticksFeedsTheFireWhichGrowsWithEachOne) {
    PlayLevel<Game::CollectingItemsFireLevel>("cosy_fire", [&](Game::CollectingItemsFireLevel& level, int) {
        Engine::ParticleSystem* fire = level.m_particleFire.Get();
        ASSERT_NE(fire, nullptr);
        EXPECT_FALSE(fire->isPlaying()) << "no fire before the first stick";
        // The three starting values are read before the first tap, since each stick changes them
        // and the checks below compare against them.
        const float rate = fire->rateOverTime();
        const float speed = fire->startSpeed().max;
        const float size = fire->startSize().min;
        int collected = 0;
        for (const auto& entry : level.m_items) {
            Game::CollectedItem* stick = entry.Get();
            ASSERT_NE(stick, nullptr);
            Tap(*stick);
            // Waiting for each landing before the next tap keeps the count in step with the fire,
            // so its growth can be checked stick by stick.
            ASSERT_TRUE(FramesUntil([&] { return stick->IsCollected(); }, 120)) << stick->gameObject().name();
            ++collected;
            EXPECT_TRUE(fire->isPlaying());
            // Growth is linear in the number of sticks: a starting rate of 10 with 5 added per
            // stick gives 25 after the third. Speed is checked on the upper end of its range and
            // size on the lower.
            EXPECT_NEAR(fire->rateOverTime(), rate + static_cast<float>(collected * level.m_RateOverTime), 1e-3f);
            EXPECT_NEAR(fire->startSpeed().max, speed + static_cast<float>(collected) * level.m_startSpeed, 1e-4f);
            EXPECT_NEAR(fire->startSize().min, size + static_cast<float>(collected) * level.m_startSize, 1e-4f);
        }
    });
}

TEST_F(ChoreLevelsScenarioTest, PartsDraggedOntoTheirGhostsAreInstalledAndOthersHopBack) {
    PlayLevel<Game::InstallationObjectsLevel>("decorating", [&](Game::InstallationObjectsLevel& level, int sub) {
        ASSERT_GE(level.m_installationObject.size(), 3u);
        for (const auto& entry : level.m_installationObject) {
            Game::InstallationObject* part = entry.Get();
            ASSERT_NE(part, nullptr);
            Game::InstallationObjectTarget* ghost = part->installationObjectTarget.Get();
            ASSERT_NE(ghost, nullptr);
            EXPECT_FALSE(ghost->IsShown()) << "ghosts wait for their part";
            // The resting position and the touch point are both taken before the drag; the first
            // is what a part let go elsewhere has to return to, the second is where the next drag
            // begins.
            const Engine::Vector3 start = part->transform().position();
            const Engine::Vector2 from = OnScreen(*part);
            const Engine::Vector2 place = OnScreen(ghost->transform().position());

            if (sub == 0 && &entry == &level.m_installationObject.front()) {
                // Let go short of the ghost: back it goes.
                const Engine::Vector2 aside = from + (place - from) * 0.35f;
                // Stops 35 percent of the way: from (200, 400) towards (600, 1200) the finger
                // rests at (340, 680). It stays down, because the ghost shows only while the part
                // is held.
                Drag(from, aside, false);
                EXPECT_TRUE(ghost->IsShown()) << "picking the part up shows where it goes";
                EXPECT_FALSE(part->InTargetArea());
                EXPECT_EQ(ghost->material()->GetColor(Game::InstallationObjectTarget::kColor), ghost->m_defaultColor);
                Up(aside);
                EXPECT_FALSE(ghost->IsShown());
                EXPECT_TRUE(FramesUntil([&] { return Engine::Distance(part->transform().position(), start) < 0.01f; }, 60))
                    << "a part let go elsewhere hops back";
                EXPECT_FALSE(part->IsFixed());
            }
            // The same starting point works after the failed try, because the part has been seen
            // back within 0.01 of where it began.
            Drag(from, place, false);
            EXPECT_TRUE(part->InTargetArea());
            EXPECT_EQ(ghost->material()->GetColor(Game::InstallationObjectTarget::kColor), ghost->m_activeColor)
                << "the ghost lights up under the part";
            EXPECT_EQ(ghost->material()->GetColor(Game::InstallationObjectTarget::kColorBack), ghost->m_activeColor);
            // The part is not fixed the moment the finger lifts, so the next check allows it up to
            // 60 frames to settle.
            Up(place);
            ASSERT_TRUE(FramesUntil([&] { return part->IsFixed(); }, 60)) << part->gameObject().name();
            EXPECT_LT(Engine::Distance(part->transform().position(), ghost->transform().position()), 0.01f);
            EXPECT_EQ(part->transform().parent(), &ghost->transform());

            if (sub == 1 && &entry == &level.m_installationObject.front()) {
                // An installed part stays where it is.
                const Engine::Vector3 fixedAt = part->transform().position();
                // Tries to pull the installed part back to where it came from. The 40 frames
                // afterwards would give a part that did come loose time to move before the
                // positions are compared.
                Drag(OnScreen(*part), from);
                Frames(40);
                EXPECT_LT(Engine::Distance(part->transform().position(), fixedAt), 0.001f) << "fixed for good";
            }
        }
    });
}

TEST_F(ChoreLevelsScenarioTest, TheHammerSwingsWhileHeldAndEverySwingOnANailIsOneStroke) {
    PlayLevel<Game::FixBoardLevel>("carpentry", [&](Game::FixBoardLevel& level, int) {
        auto* hammer = level.gameObject().GetComponentInChildren<Game::Hammer>();
        ASSERT_NE(hammer, nullptr);
        Engine::Animator* swing = hammer->m_animator.Get();
        ASSERT_NE(swing, nullptr);
        EXPECT_EQ(swing->GetFloat("Speed"), 0.0f);
        for (const auto& entry : level.m_nails) {
            Game::Nail* nail = entry.Get();
            ASSERT_NE(nail, nullptr);
            // Where the nail goes into the board.
            Engine::Bounds drawn = nail->gameObject().GetComponentInChildren<Engine::MeshRenderer>()->bounds();
            // A nail may be drawn by more than one renderer, so their bounds are joined into one
            // box. The touch point is the middle of that box's bottom face, where the nail meets
            // the board.
            for (auto* renderer : nail->gameObject().GetComponentsInChildren<Engine::MeshRenderer>()) {
                drawn.Encapsulate(renderer->bounds());
            }
            const Engine::Vector2 at = OnScreen(Engine::Vector3(drawn.center.x, drawn.min().y, drawn.center.z));
            int strokes = nail->m_currentNumberStrokes;
            int sawStrokes = 0;
            // Every nail starts untouched, which also shows that strokes on the earlier nails did
            // not count for this one.
            EXPECT_EQ(strokes, 0);
            Down(at);
            Frames(2);
            EXPECT_EQ(swing->GetFloat("Speed"), 1.0f) << "it swings while the finger is down";
            // A hammer that was lifted half-way down may land on the nail as soon as it is there.
            if (nail->m_currentNumberStrokes > strokes) {
                // At most one stroke can have landed in the few frames since the press. It is
                // counted here, so the wait below starts from the right number.
                EXPECT_EQ(nail->m_currentNumberStrokes, 1);
                strokes = 1;
                sawStrokes = 1;
            }
            // The condition also does the counting: whenever the nail's count differs from the
            // last one seen, it must be exactly one higher. A nail that needs three strokes goes
            // 0, 1, 2, 3 and leaves sawStrokes at 3, while a jump from 1 to 3 fails.
            ASSERT_TRUE(FramesUntil([&] {
                if (nail->m_currentNumberStrokes != strokes) {
                    EXPECT_EQ(nail->m_currentNumberStrokes, strokes + 1) << "one stroke at a time";
                    strokes = nail->m_currentNumberStrokes;
                    ++sawStrokes;
                }
                return nail->IsFixed();
            }, 400)) << nail->gameObject().name() << " got " << nail->m_currentNumberStrokes << " strokes";
            EXPECT_EQ(sawStrokes, nail->m_numberStrokesToFix);
            Up(at);
            Frames(1);
            EXPECT_EQ(swing->GetFloat("Speed"), 0.0f) << "and rests once it is lifted";
        }
    });
}

TEST_F(ChoreLevelsScenarioTest, AWordIsTypedOnTheScreenKeyboardAndAWrongOneIsAnswered) {
    PlayLevel<Game::TaskGroupLevel>("sign_writing", [&](Game::TaskGroupLevel& level, int sub) {
        auto* task = level.gameObject().GetComponentInChildren<Game::StringInputTask>();
        auto* keyboard = level.gameObject().GetComponentInChildren<Game::OnScreenKeyboard>();
        ASSERT_TRUE(task && keyboard);
        Engine::InputField* field = task->m_inputField.Get();
        ASSERT_NE(field, nullptr);
        // Finds a key by the text it shows, so the test does not depend on the keyboard's layout.
        // An unknown label records a failure and gives null, which callers check before tapping.
        auto key = [&](const std::string& label) -> const Engine::GameObject* {
            for (const Engine::Button* button : keyboard->gameObject().GetComponentsInChildren<Engine::Button>()) {
                const auto* text = button->gameObject().GetComponentInChildren<Engine::Text>();
                if (text && text->text() == label) return &button->gameObject();
            }
            ADD_FAILURE() << "no key " << label;
            return nullptr;
        };
        // Taps one key per character, so it cannot press a key with a longer label such as DEL;
        // that one is fetched through key directly.
        auto type = [&](const std::string& labels) {
            for (char c : labels) {
                const Engine::GameObject* k = key(std::string(1, c));
                if (k) Tap(*k);
            }
        };
        const std::string word = task->m_targetString;
        // The code below takes the last letter off the word and reads it, which needs a word that
        // is not empty.
        ASSERT_GE(word.size(), 3u);
        EXPECT_TRUE(TapHintShown()) << "the hint shows the first key";
        auto* buzz = level.gameObject().FindChild("Buzz")->GetComponent<Engine::ParticleSystem>();
        ASSERT_NE(buzz, nullptr);
        if (sub == 0) {
            // All but the last letter, then a wrong one: the verdict comes at full length.
            type(word.substr(0, word.size() - 1));
            // A word that is still too short gets no verdict, even though it does not match yet.
            EXPECT_FALSE(buzz->isPlaying());
            // The wrong letter must differ from the right one: a word ending in Z gets Q, and any
            // other gets Z. For SALE the field reads SAL, then SALZ, then SAL again after DEL, and
            // finally SALE.
            const char wrong = word.back() == 'Z' ? 'Q' : 'Z';
            type(std::string(1, wrong));
            EXPECT_EQ(field->text(), word.substr(0, word.size() - 1) + wrong) << "the keys type into the field";
            EXPECT_TRUE(buzz->isPlaying()) << "a wrong word is answered";
            EXPECT_FALSE(task->IsComplete());
            const Engine::GameObject* back = key("DEL");
            ASSERT_NE(back, nullptr);
            Tap(*back);
            EXPECT_EQ(field->text(), word.substr(0, word.size() - 1));
            type(word.substr(word.size() - 1));
        } else {
            // The second sub-level types the word straight through, which covers the way to the
            // win without a correction.
            type(word);
        }
        EXPECT_EQ(field->text(), word);
        EXPECT_TRUE(task->IsComplete());
        // The field's value and the text component that draws it are separate, so both are
        // compared with the word.
        const auto* shown = field->textComponent();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), word) << "the word shows on the sign";
    });
}

}  // namespace
}  // namespace Tests::ChoreScenario
