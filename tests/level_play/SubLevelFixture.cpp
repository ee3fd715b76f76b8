/*
 * Builds the scene that sub-level tests run in and the tools they drive it with. SetUp works in a
 * fixed order: journal and asset index, UI manager, camera and effects, container bindings, and
 * the HUD last, because it is loaded over several frames and needs the rest in place. Events made
 * by Calls reach the Probe object, which writes into the fixture's journal through a static
 * pointer, while reports to the hub raise wins. TearDown cuts that pointer before the scene goes.
 */
#include "tests/level_play/SubLevelFixture.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "meta/ui/UIPanels.h"

namespace LevelPlayTests {

// Shared by all probes, and set just between SetUp and TearDown.
std::vector<std::string>* Probe::Journal = nullptr;

// Calls refers to Mark by this string, so a renamed method has to be changed in both places.
void Probe::Reflect(Engine::TypeBuilder<Probe>& builder) {
    builder.Method("Hit", &Probe::Hit).Method("Mark", &Probe::Mark);
}

// On the object "Probe" the tag "won" becomes "Probe.won". With no journal attached the call is
// dropped.
void Probe::Note(const std::string& what) {
    if (Journal) Journal->push_back(gameObject().name() + "." + what);
}

// Names the base class so that reflection reaches the fields and methods inherited from
// PuzzleLevelInfo; nothing of TestLevel's own is registered.
void TestLevel::Reflect(Engine::TypeBuilder<TestLevel>& builder) { builder.Base<Game::PuzzleLevelInfo>(); }

namespace {

// The guid in m_announcersConfig must equal kAnnouncerGuid, under which WriteContent lists the
// captions. Task starts with a text of its own, so a test can tell that the level replaced it.
const char* kGamePanelPrefab = R"({"name": "GamePanel", "layer": 5,
  "components": [{"type": "RectTransform"},
    {"type": "GamePanel", "m_taskText": {"ref": "Task", "component": "Text"},
     "m_resultText": {"ref": "Result", "component": "Text"}, "m_announcersConfig": "f0000000000000000000000000000001"}],
  "children": [
    {"name": "Task", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Text", "text": "authored task"}]},
    {"name": "Result", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

// A single good caption makes the praise predictable. The sorting captions go from worst to best,
// and tests rely on that order: score 1 gets the second, 7 the third, 12 the fourth.
const char* kAnnouncerConfig = R"({"type": "AnnouncerConfig",
  "GoodAnnouncer": [{"text": "Great!", "color": "#33CC33FF"}],
  "BadAnnouncer": [{"text": "Oops", "color": "#FF3333FF"}],
  "MoneySortAnnouncer": [{"text": "Nothing sorted", "color": "#888888FF"}, {"text": "Not bad", "color": "#FFFFFFFF"},
                         {"text": "Good sorting", "color": "#FFEE55FF"}, {"text": "Perfect sorting", "color": "#FFAA00FF"}]})";

}  // namespace

void SubLevelFixture::SetUp() {
    UiFixture::SetUp();
    Probe::Journal = &journal;
    std::vector<std::string> lines = ShippedEntries("anim/ui/");
    // A virtual call, so a derived fixture can supply other content. It has to come before
    // OpenIndex, which takes the finished list.
    WriteContent(lines);
    OpenIndex(lines);
    Zarvo::Meta::Core::UIManager& ui = MakeManager();

    Engine::DiContainer& c = project->container();
    Engine::GameObject& cameraObject = Create("GameCamera");
    camera = &cameraObject.AddComponent<Engine::Camera>();
    Engine::GameObject& managers = Create("Managers");
    cameraManager = &managers.AddComponent<Game::CameraManager>();
    cameraManager->m_camera = camera;
    // One second is 60 frames; the frame counts that tests expect for glides rest on this value.
    cameraManager->m_movingTime = 1.0f;
    cameraManager->Initialize(c);
    fx = &managers.AddComponent<Game::FxManager>();
    fx->m_confettiParticles = &Create("Confetti", &managers).AddComponent<Engine::ParticleSystem>();
    fx->Initialize(c);
    probe = &Create("Probe");
    probe->AddComponent<Probe>();

    hub = std::make_shared<Game::StateManagerProxy>();
    hub->OnLevelCompleteEvent().Add([this] { ++wins; });
    // The same hub is bound under both interfaces, so a report through either one reaches the
    // object whose events the tests listen to.
    c.BindInstance<Game::ILevelResult>(std::shared_ptr<Game::ILevelResult>(hub));
    c.BindInstance<Game::IStateComplete>(std::shared_ptr<Game::IStateComplete>(hub));
    ads = std::make_shared<RecordingAds>();
    c.BindInstance<Zarvo::CoreProxy::IAdsProxy>(std::shared_ptr<Zarvo::CoreProxy::IAdsProxy>(ads));
    progress = std::make_shared<Zarvo::Meta::GameCore::DataModel>();
    // The lowest level number at which a win asks for an interstitial, so tests see requests
    // unless they change it.
    progress->Data().CurrentLevelNumber = 2;
    c.BindInstance<Zarvo::Meta::GameCore::DataModel>(progress);
    c.BindInstance<Zarvo::Meta::Core::UIManager>(ui);

    ui.ShowPanel(Zarvo::Meta::Core::UIPanels::GamePanel, std::shared_ptr<Zarvo::Meta::Core::UIPanelData>());
    // Hud() dereferences the panel unchecked, so a HUD that never loads must fail here; a fatal
    // failure in SetUp keeps the test body from running.
    ASSERT_TRUE(FramesUntil([this] { return manager->TryGetPanel<Game::GamePanel>() != nullptr; }));
    // Anything written while the HUD was loading is not part of the test.
    journal.clear();
}

void SubLevelFixture::WriteContent(std::vector<std::string>& lines) {
    content.Write("panels/GamePanel.prefab.json", kGamePanelPrefab);
    lines.push_back(Tests::AssetLine(Zarvo::Meta::Core::UIPanels::GamePanel, "panels/GamePanel.prefab.json", "prefab",
                                     "Panels/GamePanel"));
    content.Write("configs/Announcer.asset.json", kAnnouncerConfig);
    lines.push_back(Tests::AssetLine(kAnnouncerGuid, "configs/Announcer.asset.json", "config", "Announcer"));
}

// Takes the midpoint of two opposite corners and drops z: corners (100, 200) and (300, 260) give
// (200, 230). An object without a RectTransform throws, so a wrong target fails loudly.
Engine::Vector2 SubLevelFixture::ScreenCentre(const Engine::GameObject& element) {
    const auto* rect = element.GetComponent<Engine::RectTransform>();
    if (!rect) throw std::logic_error(element.name() + " is not a UI element");
    const auto corners = rect->GetWorldCorners();
    return Engine::Vector2((corners[0] + corners[2]) * 0.5f);
}

// Press and release go into separate frames, so a tap costs two frames of game time, which tests
// that count frames must allow for. The point is measured once, so the release lands there even if
// the press moves or hides the element.
void SubLevelFixture::Tap(const Engine::GameObject& element) {
    const Engine::Vector2 at = ScreenCentre(element);
    headless->Enqueue(Engine::InputEvent::PointerDown(at));
    Frames(1);
    headless->Enqueue(Engine::InputEvent::PointerUp(at));
    Frames(1);
}

void SubLevelFixture::TearDown() {
    // Comes first, so that events fired while the scene is taken down no longer write to the
    // journal.
    Probe::Journal = nullptr;
    UiFixture::TearDown();
}

// Needs the probe object, so it works from SetUp onwards. The call is bound to the component and
// carries the tag as its argument.
Engine::EditorEvent SubLevelFixture::Calls(const std::string& tag) {
    Engine::EditorEvent editorEvent;
    editorEvent.AddCall(*probe->GetComponent<Probe>(), "Mark", Engine::MethodArg(std::string(tag)));
    return editorEvent;
}

// With force the camera jumps to the position at once; without it the camera glides there over the
// manager's moving time.
std::shared_ptr<Game::CameraData> SubLevelFixture::View(Engine::Vector3 position, bool force) {
    auto view = std::make_shared<Game::CameraData>();
    view->m_targetPosition = position;
    view->m_isMoveForce = force;
    return view;
}

// Tests the condition before the first frame, so one that already holds gives 0. If it never holds
// the result equals the limit, 600 frames or 10 s by default, so callers need a bound or a second
// check to notice.
int SubLevelFixture::FramesTaken(const std::function<bool()>& done, int limit) {
    int frames = 0;
    while (frames < limit && !done()) {
        Frames(1);
        ++frames;
    }
    return frames;
}

}  // namespace LevelPlayTests

// Stands outside the namespace, so the types are written with their full names.
ENGINE_COMPONENT_AS(LevelPlayTests::Probe, "LevelPlayTests.Probe")
ENGINE_COMPONENT_AS(LevelPlayTests::TestLevel, "LevelPlayTests.TestLevel")
