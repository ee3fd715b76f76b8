/*
 * Tests for SceneManager: single and additive loads, asynchronous loads, unloading, objects kept
 * alive across loads, failed loads and the numbered build list. The fixture writes a small content
 * folder of JSON, opens an asset database on it, and wires a SceneManager to the app's frame loop.
 * Probe components in those scenes write their lifecycle callbacks to one shared journal, so a
 * test can check order as well as outcome. Much of the behaviour is split between the call itself
 * and the end of a frame, so the tests check state before and after Frames(n), and moving a Frames
 * call changes what is being tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/prefab/SceneManager.h"
#include "engine/runtime/FrameWiring.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"

namespace {

// Global because probes are created from scene JSON and so cannot be handed a reference, unlike
// Tests::Recorder, which takes the journal as an argument. Both write here, which puts their lines
// in one sequence.
std::vector<std::string> g_journal;  // reset by the fixture

// Journals its callbacks as "<m_label>.<Callback>".
class SceneTestProbe : public Engine::Component {
public:
    // Exposes m_label under the same key that SceneWithProbe writes, so the label comes from the
    // scene file. It has to be filled in before Awake runs, or the first entry would read ".Awake"
    // instead of "A.Awake".
    static void Reflect(Engine::TypeBuilder<SceneTestProbe>& b) { b.Field("m_label", &SceneTestProbe::m_label); }
    std::string m_label;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { g_journal.push_back(m_label + "." + what); }
};

}  // namespace

// The unnamed namespace is closed before this line and reopened after it, so the macro expands at
// global scope, where the name SceneTestProbe still resolves. Scene files refer to the component
// by this same name in "type".
ENGINE_COMPONENT(SceneTestProbe)

namespace {

using Engine::LoadSceneMode;
using Engine::LogLevel;
using Engine::Scene;
using Engine::SceneManager;

// The literal for this GUID is repeated in the "listed twice" case of
// BuildListProblemsNameTheEntry, so the two must change together.
constexpr const char* kA = "dddddddddddddddddddddddddddddd0a";
constexpr const char* kB = "dddddddddddddddddddddddddddddd0b";
constexpr const char* kC = "dddddddddddddddddddddddddddddd0c";
constexpr const char* kBroken = "dddddddddddddddddddddddddddddd0d";
constexpr const char* kGone = "dddddddddddddddddddddddddddddd0e";
constexpr const char* kThing = "dddddddddddddddddddddddddddddd0f";

// Builds a scene with one root holding one probe. Label "A" gives a root named "A_Root" and
// journal lines such as "A.Awake". The label is pasted into the JSON unescaped, so it must not
// contain quotes or backslashes.
std::string SceneWithProbe(const std::string& label) {
    return R"({"roots": [{"name": ")" + label + R"(_Root", "components": [{"type": "SceneTestProbe", "m_label": ")" +
           label + R"("}]}]})";
}

bool Has(const std::vector<std::string>& journal, const std::string& line) {
    return std::find(journal.begin(), journal.end(), line) != journal.end();
}

class SceneManagerTest : public Tests::EngineFixture {
protected:
    SceneManagerTest() {
        g_journal.clear();
        // Entry order matters: the failed-load test expects Thing at /assets/5, which is the sixth
        // line counted from zero.
        content.Write("assets.json", Tests::Index({
                                         Tests::AssetLine(kA, "scenes/A.scene.json", "scene", "A"),
                                         Tests::AssetLine(kB, "scenes/B.scene.json", "scene", "B"),
                                         Tests::AssetLine(kC, "scenes/C.scene.json", "scene", "C"),
                                         Tests::AssetLine(kBroken, "scenes/Broken.scene.json", "scene", "Broken"),
                                         Tests::AssetLine(kGone, "scenes/Gone.scene.json", "scene", "Gone"),
                                         Tests::AssetLine(kThing, "prefabs/Thing.prefab.json", "prefab", "Thing"),
                                     }));
        content.Write("scenes/A.scene.json", SceneWithProbe("A"));
        content.Write("scenes/B.scene.json", SceneWithProbe("B"));
        content.Write("scenes/C.scene.json", SceneWithProbe("C"));
        // The first root is valid and the second names an unknown component type, so a load that
        // built objects while still reading would leave "Fine" behind. The failed-load test looks
        // for exactly that.
        content.Write("scenes/Broken.scene.json",
                      R"({"roots": [{"name": "Fine"}, {"name": "Bad", "components": [{"type": "NoSuchThing"}]}]})");
        content.Write("scenes/Gone.scene.json", SceneWithProbe("Gone"));
        content.Write("prefabs/Thing.prefab.json", R"({"name": "Thing"})");
        // Names one scene by address and the other by GUID, to show that the build list accepts
        // both and stores GUIDs.
        content.Write("build.json", R"({"scenes": ["A", ")" + std::string(kB) + R"("]})");

        Engine::ContentErrors errors;
        assets = Engine::OpenEngineAssets(content.root(), errors);
        if (assets) Serve(*assets);
        EXPECT_TRUE(errors.empty()) << errors.ToString();
        // Removed only after the database has opened without errors, so the index still lists Gone
        // and the missing file first shows up when the scene is loaded.
        content.Remove("scenes/Gone.scene.json");
        scenes = std::make_unique<SceneManager>(app->world(), *assets);
        scenesFrame = Engine::WireToFrame(*app, *scenes);
        // Lives in the scene that exists before any load, so "Old.OnDestroy" in the journal shows
        // that the first single load replaced that scene too.
        old = &Create("Old");
        old->AddComponent<Tests::Recorder>(g_journal, "Old");
    }
    // Takes things down in reverse order of setup: the frame wiring refers to the manager, and the
    // manager was built on the app's world, so both go before the base fixture's teardown.
    void TearDown() override {
        scenesFrame.Dispose();
        scenes.reset();
        EngineFixture::TearDown();
    }

    // Lists what the manager reports, in load order. This can differ from
    // app->world().sceneCount(): a scene waiting to be destroyed and the keep-alive scene are both
    // left out here.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < scenes->sceneCount(); ++i) names.push_back(scenes->GetSceneAt(i)->name());
        return names;
    }

    // Members are destroyed in reverse order of declaration, so the folder outlives the database
    // opened on it, and the database outlives the manager that uses it.
    Tests::TempContent content;
    Engine::LogCapture log;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<SceneManager> scenes;
    Engine::Subscription scenesFrame;
    Engine::GameObject* old = nullptr;
};

TEST_F(SceneManagerTest, SingleReplacesTheLoadedScenesAndAdditiveJoinsThem) {
    Scene* a = scenes->LoadScene("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(scenes->GetActiveScene(), a);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(scenes->GetSceneByName("Test"), nullptr);  // on its way out
    EXPECT_NE(a->Find("A_Root"), nullptr);
    Frames(1);
    EXPECT_EQ(app->world().sceneCount(), 1u);
    EXPECT_TRUE(Has(g_journal, "Old.OnDestroy"));

    Scene* b = scenes->LoadScene(kB, LoadSceneMode::Additive);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(scenes->GetActiveScene(), a);
    EXPECT_EQ(scenes->GetSceneByName("B"), b);
    Frames(1);

    // Drops the entries from loading A and B, so the exact comparisons below see only what loading
    // C causes.
    g_journal.clear();
    Scene* c = scenes->LoadScene("C", LoadSceneMode::Single);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(scenes->GetActiveScene(), c);
    // The new scene wakes first; the replaced ones go at the end of the frame, oldest first.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.Start", "A.OnDestroy", "B.OnDestroy"}));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(app->world().sceneCount(), 1u);
}

TEST_F(SceneManagerTest, SceneLoadedComesAfterAwakeAndOnEnableAndBeforeStart) {
    std::vector<std::string> seen;
    scenes->sceneLoaded.Add([&](Scene& scene, LoadSceneMode mode) {
        seen.push_back(scene.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        EXPECT_NE(scene.Find(scene.name() + "_Root"), nullptr);
        const std::string label = scene.name();
        EXPECT_TRUE(Has(g_journal, label + ".Awake"));
        EXPECT_TRUE(Has(g_journal, label + ".OnEnable"));
        EXPECT_FALSE(Has(g_journal, label + ".Start"));
        // A was loaded singly and stays active while B and C join it, so an additive load must
        // report "A" here. For a single load the new scene is already active when the event fires.
        EXPECT_EQ(scenes->GetActiveScene()->name(), mode == LoadSceneMode::Single ? label : "A");
    });
    ASSERT_NE(scenes->LoadScene("A"), nullptr);
    ASSERT_NE(scenes->LoadScene("B", LoadSceneMode::Additive), nullptr);
    auto c = scenes->LoadSceneAsync("C", LoadSceneMode::Additive);
    // The asynchronous load of C has been requested but not carried out, so its event is still
    // missing until the next frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"A single", "B additive"}));
    Frames(1);
    EXPECT_TRUE(c.Succeeded()) << c.error();
    EXPECT_EQ(seen, (std::vector<std::string>{"A single", "B additive", "C additive"}));
}

TEST_F(SceneManagerTest, KeptAliveObjectsSurviveSingleLoads) {
    ASSERT_NE(scenes->LoadScene("A"), nullptr);
    Engine::GameObject& keeper = scenes->GetActiveScene()->CreateGameObject("Keeper");
    keeper.AddComponent<Tests::Recorder>(g_journal, "Keeper");
    keeper.transform().SetPosition({1.0f, 2.0f, 3.0f});
    Engine::GameObject& child = keeper.CreateChild("Child");
    scenes->DontDestroyOnLoad(keeper);
    // Only a root object can be kept alive; a child is refused with an exception. The child still
    // moves along with its parent, as the scene comparison below shows.
    EXPECT_THROW(scenes->DontDestroyOnLoad(child), std::invalid_argument);

    ASSERT_NE(scenes->keepAliveScene(), nullptr);
    EXPECT_EQ(keeper.scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(&child.scene(), &keeper.scene());
    EXPECT_EQ(keeper.transform().position(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(scenes->GetActiveScene()->name(), "A");

    // Taken before the load so that it can report whether the object survived. It is tested with
    // ASSERT_TRUE before being dereferenced further down.
    const Engine::Ref<Engine::GameObject> kept(keeper);
    ASSERT_NE(scenes->LoadScene("B"), nullptr);
    Frames(2);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(Has(g_journal, "A.OnDestroy"));
    EXPECT_FALSE(Has(g_journal, "Keeper.OnDestroy"));
    EXPECT_TRUE(Has(g_journal, "Keeper.Update"));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(scenes->GetActiveScene()->name(), "B");
    EXPECT_EQ(kept->childCount(), 1u);

    // Refusal is reported through the operation, not by throwing: after a frame it is done but not
    // successful, and the kept object is still there.
    auto refused = scenes->UnloadSceneAsync(*scenes->keepAliveScene());
    Frames(1);
    EXPECT_TRUE(refused.IsDone());
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_TRUE(kept);
}

// Runs four bad keys through both the blocking and the asynchronous path, eight passes over the
// same loaded scene A. Each pass therefore also relies on the earlier failures having left A
// untouched.
TEST_F(SceneManagerTest, AFailedLoadLogsEveryErrorAndLeavesTheLoadedScenesAlone) {
    ASSERT_NE(scenes->LoadScene("A"), nullptr);
    Frames(1);
    struct Case {
        const char* key;
        std::vector<std::string> expected;
    };
    // One key for each way to fail: not in the index, wrong kind of asset, file missing, and bad
    // content. The Broken text stops after "type: " because lines are matched as substrings, which
    // leaves the rest of that message free to change.
    const std::vector<Case> cases = {
        {"Nowhere", {R"(content/assets.json: /: no scene with GUID or address "Nowhere")"}},
        {"Thing", {R"(content/assets.json: /assets/5: "Thing" is a prefab, not a scene)"}},
        {"Gone", {"content/scenes/Gone.scene.json: /: cannot open the file (No such file or directory)"}},
        {"Broken", {"content/scenes/Broken.scene.json: /roots/1/components/0/type: "}},
    };
    for (const Case& c : cases) {
        for (bool async : {false, true}) {
            SCOPED_TRACE(std::string(c.key) + (async ? " async" : " blocking"));
            log.Clear();
            g_journal.clear();
            int raised = 0;
            Engine::EventToken token = scenes->sceneLoaded.Add([&](Scene&, LoadSceneMode) { ++raised; });
            std::string error;
            if (async) {
                auto operation = scenes->LoadSceneAsync(c.key);
                // Even a key that is not in the index gives a pending operation; the failure
                // arrives with the next frame.
                EXPECT_FALSE(operation.IsDone());
                Frames(1);
                ASSERT_TRUE(operation.IsDone());
                EXPECT_FALSE(operation.Succeeded());
                EXPECT_EQ(operation.scene(), nullptr);
                error = operation.error();
            } else {
                EXPECT_EQ(scenes->LoadScene(c.key), nullptr);
            }
            // The handler captures raised, which is local to this pass, so it must be detached
            // before the pass ends.
            scenes->sceneLoaded.Remove(token);
            for (const std::string& line : c.expected) {
                EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
                if (async) {
                    EXPECT_NE(error.find(line), std::string::npos) << error;
                }
            }
            EXPECT_EQ(raised, 0);
            EXPECT_EQ(SceneNames(), (std::vector<std::string>{"A"}));
            EXPECT_EQ(scenes->GetActiveScene()->name(), "A");
            // Destruction is deferred to the end of a frame, so the world is checked only after
            // one more has run. Otherwise a scene wrongly marked for removal could still look
            // alive.
            Frames(1);
            EXPECT_EQ(app->world().sceneCount(), 1u);
            EXPECT_EQ(app->world().activeScene()->name(), "A");
            EXPECT_NE(app->world().Find("A_Root"), nullptr);
            EXPECT_EQ(app->world().Find("Fine"), nullptr);
            EXPECT_FALSE(Has(g_journal, "A.OnDestroy"));
        }
    }
}

struct SceneWait {
    bool resumed = false;
    std::string scene;
};

// The coroutine keeps copies of the pointers, not of what they point to, so the manager and the
// SceneWait must outlive it. An empty scene name in the result means that the operation had no
// scene when the coroutine resumed.
Engine::Routine AwaitScene(SceneManager* scenes, SceneWait* out) {
    Engine::SceneOperation operation = scenes->LoadSceneAsync("B");
    co_await operation;
    out->resumed = true;
    out->scene = operation.scene() ? operation.scene()->name() : "";
}

TEST_F(SceneManagerTest, AsyncLoadsCompleteInALaterFrameAndReplaceTheOldScenesAtOnce) {
    auto a = scenes->LoadSceneAsync("A");
    bool completed = false;
    a.OnCompleted([&](const Engine::SceneOperation& op) {
        completed = true;
        // By the time completion is announced the new scene must already be the active one, so
        // callbacks can rely on GetActiveScene.
        EXPECT_EQ(op.scene(), scenes->GetActiveScene());
    });
    EXPECT_FALSE(a.IsDone());
    EXPECT_EQ(scenes->GetSceneByName("A"), nullptr);
    Frames(1);
    ASSERT_TRUE(a.Succeeded()) << a.error();
    EXPECT_TRUE(completed);
    ASSERT_NE(a.scene(), nullptr);
    EXPECT_EQ(a.scene()->name(), "A");
    // Completed at the end of a frame, so the replaced scene is already gone.
    EXPECT_EQ(app->world().sceneCount(), 1u);
    EXPECT_TRUE(Has(g_journal, "Old.OnDestroy"));

    SceneWait wait;
    Engine::Routine routine = AwaitScene(scenes.get(), &wait);
    app->routines().Attach(routine);  // held here rather than started: it only needs resuming
    Frames(3);
    EXPECT_TRUE(wait.resumed);
    EXPECT_EQ(wait.scene, "B");
    // The same handle returned A earlier in this test. Its scene() turns null once that scene is
    // gone, so callers should fetch it again after later loads instead of keeping the raw pointer.
    EXPECT_EQ(a.scene(), nullptr);  // A was replaced
}

TEST_F(SceneManagerTest, UnloadingFinishesAtTheEndOfTheFrame) {
    ASSERT_NE(scenes->LoadScene("A"), nullptr);
    Scene* b = scenes->LoadScene("B", LoadSceneMode::Additive);
    ASSERT_NE(b, nullptr);
    Frames(1);
    g_journal.clear();
    auto unload = scenes->UnloadSceneAsync(*b);
    // The scene leaves the manager's list as soon as the unload is requested, while its OnDestroy
    // callbacks and the operation's completion wait for the end of the frame.
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(unload.IsDone());
    EXPECT_TRUE(g_journal.empty());
    Frames(1);
    EXPECT_TRUE(unload.Succeeded()) << unload.error();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"B.OnDestroy"}));
    EXPECT_EQ(app->world().sceneCount(), 1u);
}

TEST_F(SceneManagerTest, TheBuildListNumbersTheScenes) {
    Engine::ContentErrors errors;
    ASSERT_TRUE(scenes->LoadBuildList(errors)) << errors.ToString();
    // The file lists "A" and kB; the address has been resolved, so both entries come back as GUIDs
    // in file order.
    EXPECT_EQ(scenes->buildList(), (std::vector<std::string>{kA, kB}));
    Scene* boot = scenes->LoadScene(0);
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->name(), "A");
    ASSERT_NE(scenes->LoadScene(1, LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"A", "B"}));
    // Two entries make 0 and 1 the valid indices. A bad index throws from the call itself, even
    // for the asynchronous form, unlike a bad key, which fails through the result.
    EXPECT_THROW(scenes->LoadScene(2), std::out_of_range);
    EXPECT_THROW((void)scenes->LoadSceneAsync(-1), std::out_of_range);
}

TEST_F(SceneManagerTest, BuildListProblemsNameTheEntry) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // In the "listed twice" case the entries are spelled differently, an address and a GUID, but
    // name the same scene, so duplicates must be compared after resolving. The expected message
    // quotes the second entry as written.
    const std::vector<Case> cases = {
        {R"({"scenes": ["A", "Nowhere"]})",
         R"(content/build.json: /scenes/1: no asset with GUID or address "Nowhere" in content/assets.json)"},
        {R"({"scenes": ["Thing"]})", R"(content/build.json: /scenes/0: "Thing" is a prefab, not a scene)"},
        {R"({"scenes": ["A", "dddddddddddddddddddddddddddddd0a"]})",
         R"(content/build.json: /scenes/1: scene "dddddddddddddddddddddddddddddd0a" is listed twice)"},
        {R"({"scenes": []})", "content/build.json: /scenes: the build list needs at least the boot scene"},
        {R"({"scenes": [7]})", "content/build.json: /scenes/0: expected a scene GUID or address, got 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // LoadBuildList reads the file again on each call, so one fixture can serve all the cases
        // by overwriting it.
        content.Write("build.json", c.text);
        Engine::ContentErrors errors;
        EXPECT_FALSE(scenes->LoadBuildList(errors));
        EXPECT_EQ(errors.ToString(), c.expected);
        // A failed load leaves no partial list, even where the first entry, "A", was valid on its
        // own.
        EXPECT_TRUE(scenes->buildList().empty());
    }
}

}  // namespace
