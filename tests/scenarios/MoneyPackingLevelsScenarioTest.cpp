/*
 * Plays the sorting, printing and packing levels from start to finish by queueing pointer events,
 * and reads the levels' state between touches. Each playing test starts the game at a level, runs
 * to a sub-level and waits for the camera to settle, because touch points are projected through
 * the camera's current pose. Press, Slide and Lift each run the frames that deliver their events;
 * SortBundle and PackItem chain them into a full pick-up, drop and landing. Helpers that hit a
 * fatal assertion only return to their caller, so the tests check HasFatalFailure() before they go
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/DragAim.h"
#include "autoplay/MoneySortPlayer.h"
#include "autoplay/PackingItemsPlayer.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/TweenFacade.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelsConfig.h"
#include "level_play/AnnouncerConfig.h"
#include "level_play/CameraData.h"
#include "level_play/FxManager.h"
#include "level_play/GamePanel.h"
#include "level_play/ICameraManager.h"
#include "level_play/TutorialManager.h"
#include "level_play/TutorialType.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"
#include "minigames/interactables/WorldButton.h"
#include "minigames/lighting/LightSettings.h"
#include "minigames/lighting/VignetteRenderer.h"
#include "minigames/money/ItemsContainer.h"
#include "minigames/money/LabeledMoneyLevel.h"
#include "minigames/money/MoneyContainer.h"
#include "minigames/money/Printer.h"
#include "minigames/money/PrinterLevel.h"
#include "minigames/money/UltravioletItem.h"
#include "minigames/money/UltravioletLamp.h"
#include "minigames/packing/BoneTarget.h"
#include "minigames/packing/PackableItem.h"
#include "minigames/packing/PackingBodyLevel.h"
#include "minigames/packing/PackingItemsLevel.h"
#include "support/ShippedCatalogue.h"
#include "support/ShippedGameFixture.h"

namespace Tests::MoneyPackingScenario {
namespace {

namespace Core = Zarvo::Meta::Core;
using Engine::Vector2;
using Engine::Vector3;

// The shipped game, headless at 1080 x 1920, with the sorting, printing and packing chores played by
// touch only: presses, drags and lifts aimed at where things show through the main camera.
class MoneyPackingLevelsScenarioTest : public ShippedGameFixture {
protected:
    // The helpers and tests use tutorials, cameras and fx without null checks, so the scene does
    // not count as ready before these exist.
    bool GameSceneReady() const override { return graph && loader && tutorials && cameras && fx; }

    Engine::Camera& MainCamera() const { return *cameras->Camera(); }
    // Drops the depth of the projected point, leaving the 2D position that pointer events take.
    Vector2 OnScreen(Vector3 world) const {
        const Vector3 p = MainCamera().WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // Enqueue only queues the event. The frame that follows lets the game handle it, so a caller
    // can check the effect of the press as soon as this returns.
    void Press(Vector2 at) {
        headless->Enqueue(Engine::InputEvent::PointerDown(at));
        app->Frame();
    }
    // The finger slides to `to` over `steps` frames.
    void Slide(Vector2 from, Vector2 to, int steps = 10) {
        // Starts at 1 because the finger is already at `from`, and ends with a fraction of exactly
        // 1, so the last move lands on `to`. From x = 100 to x = 200 in 10 steps the moves go to
        // 110, 120 and so on up to 200. Without the cast to float the integer division would give
        // 0 until the last step.
        for (int i = 1; i <= steps; ++i) {
            headless->Enqueue(Engine::InputEvent::PointerMove(from + (to - from) * (static_cast<float>(i) / steps)));
            app->Frame();
        }
    }
    // Runs a single frame, enough for the release to be handled but not for a hop that it starts.
    // Callers that need the resting place wait for the tween afterwards.
    void Lift(Vector2 at) {
        headless->Enqueue(Engine::InputEvent::PointerUp(at));
        app->Frame();
    }
    // Uses EXPECT because gtest's fatal assertions cannot be used in a function that returns a
    // value. A missing collider or an unreachable point is recorded as a failure, and (0, 0) is
    // returned so that the test can carry on.
    Vector2 PressPointOf(const Engine::Component& thing) {
        const Engine::Collider* collider = thing.gameObject().GetComponent<Engine::Collider>();
        EXPECT_NE(collider, nullptr) << thing.gameObject().name() << " has nothing to press";
        const auto at = collider ? Game::ScreenLocator::TapPointOf(*collider, MainCamera()) : std::nullopt;
        EXPECT_TRUE(at.has_value()) << thing.gameObject().name() << " cannot be pressed on screen";
        return at.value_or(Vector2(0.0f));
    }
    // Where the finger puts a held item over `target`.
    Vector2 FingerFor(const Game::InteractableObject& item, Vector3 target) {
        // As in PressPointOf, no result is a recorded failure and falls back to (0, 0).
        const auto at = Game::DragAim::FingerPointFor(item, target, MainCamera());
        EXPECT_TRUE(at.has_value()) << "no finger point puts " << item.gameObject().name() << " there";
        return at.value_or(Vector2(0.0f));
    }

    // Works for any level type with m_cameraData and m_levelTask. The ASSERTs leave only this
    // helper, so the caller must check HasFatalFailure() before it touches anything.
    template <class Level>
    void CheckLookAndWaitForTheView(Level& level) {
        const Engine::GameObject& root = level.gameObject();
        EXPECT_NE(root.GetComponentInChildren<Game::LightSettings>(true), nullptr) << "the look";
        EXPECT_NE(root.GetComponentInChildren<Game::VignetteRenderer>(true), nullptr) << "a vignette";
        // Must hold before the camera wait below, whose condition dereferences the camera data on
        // every poll.
        ASSERT_TRUE(level.m_cameraData);
        EXPECT_FALSE(level.m_levelTask.empty());
        Game::GamePanel* hud = nullptr;
        ASSERT_TRUE(FramesUntil([&] {
            // The panel is looked up again on each poll, so the wait also works when the HUD
            // appears only after it has begun.
            hud = ui->TryGetPanel<Game::GamePanel>(Core::UIPanels::GamePanel);
            return hud && hud->m_taskText.Get() && hud->m_taskText->text() == level.m_levelTask;
        }, 240)) << "the task shows in the HUD";
        // A screen point worked out while the camera still moves would no longer match the object
        // by the time the press arrives, so all touching waits until the camera is within 0.01
        // units of its target.
        ASSERT_TRUE(FramesUntil([&] {
            return Engine::Distance(MainCamera().transform().position(), level.m_cameraData->TargetPosition()) < 0.01f;
        }, 240)) << "the camera glides to the chore's view";
    }

    // The enum value is the index into m_tutorials, so the order of that list must match
    // TutorialType. An empty slot reads as not shown, and a hint under an inactive parent does
    // too.
    bool HintShown(Game::TutorialType type) const {
        const Engine::GameObject* hint = tutorials->m_tutorials.at(static_cast<std::size_t>(type)).Get();
        return hint && hint->activeInHierarchy();
    }
    // A missing panel or text gives an empty caption instead of a crash, which lets FramesUntil
    // poll this at any time.
    std::string Caption() const {
        auto* hud = ui->TryGetPanel<Game::GamePanel>(Core::UIPanels::GamePanel);
        return hud && hud->m_resultText.Get() ? hud->m_resultText->text() : "";
    }

    // The bundle in play, once it has landed on the table.
    Game::UltravioletItem* LandedBundle(Game::LabeledMoneyLevel& level) {
        Game::UltravioletItem* bundle = nullptr;
        EXPECT_TRUE(FramesUntil([&] {
            bundle = level.CurrentBundle();
            // A bundle that is still tweening would move away from the press point worked out for
            // it, so it counts as landed only when no tween runs on its transform. On a timeout
            // the failure is recorded and the last bundle seen, possibly null, is returned.
            return bundle && !Engine::TweenFacade::IsTweening(&bundle->transform());
        }, 240)) << "a bundle comes";
        return bundle;
    }

    // Picks the bundle up, holds it under the lamp (checking what the lamp shows), then drops it over
    // `target` (world) and lets its hop finish.
    void SortBundle(Game::LabeledMoneyLevel& level, Game::UltravioletItem& bundle, Vector3 target, bool expectMark) {
        const Game::UltravioletLamp& lamp = *level.m_ultravioletLamp;
        Vector3 underLamp = lamp.transform().position();
        // Keeps the bundle's own height, so the aim is the spot straight below the lamp at the
        // bundle's level and not the lamp itself.
        underLamp.y = bundle.transform().position().y;
        const Vector2 press = PressPointOf(bundle);
        const Vector2 atLamp = FingerFor(bundle, underLamp);
        // Checked on every call, so sorting the same bundle a second time also proves that its
        // mark went out after the first drop.
        EXPECT_FALSE(Game::MoneySortPlayer::ShowsMark(bundle)) << "no mark shows before the lamp";
        Press(press);
        Slide(press, atLamp);
        // Gives the bundle one more frame with the finger at rest before its material is read.
        app->Frame();
        const Engine::Vector4 lit =
            bundle.m_meshRenderer->sharedMaterial()->GetVector(Game::UltravioletItem::kUltravioletPos);
        // The shader value is a Vector4; only its first three components are compared with the
        // lamp's position.
        EXPECT_LT(Engine::Distance(Vector3(lit), lamp.transform().position()), 1e-4f) << "lit from the lamp while held";
        EXPECT_EQ(Game::MoneySortPlayer::ShowsMark(bundle), expectMark) << "under the lamp the mark shows, or not";
        const Vector2 drop = FingerFor(bundle, target);
        Slide(atLamp, drop);
        Lift(drop);
        // The result of the wait is not checked here. The callers judge the drop by where the
        // bundle ends up.
        FramesUntil([&] { return !Engine::TweenFacade::IsTweening(&bundle.transform()); }, 120);
    }

    // Picks the item up, looks at its turned footprint, finds a free spot in the box for it (or uses
    // `target`), drops it there and lets it land.
    void PackItem(Game::PackingItemsLevel& level, Game::PackableItem& item, std::optional<Vector3> target = {}) {
        const Vector2 press = PressPointOf(item);
        Press(press);
        // The item is already held here. One more frame passes before its bounds and position are
        // read for the search below.
        app->Frame();
        // A given target skips the search, which lets a test drop an item on purpose where it does
        // not fit.
        if (!target) {
            std::vector<Engine::Bounds> obstacles = level.BoundsesDeadZone();
            for (const auto& entry : level.m_packableItems) {
                // The item itself is left out, or its own footprint would block spots around it.
                // All other items count, whether they are in the box or still outside, and an item
                // without bounds adds nothing.
                if (entry.Get() && entry.Get() != &item) {
                    const std::vector<Engine::Bounds> boxes = entry->Boundses().value_or(std::vector<Engine::Bounds>{});
                    obstacles.insert(obstacles.end(), boxes.begin(), boxes.end());
                }
            }
            target = Game::PackingItemsPlayer::FreeSpot(item.Boundses().value_or(std::vector<Engine::Bounds>{}),
                                                        item.transform().position(),
                                                        level.m_itemsContainer->m_collider->bounds(), obstacles);
            // Returns with the item still held and no drop made, so callers check
            // HasFatalFailure() after packing.
            ASSERT_TRUE(target.has_value()) << "a free spot for " << item.gameObject().name();
        }
        const Vector2 drop = FingerFor(item, *target);
        Slide(press, drop);
        Lift(drop);
        FramesUntil([&] { return !Engine::TweenFacade::IsTweening(&item.transform()); }, 120);
    }
};

// The order is strict, but other levels may stand between these. The sub-level lists are compared
// whole, so a missing, extra or swapped entry fails. The other tests rely on this order when they
// ask for sub-levels by number, such as 2 for the teddy.
TEST_F(MoneyPackingLevelsScenarioTest, TheSortingPrintingAndPackingLevelsComeInTurnAfterTheWorkshop) {
    const std::vector<std::string> levelIds = {"money_check", "print_shop", "moving_day"};
    const int first = ShippedLevelIndex(levelIds[0]);
    EXPECT_GT(first, ShippedLevelIndex("laundry_day"));
    EXPECT_GT(ShippedLevelIndex(levelIds[1]), first);
    EXPECT_GT(ShippedLevelIndex(levelIds[2]), ShippedLevelIndex(levelIds[1]));
    StartGameAt(first);
    const std::vector<std::vector<std::string>> expected = {
        {"money_check", "money_night"}, {"printer", "money_rush"}, {"pack_books", "pack_toys", "pack_teddy"}};
    for (std::size_t l = 0; l < expected.size(); ++l) {
        const auto& level = config->LevelsConfig().GetLevelConfig(ShippedLevelIndex(levelIds[l]));
        std::vector<std::string> ids;
        for (const auto& sub : level.SubLevels) ids.push_back(sub.SubLevelId);
        EXPECT_EQ(ids, expected[l]);
    }
}

TEST_F(MoneyPackingLevelsScenarioTest, BundlesAreCheckedUnderTheLampAndEachDropIsJudgedOnTheSpot) {
    const int index = ShippedLevelIndex("money_check");
    StartGameAt(index);
    auto* level = RunToSubLevel<Game::LabeledMoneyLevel>(index, 0);
    ASSERT_NE(level, nullptr);
    CheckLookAndWaitForTheView(*level);
    if (HasFatalFailure()) return;
    // The steps below sort exactly three bundles and expect the level to be complete after the
    // third, so another count would make the rest meaningless.
    ASSERT_EQ(level->m_moneyBundlesCount, 3);
    EXPECT_TRUE(HintShown(Game::TutorialType::Swipe));
    EXPECT_TRUE(HintShown(Game::TutorialType::Arrow));
    Game::MoneyContainer* marked = nullptr;
    Game::MoneyContainer* clear = nullptr;
    // The conditional picks which of the two pointers is assigned, so each tray lands in the
    // variable for its kind. With several trays of one kind the last one would win.
    for (const auto& tray : level->m_containers) (tray->IsLabeledMoneyContainer() ? marked : clear) = tray.Get();
    ASSERT_TRUE(marked && clear);
    // Both lists come from the clear tray, because the two captions checked against them follow
    // drops into it. Any text from the right list will do.
    std::vector<std::string> bad, good;
    for (const auto& a : clear->m_badAnnouncers) bad.push_back(a.text);
    for (const auto& a : clear->m_goodAnnouncers) good.push_back(a.text);
    auto* negative = fx->m_negativeParticles.Get();
    ASSERT_NE(negative, nullptr);

    // The first bundle carries the mark. Dropped on the bare table it hops back to be sorted.
    Game::UltravioletItem* bundle = LandedBundle(*level);
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->IsLabeledBundle());
    const Vector3 landed = bundle->transform().position();
    // One unit to the side and 0.3 in depth from the landing spot, at the same height. The checks
    // after the drop confirm that no tray took the bundle.
    Vector3 table = landed + Vector3(-1.0f, 0, 0.3f);
    SortBundle(*level, *bundle, table, true);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(HintShown(Game::TutorialType::Swipe)) << "the swipe hint goes with the first lift";
    EXPECT_FALSE(bundle->IsOnContainer());
    EXPECT_LT(Engine::Distance(bundle->transform().position(), landed), 1e-3f) << "back to where it was picked up";
    // A drop outside the trays does not count as sorted, so the same bundle stays in play for the
    // next step.
    EXPECT_EQ(level->VerifiedMoneyBundles(), 0);

    // Into the tray for clear bundles: wrong, and said so at once.
    SortBundle(*level, *bundle, clear->transform().position(), true);
    EXPECT_TRUE(bundle->IsOnContainer());
    EXPECT_EQ(clear->LabeledBundles(), 1);
    EXPECT_NE(std::find(bad.begin(), bad.end(), Caption()), bad.end()) << "a bad caption, got '" << Caption() << "'";
    EXPECT_TRUE(negative->isPlaying()) << "the negative burst";

    // A clear bundle into its tray: right.
    Game::UltravioletItem* second = nullptr;
    // The bundle just sorted may still be the current one and lie at rest, which is enough for
    // LandedBundle. Comparing with it keeps the wait going until a new bundle is in play.
    ASSERT_TRUE(FramesUntil([&] { return (second = LandedBundle(*level)) && second != bundle; }, 240));
    EXPECT_FALSE(second->IsLabeledBundle());
    SortBundle(*level, *second, clear->transform().position(), false);
    EXPECT_NE(std::find(good.begin(), good.end(), Caption()), good.end()) << "a good caption, got '" << Caption() << "'";

    // The last, clear, into the marked tray: 2 for the first mistake and 1 for this one.
    Game::UltravioletItem* third = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (third = LandedBundle(*level)) && third != second; }, 240));
    SortBundle(*level, *third, marked->transform().position(), false);
    EXPECT_TRUE(level->IsCompleted());
    EXPECT_EQ(level->Score(), 3);
    auto* hud = ui->TryGetPanel<Game::GamePanel>(Core::UIPanels::GamePanel);
    ASSERT_TRUE(hud && hud->m_announcersConfig);
    const std::string grade = hud->m_announcersConfig->GetMoneySortAnnouncer(3).text;
    // The grade appears in the same text as the tray captions, so it is polled for up to 120
    // frames and not read straight after the last drop.
    EXPECT_TRUE(FramesUntil([&] { return Caption() == grade; }, 120)) << "the grade for a score of 3: " << grade;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
}

TEST_F(MoneyPackingLevelsScenarioTest, ThePrinterPrintsWhenItsButtonIsTappedAndThatWinsTheSubLevel) {
    const int index = ShippedLevelIndex("print_shop");
    StartGameAt(index);
    auto* level = RunToSubLevel<Game::PrinterLevel>(index, 0);
    ASSERT_NE(level, nullptr);
    CheckLookAndWaitForTheView(*level);
    if (HasFatalFailure()) return;
    auto* printer = level->gameObject().GetComponentInChildren<Game::Printer>();
    auto* button = level->gameObject().GetComponentInChildren<Game::WorldButton>();
    ASSERT_TRUE(printer && button);
    EXPECT_TRUE(FramesUntil([&] { return HintShown(Game::TutorialType::Tap); }, 60)) << "the tap hint";
    // A second without any touch shows that the printer does not start by itself.
    Frames(60);
    EXPECT_FALSE(printer->IsWork());
    EXPECT_FALSE(level->IsCompleted()) << "nothing happens by itself";

    const Vector2 at = PressPointOf(*button);
    Press(at);
    Lift(at);
    EXPECT_TRUE(printer->IsWork());
    EXPECT_FALSE(HintShown(Game::TutorialType::Tap));
    // Looks at the print while it is under way: progress has left 0 but the level is not won yet.
    Frames(30);
    EXPECT_FALSE(level->IsCompleted()) << "printing takes its time";
    EXPECT_GT(printer->Progress(), 0.0f);
    EXPECT_TRUE(FramesUntil([&] { return level->IsCompleted(); }, 60 * 5)) << "the finished print wins";
    EXPECT_GE(printer->Progress(), 1.0f);
    EXPECT_LT(Engine::Distance(printer->m_resultTranform->position(), printer->m_resultTarget->position()), 1e-4f);
    // The hint has to stay hidden after the win too, not just at the moment of the tap.
    Frames(30);
    EXPECT_FALSE(HintShown(Game::TutorialType::Tap)) << "the hint does not come back";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
}

TEST_F(MoneyPackingLevelsScenarioTest, BoxesArePackedByDraggingAndTheTeddyIsTuckedIn) {
    const int index = ShippedLevelIndex("moving_day");
    StartGameAt(index);

    // The books: an item dropped onto another hops back; the box is won at the last landing.
    auto* books = RunToSubLevel<Game::PackingItemsLevel>(index, 0);
    ASSERT_NE(books, nullptr);
    CheckLookAndWaitForTheView(*books);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(HintShown(Game::TutorialType::DragAndDrop));
    ASSERT_GE(books->m_packableItems.size(), 3u);
    Game::PackableItem& first = *books->m_packableItems[0];
    PackItem(*books, first);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(first.IsOnContainer());
    EXPECT_FALSE(HintShown(Game::TutorialType::DragAndDrop)) << "the hint goes with the first landing";
    EXPECT_TRUE(log.Contains(first.gameObject().name() + " True"));
    Game::PackableItem& second = *books->m_packableItems[1];
    // Taken before the item is touched, since this is the place it has to return to.
    const Vector3 pickUp = second.transform().position();
    // Aiming at the first item's own position makes the two footprints overlap.
    PackItem(*books, second, first.transform().position());
    EXPECT_TRUE(second.HasIntersection());
    EXPECT_LT(Engine::Distance(second.transform().position(), pickUp), 1e-3f) << "it hopped back";
    EXPECT_FALSE(second.IsOnContainer());
    // Starts at 1 because item 0 is packed already; the rejected second item gets its proper spot
    // now. The check comes before each packing, so with three items it runs with two and then one
    // still outside.
    for (std::size_t i = 1; i < books->m_packableItems.size(); ++i) {
        EXPECT_FALSE(books->IsCompleted()) << "still items outside";
        PackItem(*books, *books->m_packableItems[i]);
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(books->IsCompleted());

    // The toys: the sleeping cat's corner is out of bounds.
    auto* toys = RunToSubLevel<Game::PackingItemsLevel>(index, 1);
    ASSERT_NE(toys, nullptr);
    CheckLookAndWaitForTheView(*toys);
    if (HasFatalFailure()) return;
    ASSERT_EQ(toys->BoundsesDeadZone().size(), 1u);
    Game::PackableItem& toy = *toys->m_packableItems[0];
    const Vector3 toyStart = toy.transform().position();
    // The centre of the dead zone, moved to the toy's own height so that the drop differs from a
    // good one only in where it lies in the box.
    Vector3 onCat = toys->BoundsesDeadZone().front().center;
    onCat.y = toyStart.y;
    PackItem(*toys, toy, onCat);
    EXPECT_TRUE(toy.HasIntersection()) << "dropped on the cat";
    EXPECT_LT(Engine::Distance(toy.transform().position(), toyStart), 1e-3f);
    for (const auto& item : toys->m_packableItems) {
        PackItem(*toys, *item);
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(toys->IsCompleted());

    // The teddy: each paw's handle dragged into the box; the limb follows its handle.
    auto* teddy = RunToSubLevel<Game::PackingBodyLevel>(index, 2);
    ASSERT_NE(teddy, nullptr);
    CheckLookAndWaitForTheView(*teddy);
    if (HasFatalFailure()) return;
    const Engine::Bounds area = teddy->m_packingArea->bounds();
    ASSERT_EQ(teddy->m_boneTargets.size(), 4u);
    for (std::size_t i = 0; i < teddy->m_boneTargets.size(); ++i) {
        Engine::Transform& handle = *teddy->m_boneTargets[i];
        // Checked just before each paw is moved, so it also shows that packing the earlier paws
        // did not pull this one inside.
        EXPECT_FALSE(teddy->IsBoneTargetInsideArea(handle)) << "sprawled out at the start";
        auto* sprite = handle.gameObject().GetComponentInChildren<Engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << "a handle to see";
        const Engine::Color idle = sprite->color();
        // Spreads the four handles evenly around the middle of the area: i = 0 to 3 gives x
        // offsets of -0.45, -0.15, 0.15 and 0.45.
        const Vector3 spot(area.center.x + (static_cast<float>(i) - 1.5f) * 0.3f, area.center.y + 0.1f, 0.0f);
        const Vector2 press = PressPointOf(*handle.GetComponent<Game::BoneTarget>());
        Press(press);
        EXPECT_NE(sprite->color(), idle) << "lit while held";
        // Slides to the spot's own screen point, without FingerFor, because a handle is expected
        // right under the finger.
        Slide(press, OnScreen(spot));
        EXPECT_LT(Engine::Distance(handle.position(), spot), 0.02f) << "the handle follows the finger";
        // The limb it pulls points its way, after the frame's constraints.
        app->Frame();
        const Engine::MultiAimConstraint* limb = nullptr;
        for (const auto* aim : teddy->gameObject().GetComponentsInChildren<Engine::MultiAimConstraint>()) {
            // The limb that belongs to a handle is the one whose constraint has that handle as its
            // first source.
            if (!aim->m_sourceObjects.empty() && aim->m_sourceObjects.front().Get() == &handle) limb = aim;
        }
        ASSERT_NE(limb, nullptr) << "a limb aims at " << handle.gameObject().name();
        // Turns the constraint's local aim axis into world space. Both vectors have length 1, so
        // their dot product is the cosine of the angle between them, and 0.999 allows about 2.6
        // degrees.
        const Vector3 along = limb->transform().rotation() * glm::normalize(limb->m_aimAxis);
        const Vector3 toHandle = glm::normalize(handle.position() - limb->transform().position());
        EXPECT_GT(glm::dot(along, toHandle), 0.999f) << "the limb points at its handle";
        // The last lift is the one that completes the level, so the check for an unfinished level
        // runs for the first three paws only.
        if (i + 1 < teddy->m_boneTargets.size()) {
            Lift(OnScreen(spot));
            EXPECT_FALSE(teddy->IsCompleted());
        } else {
            Lift(OnScreen(spot));
        }
        EXPECT_EQ(sprite->color(), idle);
    }
    EXPECT_TRUE(teddy->IsCompleted()) << "all four paws in the box on the last lift";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
}

}  // namespace
}  // namespace Tests::MoneyPackingScenario
