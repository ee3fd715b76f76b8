/*
 * Exercises the level loader against real asset files, with its scene built by hand. The loader
 * keeps two targets, one being preloaded and one selected for showing, and the tests follow an
 * asset through them by journal order, file reads and reference counts. Template assets become
 * child objects under the level root, while data assets configure a level object that is already
 * in the scene. Loads finish in later frames, so a test starts one and then runs frames until a
 * counter moves.
 */
#include "game_flow/LevelLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelsConfigAddressable.h"
#include "game_flow/StateManagerProxy.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/support/EngineFixture.h"
#include "support/CurrentAssets.h"

namespace LevelLoaderTests {

using Strings = std::vector<std::string>;

// What the levels and the test saw, in order.
inline Strings& Journal() {
    // One list for the whole process, shared by the levels and the tests, so the fixture's
    // constructor clears it before each loader test.
    static Strings journal;
    return journal;
}

// A sub-level made from a template: notes its injection and its (de)initialisation.
class TestSubLevel : public Game::LevelInfo<>, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<TestSubLevel>& builder) { builder.Base<Game::LevelInfo<>>(); }

    // Runs before Initialize for a level made from a template. Keeping the resolved hub lets
    // Initialize tell whether that order held.
    void Inject(Engine::DiContainer& container) override {
        m_hub = container.Resolve<Game::ILevelResult>();
        Journal().push_back("inject " + gameObject().name());
    }
    // Writes "(not injected)" when no hub has arrived yet, so a wrong order shows up in the
    // journal text instead of as a crash.
    void Initialize(std::shared_ptr<Game::LevelConfig> config) override {
        LevelInfo<>::Initialize(config);
        Journal().push_back(std::string("initialize ") + gameObject().name() + (m_hub ? " (injected)" : " (not injected)"));
    }
    void DeInitialize() override {
        Journal().push_back("deinitialize " + gameObject().name());
        LevelInfo<>::DeInitialize();
    }

private:
    std::shared_ptr<Game::ILevelResult> m_hub;
};

// The data class that TintedLevel accepts; its one field shows whether the values in the file
// reached the level.
class TintConfig : public Game::LevelConfig {
public:
    // The field name is the key used in Tint.json, so the two have to change together.
    static void Reflect(Engine::TypeBuilder<TintConfig>& builder) {
        builder.Base<Game::LevelConfig>().Field("m_tint", &TintConfig::m_tint);
    }
    int m_tint = 0;
};

// Shares the LevelConfig base with TintConfig but is not one, which makes it valid level data of
// the wrong class for a typed level.
class OtherLevelConfig : public Game::LevelConfig {
public:
    static void Reflect(Engine::TypeBuilder<OtherLevelConfig>& builder) { builder.Base<Game::LevelConfig>(); }
};

// A configuration asset that is no level data at all.
class UnrelatedConfig : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<UnrelatedConfig>&) {}
};

// The level object of the game scene that data assets configure.
class TintedLevel : public Game::LevelInfo<TintConfig> {
public:
    static void Reflect(Engine::TypeBuilder<TintedLevel>& builder) { builder.Base<Game::LevelInfo<TintConfig>>(); }

    // The base call comes first because it sets the typed config that is read next. The tint asset
    // gives "initialize tinted 3", and a level without usable data gives "initialize tinted none".
    void Initialize(std::shared_ptr<Game::LevelConfig> config) override {
        LevelInfo<TintConfig>::Initialize(config);
        Journal().push_back("initialize tinted " + (TypedLevelConfig() ? std::to_string(TypedLevelConfig()->m_tint) : std::string("none")));
    }
    // Notes the active flag before the base call, to record whether the loader had already
    // switched the object off by then.
    void DeInitialize() override {
        Journal().push_back(std::string("deinitialize tinted, ") + (gameObject().activeSelf() ? "active" : "inactive"));
        LevelInfo<TintConfig>::DeInitialize();
    }
};

}  // namespace LevelLoaderTests

// These names are what the "type" entries in the asset texts below refer to. LevelInfo of
// TintConfig is registered as well, because one test adds it to an object directly.
ENGINE_COMPONENT_AS(LevelLoaderTests::TestSubLevel, "LevelLoaderTests.TestSubLevel")
ENGINE_COMPONENT_AS(LevelLoaderTests::TintedLevel, "LevelLoaderTests.TintedLevel")
ENGINE_COMPONENT_AS(Game::LevelInfo<LevelLoaderTests::TintConfig>, "LevelLoaderTests.LevelInfoOfTint")
ENGINE_ASSET_AS(LevelLoaderTests::TintConfig, "LevelLoaderTests.TintConfig")
ENGINE_ASSET_AS(LevelLoaderTests::OtherLevelConfig, "LevelLoaderTests.OtherLevelConfig")
ENGINE_ASSET_AS(LevelLoaderTests::UnrelatedConfig, "LevelLoaderTests.UnrelatedConfig")

namespace LevelLoaderTests {
namespace {

// One row for each test asset: `id` is the name the levels table uses, `guid` the key the asset
// database counts references under.
struct Asset {
    const char* id;
    const char* guid;
    const char* path;
    const char* kind;
    const char* text;  // null: the file goes once the index is read
};

// "wash" and "sort" are good templates, "tint" and "unrelated" are data assets. "bare" loads but
// has no level on its root, "broken" does not parse, and "gone" is in the index without a file
// behind it.
const std::vector<Asset> kAssets = {
    {"wash", "a1000000000000000000000000000001", "prefabs/Wash.prefab.json", "prefab",
     R"({"name": "Wash", "components": [{"type": "LevelLoaderTests.TestSubLevel"}]})"},
    {"sort", "a1000000000000000000000000000002", "prefabs/Sort.prefab.json", "prefab",
     R"({"name": "Sort", "components": [{"type": "LevelLoaderTests.TestSubLevel"}]})"},
    {"tint", "a1000000000000000000000000000003", "configs/Tint.json", "config",
     R"({"type": "LevelLoaderTests.TintConfig", "m_tint": 3})"},
    {"unrelated", "a1000000000000000000000000000004", "configs/Unrelated.json", "config",
     R"({"type": "LevelLoaderTests.UnrelatedConfig"})"},
    {"bare", "a1000000000000000000000000000005", "prefabs/Bare.prefab.json", "prefab", R"({"name": "Bare"})"},
    {"broken", "a1000000000000000000000000000006", "prefabs/Broken.prefab.json", "prefab", "{ broken"},
    {"gone", "a1000000000000000000000000000007", "prefabs/Gone.prefab.json", "prefab", nullptr},
};

// Sets up a loader with its own container, asset database and hub, and counts preload reports and
// show callbacks separately, as the two must not be mixed up.
class LevelLoaderTest : public Tests::EngineFixture {
protected:
    LevelLoaderTest() {
        Journal().clear();
        std::vector<std::string> index;
        for (const Asset& asset : kAssets) {
            index.push_back(Tests::AssetLine(asset.guid, asset.path, asset.kind, asset.id));
            // An asset without text still gets a placeholder file here, so that it exists while
            // the index is being opened.
            content.Write(asset.path, asset.text ? asset.text : "{}");
            // Each asset adds one entry to both lists, so the ids and the asset references stay in
            // the same order.
            table->LevelInfos.push_back({asset.id, true});
            table->Levels.emplace_back(asset.guid);
        }
        content.Write("assets.json", Tests::Index(index));
        assets = Tests::OpenAssets(content);
        if (assets) Serve(*assets);
        // Runs after the database is open: the index still lists the asset, but loading it finds
        // no file.
        for (const Asset& asset : kAssets) {
            if (!asset.text) content.Remove(asset.path);
        }

        config->m_levelsConfigAddressable = table;
        Engine::InstallContentFactory(container, *assets, &app->world());
        container.BindInstance(config);
        // One hub stands behind both interfaces, so the loader reports preloads to the same object
        // that the test listens to and the sub-levels resolve.
        container.BindInterfacesTo<Game::StateManagerProxy, Game::ILevelPreLoader, Game::ILevelResult>().FromInstance(hub);
        // Counts the report and also writes it to the journal, so tests can check both how often
        // it came and where it fell in the order.
        hub.OnPreLoadLevelCompleteEvent().Add([this] {
            ++preloadReports;
            Journal().push_back("preload complete");
        });

        // Builds the part of the scene that the loader works on: an inactive root for levels made
        // from templates, and beside it an inactive object for data assets. Injection comes last,
        // when the loader already has its root and level object.
        Engine::GameObject& game = Create("Game");
        Engine::GameObject& levels = Create("Levels", &game);
        levels.SetActive(false);
        Engine::GameObject& dataLevel = Create("DataLevel", &game);
        dataLevel.SetActive(false);
        tinted = &dataLevel.AddComponent<TintedLevel>();
        loader = &game.AddComponent<Game::LevelLoader>();
        loader->SetLevelRoot(&levels.transform());
        loader->SetLevelObject(tinted);
        levelRoot = &levels;
        container.InjectGameObject(game);
    }
    // The base fixture goes first, so the engine side is torn down before the database it loads
    // from.
    void TearDown() override {
        EngineFixture::TearDown();
        assets.reset();
    }

    // Throws on an unknown id, so a mistyped name in a test stops it at once instead of reading a
    // wrong row.
    static const Asset& Find(const std::string& id) {
        for (const Asset& asset : kAssets) {
            if (id == asset.id) return asset;
        }
        throw std::out_of_range(id);
    }
    // Returns a reference to the table's own entry, which lets tests compare its address with the
    // loader's targets.
    Engine::AssetReference& Entry(const std::string& id) { return table->GetLevel(id); }
    int References(const std::string& id) const { return assets->ReferenceCount(Find(id).guid); }

    // Makes a callback for showing a level. A count that stays at 0 means the show never finished,
    // and one above the number of shows means it was reported twice.
    Game::LevelLoader::OnLoaded CountLoaded() {
        return [this] {
            ++loadedCalls;
            Journal().push_back("loaded");
        };
    }
    // Needs an earlier SetLevelId: the loading target is dereferenced without a check, and it is
    // null when nothing is selected.
    void ShowSelected() { loader->LoadLevelAndShowAsync(*loader->TargetLoadingLevel(), CountLoaded()); }
    // Tests the condition before each frame, so one that already holds costs no frame. If it never
    // holds, `limit` frames run (20 by default) and the last check returns false.
    bool FramesUntil(const std::function<bool()>& done, int limit = 20) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    void PreLoad(const std::string& id) { loader->PreLoadLevel({id, false}); }

    Tests::TempContent content;
    std::unique_ptr<Engine::AssetDatabase> assets;
    // The table and the config are created by their member initialisers, so both are ready when
    // the constructor's body fills them.
    std::shared_ptr<Game::LevelsConfigAddressable> table = std::make_shared<Game::LevelsConfigAddressable>();
    std::shared_ptr<Zarvo::Meta::GameCore::GameCoreConfig> config = std::make_shared<Zarvo::Meta::GameCore::GameCoreConfig>();
    Game::StateManagerProxy hub;
    Engine::DiContainer container{"scene 'Game'"};
    Game::LevelLoader* loader = nullptr;
    TintedLevel* tinted = nullptr;
    Engine::GameObject* levelRoot = nullptr;
    Engine::LogCapture log;
    int preloadReports = 0;
    int loadedCalls = 0;
};

TEST_F(LevelLoaderTest, APreloadedLevelIsShownAtOnceWithoutASecondLoad) {
    PreLoad("wash");
    EXPECT_EQ(preloadReports, 0) << "loads complete in a later frame";
    ASSERT_TRUE(FramesUntil([&] { return preloadReports > 0; }));
    EXPECT_TRUE(loader->HasLevel("wash"));
    EXPECT_FALSE(loader->HasLevel("sort"));
    EXPECT_FALSE(loader->IsLevelShowed());

    loader->SetLevelId("wash");
    // Selecting a preloaded level does not clear the preload target; that happens when the level
    // is shown.
    EXPECT_EQ(loader->TargetLoadingLevel(), &Entry("wash"));
    EXPECT_EQ(loader->TargetPreLoadingLevel(), &Entry("wash")) << "the same entry, in both slots";
    ShowSelected();

    EXPECT_EQ(loadedCalls, 1) << "nothing to wait for";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Debug, "copy preload")) << "a developer's line, kept off the console";
    EXPECT_FALSE(log.Contains("show async"));
    EXPECT_EQ(loader->TargetPreLoadingLevel(), nullptr) << "the preloaded entry moved to the loading slot";
    EXPECT_TRUE(loader->HasLevel("wash"));
    EXPECT_TRUE(loader->IsLevelShowed());
    ASSERT_NE(loader->CurrentLevel(), nullptr);
    EXPECT_EQ(loader->CurrentLevel()->gameObject().parent(), levelRoot);
    EXPECT_TRUE(levelRoot->activeSelf());
    // Injection comes before initialisation, and the callback comes last, when the level is
    // already usable.
    EXPECT_EQ(Journal(), (Strings{"preload complete", "inject Wash", "initialize Wash (injected)", "loaded"}));
    // One file read and one reference after both a preload and a show: the entry changed slots
    // without being loaded or counted again.
    EXPECT_EQ(assets->fileReads(), 1u);
    EXPECT_EQ(References("wash"), 1);

    // The further frames would reveal a preload report or a callback that fires a second time.
    Frames(3);
    EXPECT_EQ(preloadReports, 1);
    EXPECT_EQ(loadedCalls, 1);
}

// The show is asked for in the same frame as the preload, before the load can finish, so the two
// have to share it.
TEST_F(LevelLoaderTest, AShowOfALevelStillPreloadingWaitsForThatPreload) {
    PreLoad("wash");
    loader->SetLevelId("wash");
    ShowSelected();
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_FALSE(loader->IsLevelShowed());

    ASSERT_TRUE(FramesUntil([&] { return loadedCalls > 0; }));
    EXPECT_EQ(Journal(), (Strings{"preload complete", "inject Wash", "initialize Wash (injected)", "loaded"}))
        << "the preload reports first, then the level is shown";
    // The list is compared whole: the waiting path logs "show async" and must not log "copy
    // preload" as well.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Debug), Strings{"show async"});
    EXPECT_EQ(assets->fileReads(), 1u) << "one load for both";
    EXPECT_EQ(References("wash"), 1);

    Frames(3);
    EXPECT_EQ(preloadReports, 1);
    EXPECT_EQ(loadedCalls, 1);
}

// Without a preload the show starts its own load, and the hub must not hear of it as a preload.
TEST_F(LevelLoaderTest, ALevelShownWithoutPreloadLoadsItselfAndReportsNoPreload) {
    loader->LoadLevel("sort", CountLoaded());
    ASSERT_TRUE(FramesUntil([&] { return loadedCalls > 0; }));
    EXPECT_EQ(preloadReports, 0);
    EXPECT_EQ(Journal(), (Strings{"inject Sort", "initialize Sort (injected)", "loaded"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Debug, "show async"));

    // A preload of another level in flight is not what this show waits for.
    loader->UnloadLevel();
    Journal().clear();
    PreLoad("wash");
    loader->LoadLevel("sort", CountLoaded());
    ASSERT_TRUE(FramesUntil([&] { return loadedCalls > 1; }));
    EXPECT_EQ(loader->CurrentLevel()->gameObject().name(), "Sort");
    EXPECT_TRUE(FramesUntil([&] { return preloadReports > 0; }));
    EXPECT_TRUE(loader->HasLevel("wash"));
}

// The second request finds the entry loaded, so it neither reads the file nor reports. A caller
// that waits for a new report would wait for good.
TEST_F(LevelLoaderTest, PreloadingALevelAlreadyLoadedStartsNothingAndReportsNothing) {
    PreLoad("wash");
    ASSERT_TRUE(FramesUntil([&] { return preloadReports > 0; }));
    PreLoad("wash");
    Frames(5);
    EXPECT_EQ(preloadReports, 1);
    EXPECT_EQ(assets->fileReads(), 1u);
}

// Follows the reference counts as targets change hands; a count left at 1 after a replacement
// would keep an unused asset loaded.
TEST_F(LevelLoaderTest, AReplacedTargetGivesItsAssetBack) {
    // A preload replaced by another, never shown.
    PreLoad("wash");
    ASSERT_TRUE(FramesUntil([&] { return preloadReports == 1; }));
    EXPECT_EQ(References("wash"), 1);
    PreLoad("sort");
    // Checked without running a frame: the old preload is given back as soon as the new one is
    // requested.
    EXPECT_EQ(References("wash"), 0);
    EXPECT_FALSE(Entry("wash").IsValid());
    EXPECT_FALSE(loader->HasLevel("wash"));
    ASSERT_TRUE(FramesUntil([&] { return preloadReports == 2; }));
    EXPECT_EQ(References("sort"), 1);

    // Selecting the preloaded entry for showing keeps it: the same entry is not released.
    loader->SetLevelId("sort");
    EXPECT_EQ(References("sort"), 1);

    // The loading target replaced.
    ShowSelected();
    // Choosing another level is enough to release the shown one's asset, even before the new level
    // starts to load.
    loader->SetLevelId("wash");
    EXPECT_EQ(References("sort"), 0);
    EXPECT_FALSE(loader->HasLevel("sort"));
}

// Has both slots filled, "wash" shown and "sort" preloaded, to prove that unloading touches just
// the first.
TEST_F(LevelLoaderTest, UnloadingTearsTheLevelDownAndReleasesTheLoadingTargetOnly) {
    PreLoad("wash");
    ASSERT_TRUE(FramesUntil([&] { return preloadReports == 1; }));
    loader->SetLevelId("wash");
    ShowSelected();
    PreLoad("sort");
    ASSERT_TRUE(FramesUntil([&] { return preloadReports == 2; }));
    Journal().clear();

    loader->UnloadLevel();
    EXPECT_FALSE(loader->IsLevelShowed());
    EXPECT_EQ(loader->CurrentLevel(), nullptr);
    EXPECT_FALSE(levelRoot->activeSelf());
    EXPECT_EQ(Journal(), Strings{"deinitialize Wash"});
    EXPECT_EQ(References("wash"), 0);
    EXPECT_EQ(loader->TargetLoadingLevel(), nullptr);
    EXPECT_EQ(References("sort"), 1) << "the preload stays for the next show";
    EXPECT_TRUE(loader->HasLevel("sort"));
    // Objects are destroyed with a delay, so the child count is read after one more frame.
    Frames(1);
    EXPECT_EQ(levelRoot->childCount(), 0u) << "the created level is destroyed";

    // The same level again after it was unloaded is loaded anew.
    loader->LoadLevel("wash", CountLoaded());
    ASSERT_TRUE(FramesUntil([&] { return loadedCalls == 2; }));
    EXPECT_EQ(References("wash"), 1);
    EXPECT_EQ(loader->CurrentLevel()->gameObject().name(), "Wash");
}

// No unload is requested between the two shows: the loader itself has to remove the earlier level.
// The frame afterwards lets the delayed destruction happen, and a count of 1 shows that they did
// not pile up.
TEST_F(LevelLoaderTest, ANewTemplateLevelReplacesTheCreatedOne) {
    loader->LoadLevel("wash", CountLoaded());
    ASSERT_TRUE(FramesUntil([&] { return loadedCalls == 1; }));
    loader->LoadLevel("sort", CountLoaded());
    ASSERT_TRUE(FramesUntil([&] { return loadedCalls == 2; }));
    Frames(1);
    ASSERT_EQ(levelRoot->childCount(), 1u);
    EXPECT_EQ(loader->CurrentLevel()->gameObject().name(), "Sort");
}

// For data assets nothing is created under the level root. The scene's own level object is
// switched on and given the data.
TEST_F(LevelLoaderTest, DataAssetsConfigureTheSceneLevelObject) {
    struct Case {
        const char* id;
        const char* initialized;
    };
    // "tint" carries the value 3 from its file. "unrelated" loads too but is not level data, so
    // the level is initialised without a config and still shown.
    for (const Case& c : {Case{"tint", "initialize tinted 3"}, Case{"unrelated", "initialize tinted none"}}) {
        Journal().clear();
        loader->LoadLevel(c.id, CountLoaded());
        ASSERT_TRUE(FramesUntil([&] { return loader->IsLevelShowed(); })) << c.id;
        // CurrentLevel refers to a level made from a template, so it stays null here even though
        // IsLevelShowed is true.
        EXPECT_EQ(loader->CurrentLevel(), nullptr) << c.id;
        EXPECT_TRUE(tinted->gameObject().activeSelf()) << c.id;
        EXPECT_FALSE(levelRoot->activeSelf()) << c.id;
        loader->UnloadLevel();
        // "inactive" proves the order on unload: the object is switched off first and then told to
        // deinitialise.
        EXPECT_EQ(Journal(), (Strings{c.initialized, "loaded", "deinitialize tinted, inactive"})) << c.id;
        EXPECT_EQ(tinted->BaseLevelConfig(), nullptr);
    }
}

using LevelInfoTest = Tests::EngineFixture;

// Calls the typed level directly, without a loader, to fix which configs it accepts.
TEST_F(LevelInfoTest, ATypedLevelRefusesDataOfAnotherClass) {
    Engine::GameObject& holder = Create("Holder");
    auto& level = holder.AddComponent<Game::LevelInfo<TintConfig>>();
    auto tint = std::make_shared<TintConfig>();
    tint->m_tint = 5;
    level.Initialize(tint);
    EXPECT_EQ(level.TypedLevelConfig(), tint);
    EXPECT_EQ(level.BaseLevelConfig(), tint);
    level.DeInitialize();
    EXPECT_EQ(level.TypedLevelConfig(), nullptr);
    EXPECT_EQ(level.BaseLevelConfig(), nullptr);
    // Null is allowed and means no data; it does not count as a wrong class.
    level.Initialize(nullptr);
    EXPECT_EQ(level.TypedLevelConfig(), nullptr);
    // The mismatch throws instead of leaving a null that would look like missing data, and the
    // typed config is still null afterwards.
    EXPECT_THROW(level.Initialize(std::make_shared<OtherLevelConfig>()), Game::LevelConfigCastError);
    EXPECT_EQ(level.TypedLevelConfig(), nullptr);
}

// Covers three kinds of failure: an unknown id throws at the call, a file that cannot be loaded is
// logged, and a template without a level throws when shown.
TEST_F(LevelLoaderTest, FailuresAreReportedAndShowNothing) {
    EXPECT_THROW(loader->HasLevel("nowhere"), std::out_of_range);
    EXPECT_THROW(PreLoad("nowhere"), std::out_of_range);
    EXPECT_THROW(loader->LoadLevel("nowhere", CountLoaded()), std::out_of_range);
    EXPECT_EQ(assets->fileReads(), 0u) << "the lookup fails before anything loads";

    // Each asset is tried twice, by preload and then by show, since both paths must end without a
    // report or callback. The log is cleared so that errors of the first asset do not count for
    // the second.
    for (const char* id : {"broken", "gone"}) {
        log.Clear();
        PreLoad(id);
        Frames(3);
        EXPECT_EQ(preloadReports, 0) << id << ": a failed preload reports no completion";
        EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u) << id;

        loader->LoadLevel(id, CountLoaded());
        Frames(3);
        EXPECT_EQ(loadedCalls, 0) << id;
        EXPECT_FALSE(loader->IsLevelShowed()) << id;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "did not load, so it is not shown")) << id;
    }

    // A template without a level on its root is misuse, found when it is shown.
    PreLoad("bare");
    // The preload itself succeeds, because the file is fine. Reaching exactly 1 also confirms that
    // the failed preloads above added no report.
    ASSERT_TRUE(FramesUntil([&] { return preloadReports == 1; }));
    loader->SetLevelId("bare");
    EXPECT_THROW(ShowSelected(), std::logic_error);
    EXPECT_FALSE(loader->IsLevelShowed());
    Frames(1);
    // The object created for the failed show must not stay behind; the frame before gives its
    // destruction time to happen.
    EXPECT_EQ(levelRoot->childCount(), 0u);
}

// UnloadLevel is called before any frame has run, so both loads are still in flight when the show
// is cancelled.
TEST_F(LevelLoaderTest, UnloadingWhileLoadsRunLetsThemFinishButShowsNothing) {
    PreLoad("wash");
    loader->LoadLevel("sort", CountLoaded());
    loader->UnloadLevel();
    Frames(5);
    EXPECT_EQ(preloadReports, 1) << "the running preload still reports";
    EXPECT_EQ(loadedCalls, 0) << "the show was called off";
    EXPECT_FALSE(loader->IsLevelShowed());
    // The finished load of "sort" has no target left to belong to, and its reference would leak if
    // it were kept.
    EXPECT_EQ(References("sort"), 0) << "the unloaded target's load is given back when it lands";
    EXPECT_TRUE(loader->HasLevel("wash"));

    // A cancelled show must not block the next one. The count of 1 comes from this show, as the
    // callback for "sort" was never called.
    loader->SetLevelId("wash");
    ShowSelected();
    EXPECT_EQ(loadedCalls, 1) << "the finished preload is shown at once";
}

}  // namespace
}  // namespace LevelLoaderTests
