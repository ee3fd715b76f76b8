/*
 * Tests the asset database from its index file to unloading, against content folders written to
 * disk for each test. An index maps GUIDs and addresses to files; opening checks it, and later
 * loads go through a cache, either at once or through a handle that completes in a later frame.
 * Reference counts keep a counted load resident, while assets pulled in by other assets are cached
 * without a count. The tests cover index errors, lookups, asynchronous timing, type mismatches,
 * residency, and limits on nesting and circular references. Much of the error text is compared
 * word for word, so a change in wording shows up here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypeError.h"
#include "engine/core/LogCapture.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/AssetTestTypes.h"
#include "tests/engine/assets/TempContent.h"

ENGINE_ASSET(Tests::AssetTestConfig)
ENGINE_ASSET(Tests::AssetTestOtherConfig)

namespace {

using Engine::AssetDatabase;
using Engine::ContentErrors;
using Engine::LogLevel;
using Engine::TextAsset;

// Several expected messages are built from these GUIDs, and two of the fixture's files refer to
// others by them: Tuning to Notes and Shelf to Crate.
constexpr const char* kNotes = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa01";
constexpr const char* kDot = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa02";
constexpr const char* kBeep = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa03";
constexpr const char* kMono = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa04";
constexpr const char* kTuning = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa05";
constexpr const char* kCrate = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa06";
constexpr const char* kShelf = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa07";

// Red then blue, one row.
const std::vector<std::uint8_t> kDotPixels = {255, 0, 0, 255, 0, 0, 255, 128};

class AssetDatabaseTest : public Tests::EngineFixture {
protected:
    // The labels Preload and UI overlap in Dot, while Beep, Crate and Shelf are given none. The
    // lookup test relies on that and on the order of these lines.
    AssetDatabaseTest() {
        content.Write("assets.json",
                      Tests::Index({
                          Tests::AssetLine(kNotes, "text/Notes.txt", "text", "Notes", R"(["Preload"])"),
                          Tests::AssetLine(kDot, "textures/Dot.png", "texture", "Dot", R"(["Preload", "UI"])"),
                          Tests::AssetLine(kBeep, "sounds/Beep.wav", "sound", "Beep"),
                          Tests::AssetLine(kMono, "fonts/Mono.ttf", "font", "Mono", R"(["UI"])"),
                          Tests::AssetLine(kTuning, "configs/Tuning.json", "config", "Tuning", R"(["Preload"])"),
                          Tests::AssetLine(kCrate, "prefabs/Crate.prefab.json", "prefab", "Crate"),
                          Tests::AssetLine(kShelf, "prefabs/Shelf.prefab.json", "prefab", "Shelf"),
                      }));
        content.Write("text/Notes.txt", "first draft");
        // Two pixels of four bytes each, so width 2 and height 1 account for the eight bytes of
        // kDotPixels.
        content.WriteBytes("textures/Dot.png", Tests::TempContent::Png(2, 1, kDotPixels));
        // These few bytes are neither a playable sound nor a complete font, which is enough
        // because the tests use both files only as raw bytes.
        content.WriteBytes("sounds/Beep.wav", {'R', 'I', 'F', 'F', 0, 1, 2});
        content.WriteBytes("fonts/Mono.ttf", {0, 1, 0, 0, 9});
        // m_notes refers to another asset by GUID, so loading Tuning loads Notes as well; the
        // residency tests count on that.
        content.Write("configs/Tuning.json",
                      std::string(R"({"type": "AssetTestConfig", "m_count": 3, "m_notes": ")") + kNotes + "\"}");
        content.Write("prefabs/Crate.prefab.json", R"({"name": "Crate", "transform": {"position": [1, 2, 3]}})");
        content.Write("prefabs/Shelf.prefab.json",
                      std::string(R"({"name": "Shelf", "children": [{"prefab": ")") + kCrate + R"("}]})");
    }

    // An index error fails the test, but EXPECT does not stop the function, hence the check before
    // Serve. Once served, the database completes its pending loads as the fixture runs frames.
    std::unique_ptr<AssetDatabase> Open() {
        ContentErrors errors;
        auto database = OpenEngineAssets(content.root(), errors);
        EXPECT_TRUE(errors.empty()) << errors.ToString();
        if (database) Serve(*database);
        return database;
    }

    Tests::TempContent content;
    Engine::LogCapture log;
};

// Filled in by AwaitText after its wait ends. It is written through a plain pointer, so it must
// outlive the routine.
struct Awaited {
    bool resumed = false;
    bool succeeded = false;
    std::string error;
    std::uint64_t frame = 0;
};

// The key is taken by value because a coroutine keeps its parameters in its own frame, and a
// reference could dangle once the caller's string is gone. Nothing is written to `out` before
// co_await returns, so resumed stays false while the load is pending.
Engine::Routine AwaitText(AssetDatabase* database, std::string key, Awaited* out) {
    Engine::LoadHandle<TextAsset> handle = database->LoadAsync<TextAsset>(key);
    co_await handle;
    out->resumed = true;
    out->succeeded = handle.Succeeded();
    out->error = handle.error();
    out->frame = Engine::Application::Current().clock().frameCount();
}

// ---------------------------------------------------------------------------------------------------------
// The index

TEST(AssetIndexTest, EachProblemIsOneErrorNamingTheFileThePathAndTheValue) {
    const std::string good = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb01";
    const std::string other = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb02";
    struct Case {
        const char* name;
        std::string index;
        std::string expected;
    };
    // Each row gives an index text and the complete error output. Paths count entries from zero,
    // so a duplicate is reported at the second entry and points back to the first. The misspelt
    // list name "asset" gives two lines, one for the unknown field and one for the absent array.
    // In the bad JSON row the text has 12 characters, so the parser runs out of input at column
    // 13.
    const std::vector<Case> cases = {
        {"upper-case GUID", Tests::Index({Tests::AssetLine("BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB01", "a.txt", "text", "A")}),
         R"(content/assets.json: /assets/0/guid: malformed GUID "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB01" )"
         R"((expected 32 lower-case hex digits))"},
        {"short GUID", Tests::Index({Tests::AssetLine("abc123", "a.txt", "text", "A")}),
         R"(content/assets.json: /assets/0/guid: malformed GUID "abc123" (expected 32 lower-case hex digits))"},
        {"duplicate GUID",
         Tests::Index({Tests::AssetLine(good, "a.txt", "text", "A"), Tests::AssetLine(good, "b.txt", "text", "B")}),
         "content/assets.json: /assets/1/guid: duplicate GUID \"" + good + "\" (first at /assets/0)"},
        {"duplicate address",
         Tests::Index({Tests::AssetLine(good, "a.txt", "text", "A"), Tests::AssetLine(other, "b.txt", "text", "A")}),
         R"(content/assets.json: /assets/1/address: duplicate address "A" (first at /assets/0))"},
        {"unknown type", Tests::Index({Tests::AssetLine(good, "a.txt", "model", "A")}),
         R"(content/assets.json: /assets/0/type: unknown asset type "model" )"
         R"((expected one of prefab, scene, config, text, texture, sound, font, animator, clip))"},
        {"missing file", Tests::Index({Tests::AssetLine(good, "text/Gone.txt", "text", "A")}),
         R"(content/assets.json: /assets/0/path: missing file "text/Gone.txt")"},
        {"path leaving the content folder", Tests::Index({Tests::AssetLine(good, "../a.txt", "text", "A")}),
         R"(content/assets.json: /assets/0/path: path "../a.txt" must be relative to the content folder, )"
         R"('/'-separated, without "..")"},
        {"missing field", R"({"assets": [{"guid": ")" + good + R"(", "type": "text"}]})",
         R"(content/assets.json: /assets/0: missing "path")"},
        {"labels not a list",
         R"({"assets": [{"guid": ")" + good + R"(", "path": "a.txt", "type": "text", "labels": "Preload"}]})",
         R"(content/assets.json: /assets/0/labels: expected an array of strings, got "Preload")"},
        {"misspelt field",
         R"({"assets": [{"guid": ")" + good + R"(", "path": "a.txt", "type": "text", "lables": []}]})",
         R"(content/assets.json: /assets/0/lables: unknown field "lables" )"
         R"((expected guid, path, type, address, labels))"},
        {"no asset list", R"({"asset": []})",
         "content/assets.json: /asset: unknown field \"asset\" (expected \"assets\")\n"
         "content/assets.json: /: missing the \"assets\" array"},
        {"bad JSON", R"({"assets": [)",
         "content/assets.json: /: not valid JSON: parse error at line 1, column 13: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, with a.txt and b.txt present so that no missing-file error
        // joins the one under test.
        Tests::TempContent content;
        content.Write("a.txt", "a");
        content.Write("b.txt", "b");
        content.Write("assets.json", c.index);
        ContentErrors errors;
        // Opening is strict by default: one bad entry is enough to get null instead of a database.
        EXPECT_EQ(OpenEngineAssets(content.root(), errors), nullptr);
        EXPECT_EQ(errors.ToString(), c.expected);
    }
}

// Of the three entries, the second has a malformed GUID and the third a missing file. Both modes
// report the same two errors; only the result differs.
TEST(AssetIndexTest, OnePassReportsEveryProblemAndLenientOpeningKeepsTheGoodEntries) {
    Tests::TempContent content;
    content.Write("a.txt", "a");
    content.Write("assets.json", Tests::Index({
                                     Tests::AssetLine("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb01", "a.txt", "text", "A"),
                                     Tests::AssetLine("nope", "a.txt", "text", "B"),
                                     Tests::AssetLine("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb03", "gone.txt", "text", "C"),
                                 }));
    ContentErrors strictErrors;
    EXPECT_EQ(OpenEngineAssets(content.root(), strictErrors), nullptr);
    EXPECT_EQ(strictErrors.size(), 2u) << strictErrors.ToString();

    // A fresh list keeps the two errors of the strict run out of the count below.
    ContentErrors errors;
    auto database = OpenEngineAssets(content.root(), errors, AssetDatabase::OpenMode::Lenient);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(errors.size(), 2u);
    // Only A survives. B is dropped as a whole because of its GUID, so its well-formed address
    // does not find it either.
    ASSERT_EQ(database->entries().size(), 1u);
    EXPECT_EQ(database->entries()[0].address, "A");
    EXPECT_EQ(database->FindByAddress("B"), nullptr);
}

TEST(AssetIndexTest, AMissingIndexIsAnError) {
    // The folder stays empty, so the single error is about the index file itself. Only part of the
    // message is matched, which leaves room for the system's own wording after it.
    Tests::TempContent content;
    ContentErrors errors;
    EXPECT_EQ(OpenEngineAssets(content.root(), errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.entries()[0].file, "content/assets.json");
    EXPECT_NE(errors.entries()[0].message.find("cannot open the file"), std::string::npos) << errors.ToString();
}

TEST_F(AssetDatabaseTest, FindsEntriesByGuidByAddressAndByLabelInIndexOrder) {
    auto database = Open();
    ASSERT_NE(database, nullptr);
    // Find accepts a GUID or an address, while the two narrower lookups refuse the other sort of
    // key. The successful lookups all return the same entry pointer.
    const Engine::AssetEntry* byGuid = database->FindByGuid(kDot);
    ASSERT_NE(byGuid, nullptr);
    EXPECT_EQ(byGuid->address, "Dot");
    EXPECT_EQ(byGuid->kind, Engine::AssetKind::Texture);
    EXPECT_EQ(byGuid->path, "textures/Dot.png");
    EXPECT_EQ(database->FindByAddress("Dot"), byGuid);
    EXPECT_EQ(database->Find("Dot"), byGuid);
    EXPECT_EQ(database->Find(kDot), byGuid);
    EXPECT_EQ(database->FindByGuid("Dot"), nullptr);
    EXPECT_EQ(database->FindByAddress(kDot), nullptr);
    EXPECT_EQ(database->FindByAddress(""), nullptr);

    std::vector<std::string> preload;
    // Notes, Dot and Tuning come back in the order of their index lines and not sorted by name.
    for (const Engine::AssetEntry* e : database->LoadLocations("Preload")) preload.push_back(e->address);
    EXPECT_EQ(preload, (std::vector<std::string>{"Notes", "Dot", "Tuning"}));
    std::vector<std::string> ui;
    for (const Engine::AssetEntry* e : database->LoadLocations("UI")) ui.push_back(e->address);
    EXPECT_EQ(ui, (std::vector<std::string>{"Dot", "Mono"}));
    EXPECT_TRUE(database->LoadLocations("preload").empty());  // labels are case-sensitive
}

// ---------------------------------------------------------------------------------------------------------
// Asynchronous loading

TEST_F(AssetDatabaseTest, LoadAsyncByGuidOrAddressCompletesInTheNextFrameNotInTheCall) {
    auto database = Open();
    // The second round finds Notes resident, since the first round's reference is never released,
    // and it still has to wait for a frame.
    for (const std::string& key : {std::string(kNotes), std::string("Notes")}) {
        SCOPED_TRACE(key);
        const std::uint64_t askedAt = app->clock().frameCount();
        Engine::LoadHandle<TextAsset> handle = database->LoadAsync<TextAsset>(key);
        // The callback records the frame in which it ran, so the last check can show that it was
        // the very next one. Until then asset() is null.
        std::uint64_t completedAt = 0;
        handle.OnCompleted([&](const Engine::LoadHandle<TextAsset>& h) {
            EXPECT_TRUE(h.IsDone());
            completedAt = app->clock().frameCount();
        });
        EXPECT_FALSE(handle.IsDone());
        EXPECT_EQ(handle.asset(), nullptr);
        Frames(1);
        ASSERT_TRUE(handle.IsDone());
        ASSERT_TRUE(handle.Succeeded()) << handle.error();
        EXPECT_EQ(handle.asset()->text, "first draft");
        EXPECT_EQ(handle.guid(), kNotes);
        EXPECT_EQ(completedAt, askedAt + 1);
    }
}

TEST_F(AssetDatabaseTest, EvenAResidentAssetCompletesInALaterFrame) {
    auto database = Open();
    // Puts Notes in the cache, so the wait seen below cannot come from reading the file.
    ASSERT_NE(database->LoadNow<TextAsset>("Notes"), nullptr);

    // Asked from inside an Update: the end of that same frame is still too early.
    struct Asker : Engine::Component {
        AssetDatabase* database = nullptr;
        Engine::LoadHandle<TextAsset> handle;
        std::uint64_t askedAt = 0;
        void Update() override {
            // Asks only once; without this, each later Update would replace the handle the test is
            // watching.
            if (handle.IsValid()) return;
            askedAt = Engine::Application::Current().clock().frameCount();
            handle = database->LoadAsync<TextAsset>("Notes");
        }
    };
    Asker& asker = Create("Asker").AddComponent<Asker>();
    asker.database = database.get();
    std::uint64_t completedAt = 0;
    Frames(1);  // Start, then the first Update asks; that frame's own end does not serve it
    ASSERT_TRUE(asker.handle.IsValid());
    EXPECT_EQ(asker.askedAt, 1u);
    // The callback is added after the request but before completion, so it runs when the load
    // completes: asked in frame 1, done in frame 2.
    asker.handle.OnCompleted([&](const Engine::LoadHandle<TextAsset>&) { completedAt = app->clock().frameCount(); });
    EXPECT_FALSE(asker.handle.IsDone());
    Frames(1);
    EXPECT_TRUE(asker.handle.Succeeded());
    EXPECT_EQ(completedAt, asker.askedAt + 1);

    // A callback added to a finished handle waits for a later frame as well.
    bool late = false;
    asker.handle.OnCompleted([&](const Engine::LoadHandle<TextAsset>&) { late = true; });
    EXPECT_FALSE(late);
    Frames(1);
    EXPECT_TRUE(late);
}

TEST_F(AssetDatabaseTest, EveryKindLoadsAsItsOwnType) {
    auto database = Open();
    // Five requests of different kinds are queued together, and a single frame completes them all.
    auto image = database->LoadAsync<Engine::ImageData>("Dot");
    auto sound = database->LoadAsync<Engine::BinaryAsset>("Beep");
    auto font = database->LoadAsync<Engine::BinaryAsset>("Mono");
    auto config = database->LoadAsync<Tests::AssetTestConfig>("Tuning");
    auto prefab = database->LoadAsync<Engine::PrefabAsset>("Crate");
    Frames(1);

    ASSERT_TRUE(image.Succeeded()) << image.error();
    EXPECT_EQ(image.asset()->width, 2);
    EXPECT_EQ(image.asset()->height, 1);
    EXPECT_EQ(image.asset()->rgba, kDotPixels);

    ASSERT_TRUE(sound.Succeeded()) << sound.error();
    EXPECT_EQ(sound.asset()->bytes, (std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 0, 1, 2}));
    ASSERT_TRUE(font.Succeeded()) << font.error();
    EXPECT_EQ(font.asset()->bytes, (std::vector<std::uint8_t>{0, 1, 0, 0, 9}));

    ASSERT_TRUE(config.Succeeded()) << config.error();
    EXPECT_EQ(config.asset()->m_count, 3);
    EXPECT_EQ(config.asset()->guid(), kTuning);
    EXPECT_EQ(config.asset()->name(), "Tuning");
    // Its text reference went through the database: the very object everyone else gets.
    ASSERT_NE(config.asset()->m_notes, nullptr);
    EXPECT_EQ(config.asset()->m_notes, database->LoadNow<TextAsset>(kNotes));

    // A config loads as its own class or any base of it.
    auto base = database->LoadNow<Engine::ScriptableAsset>("Tuning");
    // The config is cast to its base before comparing, so the check would hold even if the base
    // part lay at another address than the whole object.
    EXPECT_EQ(base.get(), static_cast<Engine::ScriptableAsset*>(config.asset().get()));

    ASSERT_TRUE(prefab.Succeeded()) << prefab.error();
    EXPECT_EQ(prefab.asset()->guid(), kCrate);
    EXPECT_FALSE(prefab.asset()->isScene());
}

TEST_F(AssetDatabaseTest, AMissingFileFailsTheLoadWithoutHangingAWaitingRoutine) {
    auto database = Open();
    // The file is removed only after opening, because opening checks that indexed files exist and
    // would refuse the folder.
    content.Remove("text/Notes.txt");
    Awaited awaited;
    Engine::Routine routine = AwaitText(database.get(), "Notes", &awaited);
    app->routines().Attach(routine);  // held here rather than started: it only needs resuming
    EXPECT_FALSE(awaited.resumed);
    Frames(3);
    // A failure has to complete the handle just as a success does, or the routine would wait for
    // ever. It also leaves nothing resident and nothing pending.
    ASSERT_TRUE(awaited.resumed);
    EXPECT_FALSE(awaited.succeeded);
    const std::string expected = "content/text/Notes.txt: /: cannot open the file (No such file or directory)";
    EXPECT_EQ(awaited.error, expected);
    EXPECT_TRUE(log.Contains(LogLevel::Error, expected));
    EXPECT_FALSE(database->IsResident(kNotes));
    EXPECT_EQ(database->pendingCount(), 0u);
}

TEST_F(AssetDatabaseTest, FailedLoadsCompleteWithTheirErrors) {
    // Open accepts both damaged files, because checking the index does not decode their content;
    // the damage shows only when they are loaded.
    content.Write("textures/Dot.png", "not a png at all");
    content.Write("configs/Tuning.json", R"({"type": "AssetTestConfig", "m_count": "three"})");
    auto database = Open();
    auto unknown = database->LoadAsync<TextAsset>("Nope");
    auto image = database->LoadAsync<Engine::ImageData>("Dot");
    auto config = database->LoadAsync<Tests::AssetTestConfig>("Tuning");
    auto otherClass = database->LoadAsync<Tests::AssetTestOtherConfig>("Tuning");
    Frames(1);
    // The handles have different types, but state() has one type for all of them, which is what
    // lets pointers to it share this list.
    for (const auto* done : {&unknown.state(), &image.state(), &config.state(), &otherClass.state()}) {
        EXPECT_TRUE((*done)->done);
        EXPECT_FALSE((*done)->succeeded);
    }
    EXPECT_EQ(unknown.error(), R"(content/assets.json: /: no asset with GUID or address "Nope")");
    // rfind with position 0 tests for a prefix, which leaves the decoder's own wording after it
    // open.
    EXPECT_EQ(image.error().rfind("content/textures/Dot.png: /: cannot decode image: ", 0), 0u) << image.error();
    EXPECT_EQ(config.error().rfind("content/configs/Tuning.json: /m_count: ", 0), 0u) << config.error();
    // Both requests fail on m_count with the same text: the file cannot be read, so the wrong
    // class is not what gets reported.
    EXPECT_EQ(otherClass.error(), config.error());
    for (const std::string& error : {unknown.error(), image.error(), config.error()}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
    }
}

TEST_F(AssetDatabaseTest, AConfigOfAnotherClassIsATypeError) {
    auto database = Open();
    try {
        // The kind says only that a config is a ScriptableAsset, so its class can be compared only
        // once the file has been read. LoadNow throws at that point, while LoadAsync has already
        // returned and puts the mismatch in the handle's error instead.
        database->LoadNow<Tests::AssetTestOtherConfig>("Tuning");
        ADD_FAILURE() << "no AssetTypeError";
    } catch (const Engine::AssetTypeError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("AssetDatabase: asset ") + kTuning +
                                             " (content/configs/Tuning.json) holds AssetTestConfig; it cannot be "
                                             "loaded as AssetTestOtherConfig");
    }
    auto later = database->LoadAsync<Tests::AssetTestOtherConfig>("Tuning");
    Frames(1);
    EXPECT_FALSE(later.Succeeded());
    EXPECT_NE(later.error().find("holds AssetTestConfig; it cannot be loaded as AssetTestOtherConfig"),
              std::string::npos)
        << later.error();
}

TEST_F(AssetDatabaseTest, AskingForATypeTheKindDoesNotLoadAsThrowsNamingGuidTypeAndKind) {
    auto database = Open();
    struct Case {
        const char* name;
        std::function<void()> ask;
        std::string expected;
    };
    // These mismatches follow from the index alone, so even LoadAsync throws in the call.
    // ScriptableAsset appears for the config because the kind is checked here, not the class named
    // in the file. The prefix differs with the function asked: AssetDatabase::LoadAsync for one,
    // plain AssetDatabase for LoadNow.
    const std::vector<Case> cases = {
        {"text as image", [&] { (void)database->LoadAsync<Engine::ImageData>("Notes"); },
         std::string("AssetDatabase::LoadAsync: asset \"Notes\" (") + kNotes +
             ") is a text asset (loaded as TextAsset); it cannot be loaded as ImageData"},
        {"prefab as config", [&] { (void)database->LoadAsync<Tests::AssetTestConfig>(kCrate); },
         std::string("AssetDatabase::LoadAsync: asset \"Crate\" (") + kCrate +
             ") is a prefab asset (loaded as PrefabAsset); it cannot be loaded as AssetTestConfig"},
        {"config as text, now", [&] { (void)database->LoadNow<TextAsset>("Tuning"); },
         std::string("AssetDatabase: asset \"Tuning\" (") + kTuning +
             ") is a config asset (loaded as ScriptableAsset); it cannot be loaded as TextAsset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.ask();
            ADD_FAILURE() << "no AssetTypeError";
        } catch (const Engine::AssetTypeError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
    Frames(1);
    // The refused requests left nothing queued, and no file was read to refuse them.
    EXPECT_EQ(database->pendingCount(), 0u);
    EXPECT_EQ(database->fileReads(), 0u);
}

TEST_F(AssetDatabaseTest, WhatAKindLoadsAsIsUpToTheLoaderRegisteredForIt) {
    // Without the engine's loaders only the database's own kinds (text, configs) load.
    ContentErrors errors;
    std::unique_ptr<AssetDatabase> database = AssetDatabase::Open(content.root(), errors);
    ASSERT_NE(database, nullptr) << errors.ToString();
    Serve(*database);
    EXPECT_EQ(database->LoadNow<TextAsset>("Notes")->text, "first draft");
    try {
        (void)database->LoadNow<Engine::PrefabAsset>("Crate");
        ADD_FAILURE() << "no AssetTypeError";
    } catch (const Engine::AssetTypeError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("AssetDatabase: asset \"Crate\" (") + kCrate +
                                             ") is a prefab asset (loaded as nothing: no loader is registered for the "
                                             "kind); it cannot be loaded as PrefabAsset");
    }
    std::string error;
    // The resolver returns null and fills the string where LoadNow throws, and its wording is
    // different.
    EXPECT_EQ(database->ResolveAsset(kCrate, typeid(Engine::PrefabAsset), error), nullptr);
    EXPECT_EQ(error, "PrefabAsset is not a kind of asset the database loads");

    // A registered loader decides the type, and is handed the entry and its bytes.
    database->loaders().Register(
        Engine::AssetKind::Font,
        {typeid(TextAsset), "TextAsset", false,
         [](const Engine::AssetLoadContext& context, std::vector<std::uint8_t> bytes) -> std::shared_ptr<void> {
             auto text = std::make_shared<TextAsset>();
             // The text is built from what the loader was handed: the address Mono as the runtime
             // name, the five bytes of the font file, and the path as errors show it.
             text->text = context.RuntimeName() + ": " + std::to_string(bytes.size()) + " bytes, " + context.displayPath;
             return text;
         }});
    EXPECT_EQ(database->LoadNow<TextAsset>("Mono")->text, "Mono: 5 bytes, content/fonts/Mono.ttf");
    // The font kind now yields TextAsset, so BinaryAsset, the type it has with the engine's
    // loaders, is refused.
    EXPECT_THROW((void)database->LoadNow<Engine::BinaryAsset>("Mono"), Engine::AssetTypeError);

    // What a loader pulls in must be of the kind it asks for.
    EXPECT_EQ(database->LoadDependency("Notes", Engine::AssetKind::Clip, error), nullptr);
    // LoadDependency compares the asset's kind and not a C++ type, and it takes either an address
    // or a GUID.
    EXPECT_EQ(error, "expected a clip asset; \"Notes\" (content/text/Notes.txt) is a text asset");
    EXPECT_NE(database->LoadDependency(kNotes, Engine::AssetKind::Text, error), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Residency

TEST_F(AssetDatabaseTest, ResidentAssetsAreSharedUntilTheLastReferenceIsReleased) {
    auto database = Open();
    // Two requests for one asset, by address and by GUID, are answered with one object and a
    // single read.
    auto first = database->LoadAsync<TextAsset>("Notes");
    auto second = database->LoadAsync<TextAsset>(kNotes);
    Frames(1);
    ASSERT_TRUE(first.Succeeded() && second.Succeeded());
    EXPECT_EQ(first.asset(), second.asset());
    EXPECT_EQ(database->LoadNow<TextAsset>("Notes"), first.asset());
    EXPECT_EQ(database->fileReads(), 1u);
    // Two handles and one LoadNow make three references.
    EXPECT_EQ(database->ReferenceCount(kNotes), 3);

    content.Write("text/Notes.txt", "second draft");
    // A reference can be given back through its handle or by GUID. The count goes from 3 to 1, the
    // LoadNow below raises it to 2, and the next two releases bring it to 0, when the asset leaves
    // the cache.
    database->Release(first);
    database->Release(kNotes);
    EXPECT_TRUE(database->IsResident(kNotes));
    EXPECT_EQ(database->LoadNow<TextAsset>("Notes")->text, "first draft");  // still the cached one
    database->Release(kNotes);
    database->Release(second);
    EXPECT_FALSE(database->IsResident(kNotes));
    // What was handed out stays valid; the next load reads the file again.
    EXPECT_EQ(first.asset()->text, "first draft");
    EXPECT_EQ(database->LoadNow<TextAsset>("Notes")->text, "second draft");
    EXPECT_EQ(database->fileReads(), 2u);

    // Gives back the reference of the last LoadNow, so no warning is due yet. The release after it
    // finds a count of 0 and logs one.
    database->Release(kNotes);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "holds no reference"));
    database->Release(kNotes);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("asset ") + kNotes + " holds no reference to release"));
}

TEST_F(AssetDatabaseTest, ResolverLoadsAreCachedWithoutAReference) {
    auto database = Open();
    std::string error;
    // ResolveAsset fills the cache but adds no reference, so the count stays 0 while the asset is
    // resident.
    std::shared_ptr<void> crate = database->ResolveAsset(kCrate, typeid(Engine::PrefabAsset), error);
    ASSERT_NE(crate, nullptr) << error;
    EXPECT_EQ(database->ResolveAsset(kCrate, typeid(Engine::PrefabAsset), error), crate);
    EXPECT_EQ(database->fileReads(), 1u);
    EXPECT_TRUE(database->IsResident(kCrate));
    EXPECT_EQ(database->ReferenceCount(kCrate), 0);

    // Configs come back as their ScriptableAsset base, whatever the requested class.
    std::shared_ptr<void> tuning = database->ResolveAsset(kTuning, typeid(Tests::AssetTestOtherConfig), error);
    ASSERT_NE(tuning, nullptr) << error;
    // The void pointer first goes back to ScriptableAsset, the type it was handed out as, because
    // dynamic_cast cannot start from a void pointer. The cast then finds the real class.
    EXPECT_NE(dynamic_cast<Tests::AssetTestConfig*>(std::static_pointer_cast<Engine::ScriptableAsset>(tuning).get()),
              nullptr);

    EXPECT_EQ(database->ResolveAsset(kNotes, typeid(Engine::PrefabAsset), error), nullptr);
    EXPECT_EQ(error, std::string("asset \"Notes\" (") + kNotes +
                         ") is a text asset (loaded as TextAsset); it cannot be loaded as PrefabAsset");
    EXPECT_EQ(database->ResolveAsset("cccccccccccccccccccccccccccccc01", typeid(Engine::PrefabAsset), error), nullptr);
    EXPECT_EQ(error, "no asset with GUID cccccccccccccccccccccccccccccc01 in content/assets.json");

    // Tuning pulled in Notes as a dependency: both cached, neither referenced.
    EXPECT_EQ(database->UnloadUnusedAssets(), 3u);
    EXPECT_FALSE(database->IsResident(kCrate));
}

TEST_F(AssetDatabaseTest, NestedPrefabsResolveThroughTheDatabase) {
    auto database = Open();
    auto shelf = database->LoadNow<Engine::PrefabAsset>("Shelf");
    ASSERT_NE(shelf, nullptr);
    Engine::InstantiateOptions options;
    options.scene = scene;
    // Shelf's file names its child only by GUID, so instantiating needs the database here to find
    // Crate, which ends up cached as a side effect.
    options.assets = database.get();
    ContentErrors errors;
    Engine::GameObject* root = Engine::PrefabInstantiator::Instantiate(*shelf, options, errors);
    ASSERT_NE(root, nullptr) << errors.ToString();
    ASSERT_EQ(root->childCount(), 1u);
    EXPECT_EQ(root->child(0).name(), "Crate");
    EXPECT_TRUE(database->IsResident(kCrate));
}

// A config naming a config naming ... is read recursively; a chain thousands long would exhaust the
// stack, so past 64 it fails naming the file where it went too deep and where the chain began.
TEST_F(AssetDatabaseTest, AChainOfConfigsTooLongFailsNamingWhereInsteadOfRecursing) {
    // Pads the number to 31 digits behind a "b", which gives the 32 characters a GUID needs: 7
    // becomes "b", thirty zeros and "7". Decimal digits are valid hex digits too.
    const auto guidOf = [](int i) {
        const std::string digits = std::to_string(i);
        return "b" + std::string(31 - digits.size(), '0') + digits;
    };
    constexpr int kChain = 70;
    std::vector<std::string> lines;
    for (int i = 0; i < kChain; ++i) {
        const std::string path = "configs/Chain" + std::to_string(i) + ".json";
        lines.push_back(Tests::AssetLine(guidOf(i), path, "config", "Chain" + std::to_string(i)));
        // Every file points to the next one except the last, Chain69, which ends the chain with a
        // plain count.
        content.Write(path, i + 1 < kChain ? R"({"type": "AssetTestConfig", "m_next": ")" + guidOf(i + 1) + "\"}"
                                           : std::string(R"({"type": "AssetTestConfig", "m_count": 1})"));
    }
    content.Write("assets.json", Tests::Index(lines));
    ContentErrors shortErrors;
    // 70 - 60 = 10, so this starts at Chain10 and reads 60 files down to Chain69, which stays
    // within the limit of 64.
    EXPECT_NE(Open()->LoadNow<Tests::AssetTestConfig>("Chain" + std::to_string(kChain - 60), shortErrors), nullptr)
        << shortErrors.ToString();
    auto database = Open();  // nothing resident that would cut the chain short
    ContentErrors errors;
    // The first 64 levels are Chain0 to Chain63. Chain64 would be the 65th, so it is the file
    // named, together with the start of the chain.
    EXPECT_EQ(database->LoadNow<Tests::AssetTestConfig>("Chain0", errors), nullptr);
    EXPECT_TRUE(errors.Contains("content/configs/Chain64.json: /: asset references nest deeper than 64 levels "
                                "(reached from configs/Chain0.json)"))
        << errors.ToString();
}

// Three thousand levels were enough to crash the sanitized build once the document was walked; a
// phone's stack gives out at about twenty thousand. Every content reader refuses it naming the file.
TEST_F(AssetDatabaseTest, ContentNestedTooDeepFailsNamingTheFile) {
    // The brackets are balanced, so the text is well-formed JSON and its depth is the only ground
    // for refusing it.
    const std::string deep = std::string(3000, '[') + std::string(3000, ']');
    content.Write("prefabs/Crate.prefab.json", R"({"name": "Crate", "components": )" + deep + "}");
    content.Write("configs/Tuning.json", R"({"type": "AssetTestConfig", "m_count": )" + deep + "}");
    auto database = Open();
    ContentErrors prefabErrors;
    EXPECT_EQ(database->LoadNow<Engine::PrefabAsset>("Crate", prefabErrors), nullptr);
    EXPECT_TRUE(prefabErrors.Contains("content/prefabs/Crate.prefab.json: /: malformed JSON: "))
        << prefabErrors.ToString();
    EXPECT_TRUE(prefabErrors.Contains("arrays and objects nest deeper than 128 levels")) << prefabErrors.ToString();
    ContentErrors configErrors;
    EXPECT_EQ(database->LoadNow<Tests::AssetTestConfig>("Tuning", configErrors), nullptr);
    EXPECT_TRUE(configErrors.Contains("content/configs/Tuning.json: /: malformed JSON: ")) << configErrors.ToString();
    EXPECT_TRUE(configErrors.Contains("arrays and objects nest deeper than 128 levels")) << configErrors.ToString();
    // The text before the first bracket has 11 characters, and the object around it is level 1.
    // The 128th bracket is therefore level 129 and stands at column 11 + 128 = 139, where the
    // parser stops.
    content.Write("assets.json", "{\"assets\": " + deep + "}");
    ContentErrors indexErrors;
    EXPECT_EQ(OpenEngineAssets(content.root(), indexErrors), nullptr);
    EXPECT_TRUE(indexErrors.Contains("content/assets.json: /: not valid JSON: parse error at line 1, column 139: "
                                     "arrays and objects nest deeper than 128 levels"))
        << indexErrors.ToString();
}

TEST_F(AssetDatabaseTest, ConfigsReferringToEachOtherInACircleFailInsteadOfRecursing) {
    const std::string loopA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa11";
    const std::string loopB = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa12";
    // Replaces the fixture's whole index, so the files written by the constructor are no longer
    // assets for the database opened below.
    content.Write("assets.json", Tests::Index({
                                     Tests::AssetLine(loopA, "configs/LoopA.json", "config", "LoopA"),
                                     Tests::AssetLine(loopB, "configs/LoopB.json", "config", "LoopB"),
                                 }));
    content.Write("configs/LoopA.json", R"({"type": "AssetTestConfig", "m_next": ")" + loopB + "\"}");
    content.Write("configs/LoopB.json", R"({"type": "AssetTestConfig", "m_next": ")" + loopA + "\"}");
    auto database = Open();
    ContentErrors errors;
    // LoopA needs LoopB, which needs LoopA again while that is still being loaded. The error lists
    // the files in the order they were entered, with the first repeated at the end to show the
    // circle.
    EXPECT_EQ(database->LoadNow<Tests::AssetTestConfig>("LoopA", errors), nullptr);
    EXPECT_TRUE(errors.Contains("circular asset reference: configs/LoopA.json -> configs/LoopB.json -> "
                                "configs/LoopA.json"))
        << errors.ToString();
    // The failure leaves neither file in the cache, not even LoopB, which was entered only as a
    // dependency.
    EXPECT_FALSE(database->IsResident(loopA));
    EXPECT_FALSE(database->IsResident(loopB));
}

TEST_F(AssetDatabaseTest, ADatabaseGoingAwayFailsWhatIsStillPending) {
    auto database = Open();
    auto handle = database->LoadAsync<TextAsset>("Notes");
    bool called = false;
    handle.OnCompleted([&](const Engine::LoadHandle<TextAsset>&) { called = true; });
    // Destroying the database completes the pending handle as failed, within this statement and
    // without a frame being run.
    database.reset();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(handle.Succeeded());
    EXPECT_NE(handle.error().find("closed before the load finished"), std::string::npos);
    Frames(1);
    // The callback runs neither during reset nor a frame later, so code waiting on one must not
    // count on it to learn that the database has closed.
    EXPECT_FALSE(called);
}

TEST(AssetDatabaseWithoutApplicationTest, EachStepIsAFrame) {
    Tests::TempContent content;
    content.Write("assets.json", Tests::Index({Tests::AssetLine(kNotes, "n.txt", "text", "Notes")}));
    content.Write("n.txt", "n");
    ContentErrors errors;
    // There is no fixture and no Serve here, so the test calls Step itself, and each call stands
    // for one frame.
    auto database = OpenEngineAssets(content.root(), errors);
    ASSERT_NE(database, nullptr);
    auto handle = database->LoadAsync<TextAsset>("Notes");
    // A request made by a completion callback waits for the following step.
    Engine::LoadHandle<TextAsset> chained;
    // The chained request is made from inside Step. It has to wait for the next call, so a
    // callback that keeps asking cannot prolong the step that ran it.
    handle.OnCompleted(
        [&](const Engine::LoadHandle<TextAsset>&) { chained = database->LoadAsync<TextAsset>("Notes"); });
    EXPECT_FALSE(handle.IsDone());
    database->Step();
    EXPECT_TRUE(handle.Succeeded());
    ASSERT_TRUE(chained.IsValid());
    EXPECT_FALSE(chained.IsDone());
    database->Step();
    EXPECT_TRUE(chained.Succeeded());
}

}  // namespace
