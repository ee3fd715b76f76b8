/*
 * Checks the money sorting game from its smallest rule up: when an item lies inside a tray's area,
 * how dropped bundles are accepted, refused, stacked and scored, and how the lamp, the spawn list
 * and the printer behave around it. In the sorting tests a simulated pointer drags a bundle, its
 * release event reaches the level, and the level offers it to the trays in order. Bundles must be
 * connected with Listen before they are dragged, or the level never hears of the drop. Timed
 * movement is stepped by frames, so positions are read only after enough frames have run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/reflect/ContentError.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/scene/Transform.h"
#include "minigames/interactables/SelectionHandler.h"
#include "minigames/money/IContainerItem.h"
#include "minigames/money/ItemsContainer.h"
#include "minigames/money/LabeledMoneyLevel.h"
#include "minigames/money/MoneyContainer.h"
#include "minigames/money/MoneySpawnList.h"
#include "minigames/money/Printer.h"
#include "minigames/money/UltravioletItem.h"
#include "minigames/money/UltravioletLamp.h"
#include "tests/minigames/interactables/EventCounter.h"
#include "support/EngineFixture.h"
#include "tests/minigames/interactables/InteractablesScene.h"

using Engine::Bounds;
using Engine::Vector3;

namespace MoneyTests {
namespace {

// An item that reports the boxes a test gives it.
class BoxItem : public Game::IContainerItem {
public:
    // An empty optional means the item has no footprint boxes, and the area then falls back on
    // Bounds(). A list, even one without entries, takes precedence over it.
    std::optional<std::vector<Engine::Bounds>> Boundses() const override { return boxes; }
    // Inside this class the method name Bounds hides the type of the same name, so the type has to
    // be written Engine::Bounds.
    Engine::Bounds Bounds() const override { return single; }
    // Throwing makes a containment check that reached for the item's transform fail loudly; the
    // boxes alone must decide.
    Engine::Transform& Transform() override { throw std::logic_error("not used"); }
    bool IsOnContainer() const override { return on; }
    void SetIsOnContainer(bool value) override { on = value; }

    std::optional<std::vector<Engine::Bounds>> boxes;
    Engine::Bounds single;
    bool on = false;
};

struct ContainmentCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::optional<std::vector<Bounds>> boxes;
    Bounds single;
    bool inside;
};

// Shown by name, in test listings and failures alike.
void PrintTo(const ContainmentCase& c, std::ostream* out) { *out << c.name; }

// The area: x and z from -1 to 1 (y from -0.1 to 0.1).
const Bounds kArea(Vector3(0.0f), Vector3(2.0f, 0.2f, 2.0f));

// WithParamInterface adds the parameter to an existing fixture. TestWithParam would bring in a
// second testing::Test base beside the one EngineFixture already has.
class ContainmentTest : public Tests::EngineFixture, public ::testing::WithParamInterface<ContainmentCase> {};

TEST_P(ContainmentTest, OnlyStrictlyInsideAcrossTheTableCounts) {
    const ContainmentCase& c = GetParam();
    Engine::GameObject& object = Create("Area");
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(kArea.size());
    auto& area = object.AddComponent<Game::ItemsContainer>();
    area.m_collider = &box;
    BoxItem item;
    item.boxes = c.boxes;
    item.single = c.single;
    EXPECT_EQ(area.IsOnContainer(item), c.inside);
}

// Bounds take a centre and a full size. A box at x 0.8, 0.5 wide, reaches 0.8 + 0.25 = 1.05 and is
// out; at 0.75 it reaches exactly 1.0, and touching the edge is refused as well. Height is
// ignored, so y = 5 still passes. In the footprint cases the single box is set to give the
// opposite answer, which proves it is not consulted: it lies at 9 where true is expected and at
// the centre where false is. An empty footprint passes because no box in it sticks out.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ContainmentTest,
    ::testing::Values(
        ContainmentCase{"WellInside", std::nullopt, Bounds(Vector3(0.2f, 0, 0.1f), Vector3(0.5f, 0.2f, 0.5f)), true},
        ContainmentCase{"StickingOutInX", std::nullopt, Bounds(Vector3(0.8f, 0, 0), Vector3(0.5f, 0.2f, 0.5f)), false},
        ContainmentCase{"StickingOutInZ", std::nullopt, Bounds(Vector3(0, 0, -0.9f), Vector3(0.5f, 0.2f, 0.3f)), false},
        ContainmentCase{"TouchingTheEdge", std::nullopt, Bounds(Vector3(0.75f, 0, 0), Vector3(0.5f, 0.2f, 0.5f)), false},
        ContainmentCase{"FarAboveStillInside", std::nullopt, Bounds(Vector3(0, 5, 0), Vector3(0.5f, 3.0f, 0.5f)), true},
        ContainmentCase{"AllFootprintBoxesInside", std::vector<Bounds>{Bounds(Vector3(-0.5f, 0, 0), Vector3(0.4f)),
                                                                       Bounds(Vector3(0.5f, 0, 0), Vector3(0.4f))},
                        Bounds(Vector3(9.0f), Vector3(1.0f)), true},
        ContainmentCase{"OneFootprintBoxOut", std::vector<Bounds>{Bounds(Vector3(-0.5f, 0, 0), Vector3(0.4f)),
                                                                  Bounds(Vector3(0.95f, 0, 0), Vector3(0.4f))},
                        Bounds(Vector3(0.0f), Vector3(0.1f)), false},
        ContainmentCase{"EmptyFootprint", std::vector<Bounds>{}, Bounds(Vector3(9.0f), Vector3(1.0f)), true}),
    [](const ::testing::TestParamInfo<ContainmentCase>& info) { return std::string(info.param.name); });

// The scene of the sorting chore in miniature: trays and bundles over the floor, played by pointer.
class MoneyScene : public InteractablesTests::InteractablesScene {
protected:
    void SetUp() override { Frames(1); }

    // A tray whose area is `size` (x, z) around `at` on the floor; its position is where bundles rest.
    Game::MoneyContainer& Tray(const std::string& name, Vector3 at, Engine::Vector2 size, bool labeled) {
        Engine::GameObject& object = Create(name);
        object.transform().SetPosition(at);
        Engine::GameObject& areaObject = Create(name + "Area", &object);
        auto& box = areaObject.AddComponent<Engine::BoxCollider>();
        box.SetSize({size.x, 0.05f, size.y});
        areaObject.SetLayer(2);
        auto& tray = object.AddComponent<Game::MoneyContainer>();
        tray.m_collider = &box;
        tray.m_isLabeledMoneyContainer = labeled;
        // GetAnnouncer throws when the list it needs is empty, so a tray gets one caption of each
        // kind.
        tray.m_goodAnnouncers = {{"Good!", Engine::Color::green}};
        tray.m_badAnnouncers = {{"Bad!", Engine::Color::red}};
        container.Inject(tray);
        return tray;
    }

    // A 0.8 x 0.2 x 0.4 bundle lying at `at`, that can be held and dragged over the floor.
    Game::UltravioletItem& Bundle(const std::string& name, Vector3 at, bool marked) {
        Engine::GameObject& object = Create(name);
        // The object stays inactive until its handler, renderer and layers are wired, so the
        // components do not wake up half configured.
        object.SetActive(false);
        object.transform().SetPosition(at);
        Engine::GameObject& notes = Create(name + "Notes", &object);
        // The scale sits on the child that is drawn, not on the bundle itself. The collider on the
        // parent is therefore unscaled and needs the same 0.8 x 0.2 x 0.4 size spelled out; change
        // the two together.
        notes.transform().SetLocalScale({0.8f, 0.2f, 0.4f});
        notes.AddComponent<Engine::MeshFilter>().SetPrimitive(Engine::PrimitiveType::Cube);
        auto& renderer = notes.AddComponent<Engine::MeshRenderer>();
        // Each bundle gets a material of its own, so light written to one bundle's material cannot
        // show up on another.
        renderer.SetSharedMaterial(std::make_shared<Engine::Material>());
        object.AddComponent<Engine::BoxCollider>().SetSize({0.8f, 0.2f, 0.4f});
        auto& handler = object.AddComponent<Game::SelectionHandler>();
        auto& bundle = object.AddComponent<Game::UltravioletItem>();
        bundle.m_selectionHandler = &handler;
        bundle.m_meshRenderer = &renderer;
        bundle.m_moveLayers = Engine::LayerMask::Of(kFloorLayer);
        bundle.m_isLabeledBundle = marked;
        bundle.Inject(container);
        object.SetActive(true);
        return bundle;
    }

    // A sorting level over the trays, listening to `bundles`' releases as if it had spawned them.
    Game::LabeledMoneyLevel& Level(std::vector<Game::MoneyContainer*> trays, int count) {
        Engine::GameObject& object = Create("Sorting");
        auto& level = object.AddComponent<Game::LabeledMoneyLevel>();
        for (Game::MoneyContainer* tray : trays) level.m_containers.emplace_back(tray);
        level.m_moneyBundlesCount = count;
        return level;
    }
    void Listen(Game::LabeledMoneyLevel& level, Game::UltravioletItem& bundle) {
        bundle.EventUnSelected().Add(&level, &Game::LabeledMoneyLevel::OnUnSelected);
    }

    // Picks the bundle up, drags it to `to` on the floor and lets go; then lets its hop finish.
    void DragTo(Game::UltravioletItem& bundle, Vector3 to) {
        // Only x and z of `to` are used, as the pointer moves over the floor at y = 0. The 30
        // frames at the end are half a second at 60 frames per second; without them a test would
        // read the position in the middle of a hop.
        Down(bundle.transform().position());
        Drag(Vector3(to.x, 0.0f, to.z));
        Drag(Vector3(to.x, 0.0f, to.z));
        Up(Vector3(to.x, 0.0f, to.z));
        Frames(30);
    }
};

TEST_F(MoneyScene, ABundleDroppedBesideTheTraysHopsBackAndStaysInPlay) {
    Game::MoneyContainer& marked = Tray("Marked", {-2, 0.1f, 2}, {1.2f, 0.8f}, true);
    Game::MoneyContainer& clear = Tray("Clear", {2, 0.1f, 2}, {1.2f, 0.8f}, false);
    Game::LabeledMoneyLevel& level = Level({&marked, &clear}, 2);
    Game::UltravioletItem& bundle = Bundle("Bundle", {0, 0.1f, -2}, true);
    Listen(level, bundle);

    // The bundle covers x from -0.4 to 0.4, while the trays' areas span -2.6 to -1.4 and 1.4 to
    // 2.6, so it lies in neither.
    DragTo(bundle, {0, 0.1f, 2});  // between the trays
    EXPECT_FALSE(bundle.IsOnContainer());
    EXPECT_LT(Engine::Distance(bundle.transform().position(), {0, 0.1f, -2}), 1e-3f) << "back where it was picked up";
    EXPECT_EQ(level.VerifiedMoneyBundles(), 0);

    // Here the bundle covers x 1.6 to 2.4 and z 1.8 to 2.2, strictly within the tray's 1.4 to 2.6
    // and 1.6 to 2.4.
    DragTo(bundle, {2, 0.1f, 2});
    EXPECT_TRUE(bundle.IsOnContainer()) << "still listened to: the second drop is judged";
    EXPECT_EQ(clear.Items().size(), 1u);
    EXPECT_LT(Engine::Distance(bundle.transform().position(), clear.transform().position()), 1e-3f) << "hops onto the tray";
}

TEST_F(MoneyScene, TheScoreCountsAClearBundleAmongTheMarkedOnceAndAMarkedOneAmongTheClearTwice) {
    Game::MoneyContainer& marked = Tray("Marked", {-2, 0.1f, 2}, {1.2f, 0.8f}, true);
    Game::MoneyContainer& clear = Tray("Clear", {2, 0.1f, 2}, {1.2f, 0.8f}, false);
    Game::LabeledMoneyLevel& level = Level({&marked, &clear}, 2);
    Game::UltravioletItem& markedBundle = Bundle("MarkedBundle", {-1, 0.1f, -2}, true);
    Game::UltravioletItem& clearBundle = Bundle("ClearBundle", {1, 0.1f, -2}, false);
    Listen(level, markedBundle);
    Listen(level, clearBundle);

    // The score counts penalties, so lower is better: a marked bundle among the clear ones costs 2
    // and a clear one among the marked costs 1, which makes 2 + 1 = 3 after both drops.
    DragTo(markedBundle, {2, 0.1f, 2});  // wrong: into the clear tray
    EXPECT_EQ(level.Score(), 2);
    EXPECT_FALSE(level.IsCompleted());
    DragTo(clearBundle, {-2, 0.1f, 2});  // wrong again
    EXPECT_EQ(level.Score(), 3);
    EXPECT_TRUE(level.IsCompleted()) << "the second accepted drop ends the sorting";
    EXPECT_EQ(marked.ClearBundles(), 1);
    EXPECT_EQ(clear.LabeledBundles(), 1);
}

TEST_F(MoneyScene, APerfectSortScoresZeroAndASortedBundleIsNotJudgedAgain) {
    Game::MoneyContainer& marked = Tray("Marked", {-2, 0.1f, 2}, {1.2f, 0.8f}, true);
    Game::MoneyContainer& clear = Tray("Clear", {2, 0.1f, 2}, {1.2f, 0.8f}, false);
    // A count of 3 with only two bundles keeps the sorting from completing during the test.
    Game::LabeledMoneyLevel& level = Level({&marked, &clear}, 3);
    Game::UltravioletItem& first = Bundle("First", {-1, 0.1f, -2}, true);
    Game::UltravioletItem& second = Bundle("Second", {1, 0.1f, -2}, false);
    Listen(level, first);
    Listen(level, second);

    DragTo(first, {-2, 0.1f, 2});
    EXPECT_EQ(level.VerifiedMoneyBundles(), 1);
    // Taken out again and dropped on the table: it neither hops back nor counts a second time.
    const Vector3 onTray = first.transform().position();
    // An unsorted bundle dropped here would hop back to where it was picked up, leaving a distance
    // of about 0. Staying put gives about 2.8, the way from (-2, 2) to (0, 0).
    DragTo(first, {0, 0.1f, 0});
    EXPECT_GT(Engine::Distance(first.transform().position(), onTray), 0.5f) << "it stays where it was dropped";
    EXPECT_EQ(level.VerifiedMoneyBundles(), 1);
    EXPECT_EQ(marked.Items().size(), 1u) << "still counted in its first tray";

    DragTo(second, {2, 0.1f, 2});
    EXPECT_EQ(level.Score(), 0);
}

TEST_F(MoneyScene, OverlappingTraysGiveTheBundleToTheFirstInOrder) {
    Game::MoneyContainer& first = Tray("First", {0, 0.1f, 2}, {2.0f, 1.0f}, true);
    Game::MoneyContainer& second = Tray("Second", {0.2f, 0.1f, 2}, {2.0f, 1.0f}, false);
    Game::LabeledMoneyLevel& level = Level({&first, &second}, 5);
    Game::UltravioletItem& bundle = Bundle("Bundle", {0, 0.1f, -2}, false);
    Listen(level, bundle);
    // At x 0.1 the bundle covers -0.3 to 0.5, inside both the first area (-1 to 1) and the second
    // (-0.8 to 1.2). The bundle is unmarked and the first tray is the marked one, so it is the
    // order that decides and not which tray would be right.
    DragTo(bundle, {0.1f, 0.1f, 2});
    EXPECT_EQ(first.Items().size(), 1u);
    EXPECT_TRUE(second.Items().empty());
}

TEST_F(MoneyScene, ATrayStacksItsBundlesByItsStepAndSaysWhenACaptionListIsMissing) {
    Game::MoneyContainer& tray = Tray("Tray", {0, 0.1f, 2}, {2.0f, 1.0f}, true);
    // Each bundle rests one step above the one before: the first at the tray's own 0.1, the second
    // at 0.1 + 0.2 = 0.3.
    tray.m_stackStep = {0, 0.2f, 0};
    Game::UltravioletItem& a = Bundle("A", {-1, 0.1f, -2}, true);
    Game::UltravioletItem& b = Bundle("B", {1, 0.1f, -2}, true);
    tray.AddItem(&a);
    tray.AddItem(&b);
    Frames(30);
    EXPECT_NEAR(a.transform().position().y, 0.1f, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, 0.3f, 1e-3f);
    // The caption list is picked by whether the bundle suits the tray. The marked bundle in this
    // marked tray needs the good list, now empty, and throws; the unmarked one needs the bad list,
    // which still has its entry.
    tray.m_goodAnnouncers.clear();
    EXPECT_THROW(tray.GetAnnouncer(a), std::logic_error);
    EXPECT_NO_THROW(tray.GetAnnouncer(Bundle("C", {0, 0.1f, -1}, false))) << "the bad list is still there";
}

TEST_F(MoneyScene, TheLampLightsItsBundleOnlyWhileAFingerIsDown) {
    Game::UltravioletItem& bundle = Bundle("Bundle", {2, 0.1f, -2}, true);
    Engine::GameObject& lampObject = Create("Lamp");
    lampObject.transform().SetPosition({1, 2, 3});
    auto& lamp = lampObject.AddComponent<Game::UltravioletLamp>();
    lamp.Inject(container);
    lamp.SetMaskable(&bundle);
    // Reads the material anew on each call, so the same lambda serves before, during and after the
    // touch.
    auto lit = [&] { return bundle.m_meshRenderer->sharedMaterial()->GetVector(Game::UltravioletItem::kUltravioletPos); };
    const Engine::Vector4 before = lit();

    Frames(3);
    EXPECT_EQ(lit(), before) << "no finger, no light";
    Down({-3, 0, 3});  // anywhere on the screen
    Frames(1);
    EXPECT_EQ(lit(), Engine::Vector4(1, 2, 3, 0));
    Up({-3, 0, 3});
    // The lamp is moved after the finger is lifted so that a lamp still writing would be noticed:
    // the bundle would then show (4, 5, 6) instead of the old position.
    lampObject.transform().SetPosition({4, 5, 6});
    Frames(3);
    EXPECT_EQ(lit(), Engine::Vector4(1, 2, 3, 0)) << "the last light stays on the bundle";
}

TEST(MoneySpawnListTest, TemplatesComeInTurnFromTheFirstAndAnEmptyListIsRefused) {
    Game::MoneySpawnList list;
    list.SetName("Bundles");
    EXPECT_THROW(list.GetTemplate(), std::logic_error);
    for (int i = 0; i < 3; ++i) {
        Engine::ContentErrors errors;
        list.m_templates.push_back(Engine::PrefabAsset::Parse(R"({"name": "Bundle"})", "Bundle.prefab.json", errors));
        // An assertion that stops the test, because the draws below dereference these templates.
        ASSERT_TRUE(list.m_templates.back()) << errors.ToString();
    }
    // The three templates are parsed from the same text, so only their addresses can tell them
    // apart.
    std::vector<const Engine::PrefabAsset*> order;
    for (int i = 0; i < 4; ++i) order.push_back(list.GetTemplate().get());
    EXPECT_EQ(order, (std::vector<const Engine::PrefabAsset*>{list.m_templates[0].get(), list.m_templates[1].get(),
                                                              list.m_templates[2].get(), list.m_templates[0].get()}));
    // Four draws have been made, so the next in turn would be the second template. Getting the
    // first shows that Init starts the turn over.
    list.Init();
    EXPECT_EQ(list.GetTemplate().get(), list.m_templates[0].get()) << "a new table starts with the first";
}

class PrinterTest : public InteractablesTests::InteractablesScene {};

TEST_F(PrinterTest, PausedHalfwayItFinishesAfterTheRemainingHalfAndRaisesItsEventOnce) {
    Engine::GameObject& object = Create("Printer");
    object.SetActive(false);
    Engine::GameObject& paper = Create("Paper", &object);
    Engine::GameObject& paperEnd = Create("PaperEnd", &object);
    paperEnd.transform().SetPosition({0, 0, 1});
    Engine::GameObject& result = Create("Result", &object);
    result.transform().SetPosition({0, 1, 0});
    Engine::GameObject& resultEnd = Create("ResultEnd", &object);
    resultEnd.transform().SetPosition({2, 1, 0});
    auto& counter = Create("Counter").AddComponent<InteractablesTests::EventCounter>();
    auto& printer = object.AddComponent<Game::Printer>();
    // With 60 frames to the full duration, 30 frames bring the progress to 0.5: the paper is then
    // at z 0.5 on its way to 1, and the result at x 1.0 on its way to 2. One frame is about 0.017
    // of progress, which the 0.02 tolerance covers; the result travels twice as far and gets 0.04.
    printer.m_duration = 1.0f;  // 60 frames of the fixed step
    printer.m_paperTranform = &paper.transform();
    printer.m_paperTarget = &paperEnd.transform();
    printer.m_resultTranform = &result.transform();
    printer.m_resultTarget = &resultEnd.transform();
    printer.m_OnCompleteEvent = counter.Event();
    object.SetActive(true);

    Frames(10);
    EXPECT_EQ(printer.Progress(), 0.0f) << "idle until started";
    // This is the printer's own switch, which starts and pauses the printing; the object itself
    // has been active since the set-up.
    printer.SetActive(true);
    Frames(30);
    EXPECT_NEAR(printer.Progress(), 0.5f, 0.02f);
    EXPECT_NEAR(paper.transform().position().z, 0.5f, 0.02f);
    EXPECT_NEAR(result.transform().position().x, 1.0f, 0.04f);
    printer.SetActive(false);
    // As many frames as a whole print takes, so a printer that ignored the pause would have
    // finished by now.
    Frames(60);
    EXPECT_NEAR(printer.Progress(), 0.5f, 0.02f) << "paused, it keeps its progress";
    printer.SetActive(true);
    // 30 + 28 = 58 running frames fall just short of the 60 needed, and the 4 after them make 62.
    // A printer that started over on resuming would have run only 32 and not raised its event yet.
    Frames(28);
    EXPECT_EQ(counter.count, 0);
    Frames(4);
    EXPECT_EQ(counter.count, 1) << "the remaining half took half the duration";
    EXPECT_NEAR(paper.transform().position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(result.transform().position().x, 2.0f, 1e-4f);
    // Runs on past the end to catch an event that is raised again on later frames.
    Frames(30);
    EXPECT_EQ(counter.count, 1) << "once";
}

}  // namespace
}  // namespace MoneyTests
