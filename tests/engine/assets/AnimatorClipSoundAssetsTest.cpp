/*
 * Checks how animation clips, animator controllers and sounds load through the asset database,
 * using a small content folder written to disk for each test. The fixture's constructor writes the
 * index and the files, and a test may overwrite some of them before it calls Open, which builds a
 * database over the folder. Loads then go by GUID or by address, at once or over a frame, and the
 * tests look at object identity, reference counts, file reads and exact error text. A file has to
 * be changed before the load that should see it, since a resident asset is served from the cache.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PropertyBinder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypeError.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/reflect/JsonContentReader.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/engine/audio/WavBytes.h"

namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::AssetDatabase;
using Engine::AudioClip;
using Engine::ContentError;
using Engine::ContentErrors;

// GUIDs in the form the index requires, 32 lower-case hex digits; the two-digit tail keeps them
// distinct. Some of the expected error texts are built from these constants.
constexpr const char* kFade = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb01";
constexpr const char* kSpin = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb02";
constexpr const char* kDoor = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb03";
constexpr const char* kDing = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb04";
constexpr const char* kReadme = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb05";
constexpr const char* kBox = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb06";

// The broken-file test writes this text back after each case, so it has to stay the same text the
// constructor writes.
const char* kFadeClip = R"({"length": 1, "curves": [{"property": "localScale.x",
    "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]})";
// The clips are named one by address and one by GUID (Spin has no address).
const std::string kDoorController = std::string(R"({"parameters": [{"name": "Open", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [
        {"name": "Closed", "clip": "Fade",
         "transitions": [{"to": "Open", "conditions": [{"param": "Open", "op": "if"}]}]},
        {"name": "Open", "clip": ")") + kSpin + R"("}]}]})";

class AnimatorClipSoundAssetsTest : public Tests::EngineFixture {
protected:
    // Ding is generated once and kept in a member, because later tests compare loaded bytes with
    // it and write it back to disk. Spin's index line has an empty address, which leaves its GUID
    // as the only way to ask for it.
    AnimatorClipSoundAssetsTest() : ding(Tests::SineWav(0.25)) {
        content.Write("assets.json", Tests::Index({
                                         Tests::AssetLine(kFade, "anim/Fade.anim.json", "clip", "Fade"),
                                         Tests::AssetLine(kSpin, "anim/Spin.anim.json", "clip", ""),
                                         Tests::AssetLine(kDoor, "anim/Door.controller.json", "animator", "Door"),
                                         Tests::AssetLine(kDing, "sounds/Ding.wav", "sound", "Ding"),
                                         Tests::AssetLine(kReadme, "text/Readme.txt", "text", "Readme"),
                                         Tests::AssetLine(kBox, "prefabs/Box.prefab.json", "prefab", "Box"),
                                     }));
        content.Write("anim/Fade.anim.json", kFadeClip);
        // Unlike Fade, this clip gives no length, so the fixture covers both forms of the file.
        content.Write("anim/Spin.anim.json", R"({"curves": [{"property": "localEulerAngles.y",
            "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 360}]}]})");
        content.Write("anim/Door.controller.json", kDoorController);
        content.WriteBytes("sounds/Ding.wav", ding);
        content.Write("text/Readme.txt", "read me");
        // Both component fields hold GUIDs, spliced in between raw string pieces. They are
        // resolved through the database when the prefab test instantiates the box.
        content.Write("prefabs/Box.prefab.json", std::string(R"({"name": "Box", "components": [
            {"type": "AudioSource", "clip": ")") + kDing + R"(", "volume": 0.5},
            {"type": "Animator", "controller": ")" + kDoor + R"("}]})");
    }

    // A failed opening is reported by EXPECT, which does not stop the function, so Serve is
    // guarded against null. Once the database is served, Frames(1) completes what LoadAsync
    // queued. Each call gives a new database with an empty cache, which is how a test makes
    // rewritten files visible.
    std::unique_ptr<AssetDatabase> Open() {
        ContentErrors errors;
        auto database = OpenEngineAssets(content.root(), errors);
        EXPECT_TRUE(errors.empty()) << errors.ToString();
        if (database) Serve(*database);
        return database;
    }

    Tests::TempContent content;
    std::vector<std::uint8_t> ding;
    Engine::LogCapture log;
};

TEST_F(AnimatorClipSoundAssetsTest, EachKindLoadsByGuidAndByAddressAsItsOwnType) {
    auto database = Open();
    // The load functions return shared_ptr<void>, which lets three asset types share one table;
    // pointer equality still tells whether two loads gave the same object.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>(const char*)> load;
        const char* guid;
        const char* address;
    };
    const std::vector<Case> cases = {
        {"clip", [&](const char* key) { return std::shared_ptr<void>(database->LoadNow<AnimationClip>(key)); }, kFade,
         "Fade"},
        {"animator", [&](const char* key) { return std::shared_ptr<void>(database->LoadNow<AnimatorController>(key)); },
         kDoor, "Door"},
        {"sound", [&](const char* key) { return std::shared_ptr<void>(database->LoadNow<AudioClip>(key)); }, kDing,
         "Ding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<void> byGuid = c.load(c.guid);
        ASSERT_NE(byGuid, nullptr);
        EXPECT_EQ(c.load(c.address), byGuid) << "one resident object, however it is asked for";
        // The load by GUID and the load by address each add a reference, and dropping a returned
        // pointer does not take one away.
        EXPECT_EQ(database->ReferenceCount(c.guid), 2);
    }

    auto clip = database->LoadNow<AnimationClip>("Fade");
    EXPECT_EQ(clip->name(), "Fade");
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);

    auto controller = database->LoadNow<AnimatorController>("Door");
    EXPECT_EQ(controller->guid(), kDoor);
    // Stops the test if the states are missing, since the lines below index into them without a
    // check.
    ASSERT_EQ(controller->layers().at(0).states.size(), 2u);
    // State clips come from the database: the very objects a direct load hands out.
    EXPECT_EQ(controller->layers()[0].states[0].clip, clip);
    EXPECT_EQ(controller->layers()[0].states[1].clip, database->LoadNow<AnimationClip>(kSpin));

    auto sound = database->LoadNow<AudioClip>(kDing);
    EXPECT_EQ(sound->guid(), kDing);
    EXPECT_EQ(sound->name(), "Ding");
    EXPECT_EQ(sound->frequency(), 8000);
    // A quarter of a second at 8000 samples a second is 0.25 * 8000 = 2000 frames.
    EXPECT_EQ(sound->sampleFrames(), 2000u);

    // The controller is already resident, yet the handle is not done until a frame has passed; it
    // then yields the same object.
    auto async = database->LoadAsync<AnimatorController>("Door");
    EXPECT_FALSE(async.IsDone());
    Frames(1);
    ASSERT_TRUE(async.Succeeded()) << async.error();
    EXPECT_EQ(async.asset(), controller);
}

// One sound entry can be held in two forms, raw bytes and decoded clip, and this test follows the
// reads and references of both.
TEST_F(AnimatorClipSoundAssetsTest, ASoundStillLoadsAsItsRawBytesWhichNeedNotDecode) {
    auto database = Open();
    auto bytes = database->LoadNow<Engine::BinaryAsset>("Ding");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->bytes, ding);
    auto clip = database->LoadNow<AudioClip>("Ding");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(database->LoadNow<Engine::BinaryAsset>("Ding"), bytes);
    // Three loads cost two reads: one for the bytes, one for the clip, and none for the second
    // request for bytes.
    EXPECT_EQ(database->fileReads(), 2u) << "each form is read once";
    // The count belongs to the GUID and not to the form: two loads as bytes and one as a clip make
    // 3. Three releases bring it to 0 and drop the asset.
    EXPECT_EQ(database->ReferenceCount(kDing), 3);
    for (int i = 0; i < 3; ++i) database->Release(kDing);
    EXPECT_FALSE(database->IsResident(kDing));

    // The asset has just left the cache, so the same database reads this new six-byte file. Bytes
    // are handed over undecoded, while the clip needs more than a RIFF tag and gives null with one
    // error.
    content.WriteBytes("sounds/Ding.wav", {'R', 'I', 'F', 'F', 1, 2});
    auto raw = database->LoadNow<Engine::BinaryAsset>("Ding");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->bytes.size(), 6u);
    ContentErrors errors;
    EXPECT_EQ(database->LoadNow<AudioClip>("Ding", errors), nullptr);
    EXPECT_EQ(errors.size(), 1u) << errors.ToString();
}

// One row of the broken-file table. The rewritten file need not be the one that is loaded: a
// controller can be loaded to see how it reports a damaged clip.
struct BrokenCase {
    const char* name;
    const char* file;  // rewritten with `text`
    std::string text;
    std::function<bool(AssetDatabase&, ContentErrors&)> load;  // true when something loaded
    std::vector<ContentError> expected;
};

TEST_F(AnimatorClipSoundAssetsTest, ABrokenFileFailsWithThePreciseFilePathAndMessage) {
    auto clip = [](AssetDatabase& d, ContentErrors& e) { return d.LoadNow<AnimationClip>("Fade", e) != nullptr; };
    auto door = [](AssetDatabase& d, ContentErrors& e) { return d.LoadNow<AnimatorController>("Door", e) != nullptr; };
    auto sound = [](AssetDatabase& d, ContentErrors& e) { return d.LoadNow<AudioClip>("Ding", e) != nullptr; };
    // Replaces the first match only, and `from` must occur in the controller text: otherwise find
    // returns npos and replace throws std::out_of_range. Searching for "Fade" with its quotes
    // changes the clip of state 0, which is why those errors point at /layers/0/states/0/clip.
    auto doorWith = [](const std::string& from, const std::string& to) {
        std::string text = kDoorController;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string doorFile = "content/anim/Door.controller.json";
    // Each row expects exactly one error, made of file, JSON path and message. The path is empty
    // when the whole document is at fault, as with [] or a file that is no WAV. For the clip with
    // length -1, the error belongs to the controller that named it, and the clip's own file, path
    // and message are packed into its text.
    const std::vector<BrokenCase> cases = {
        {"clip key of the wrong kind", "anim/Fade.anim.json",
         R"({"curves": [{"property": "localScale.x", "keys": [{"time": "soon", "value": 1}]}]})", clip,
         {{"content/anim/Fade.anim.json", "/curves/0/keys/0/time", "expected a number; got \"soon\""}}},
        {"clip of an unregistered property", "anim/Fade.anim.json",
         R"({"curves": [{"property": "CanvasGroup.alfa", "keys": [{"time": 0, "value": 1}]}]})", clip,
         {{"content/anim/Fade.anim.json", "/curves/0/property",
           "expected a property registered with PropertyBinder (" + Engine::JoinNames(Engine::PropertyBinder::Names()) +
               "); got \"CanvasGroup.alfa\""}}},
        {"clip that is not an object", "anim/Fade.anim.json", "[]", clip,
         {{"content/anim/Fade.anim.json", "", "expected an object; got []"}}},
        {"state naming no asset", "anim/Door.controller.json", doorWith("\"Fade\"", "\"Fad\""), door,
         {{doorFile, "/layers/0/states/0/clip",
           "expected the GUID or address of a clip asset in content/assets.json; got \"Fad\""}}},
        {"state naming a text asset", "anim/Door.controller.json", doorWith("\"Fade\"", "\"Readme\""), door,
         {{doorFile, "/layers/0/states/0/clip",
           "expected a clip asset; \"Readme\" (content/text/Readme.txt) is a text asset"}}},
        {"state naming a broken clip", "anim/Fade.anim.json", R"({"length": -1})", door,
         {{doorFile, "/layers/0/states/0/clip",
           "clip \"Fade\" failed to load: content/anim/Fade.anim.json: /length: expected a number >= 0; got -1"}}},
        {"transition to an unknown state", "anim/Door.controller.json", doorWith("\"to\": \"Open\"", "\"to\": \"Opn\""),
         door,
         {{doorFile, "/layers/0/states/0/transitions/0/to",
           "expected one of the states Closed, Open; got \"Opn\""}}},
        {"sound that is not a WAV file", "sounds/Ding.wav", "not a wav file", sound,
         {{"content/sounds/Ding.wav", "",
           "Audio clip \"Ding\" is not a usable WAV file: it starts with \"not \" and \"v fi\" instead of \"RIFF\" "
           "and \"WAVE\""}}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The write comes before Open, and every case opens its own database, so no object cached
        // by an earlier case can hide the broken file.
        content.Write(c.file, c.text);
        auto database = Open();
        ContentErrors errors;
        EXPECT_FALSE(c.load(*database, errors));
        // Comparing the whole list also fails the case when an extra error turns up beside the
        // expected one.
        EXPECT_EQ(errors.entries(), c.expected) << errors.ToString();
        // Restore the fixture's files for the next case.
        content.Write("anim/Fade.anim.json", kFadeClip);
        content.Write("anim/Door.controller.json", kDoorController);
        content.WriteBytes("sounds/Ding.wav", ding);
    }
}

TEST_F(AnimatorClipSoundAssetsTest, AFailedAsyncLoadCompletesWithTheSameLines) {
    // Open still reports no errors with this file in place; the wrong type of loop shows only when
    // the clip is read. The handle then ends as done but not succeeded, and nothing stays in the
    // cache.
    content.Write("anim/Fade.anim.json", R"({"loop": "yes"})");
    auto database = Open();
    auto handle = database->LoadAsync<AnimationClip>("Fade");
    Frames(1);
    ASSERT_TRUE(handle.IsDone());
    EXPECT_FALSE(handle.Succeeded());
    EXPECT_EQ(handle.error(), "content/anim/Fade.anim.json: /loop: expected true or false; got \"yes\"");
    EXPECT_FALSE(database->IsResident(kFade));
}

TEST_F(AnimatorClipSoundAssetsTest, AskingForAnotherKindsTypeThrowsNamingBoth) {
    auto database = Open();
    try {
        (void)database->LoadNow<AnimatorController>("Fade");
        // Reached only if the load returned without throwing; without it the test would pass in
        // silence.
        ADD_FAILURE() << "no AssetTypeError";
    } catch (const Engine::AssetTypeError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("AssetDatabase: asset \"Fade\" (") + kFade +
                                             ") is a clip asset (loaded as AnimationClip); it cannot be loaded as "
                                             "AnimatorController");
    }
    // LoadAsync throws from the call itself, before any frame has run. Ding accepts both AudioClip
    // and BinaryAsset, as the raw-bytes test shows, but not AnimationClip.
    EXPECT_THROW((void)database->LoadAsync<AudioClip>("Door"), Engine::AssetTypeError);
    EXPECT_THROW((void)database->LoadNow<AnimationClip>("Ding"), Engine::AssetTypeError);
}

TEST_F(AnimatorClipSoundAssetsTest, PrefabFieldsReferToTheseAssetsByGuid) {
    auto database = Open();
    auto prefab = database->LoadNow<Engine::PrefabAsset>("Box");
    ASSERT_NE(prefab, nullptr);
    Engine::InstantiateOptions options;
    options.scene = scene;
    // The options hold a plain pointer, so the database has to outlive the instantiation. The
    // second half points the same options at the reopened database.
    options.assets = database.get();
    ContentErrors errors;
    Engine::GameObject* box = Engine::PrefabInstantiator::Instantiate(*prefab, options, errors);
    ASSERT_NE(box, nullptr) << errors.ToString();
    // Pointer equality shows that the component got the shared cached object and not a copy of its
    // own.
    EXPECT_EQ(box->GetComponent<Engine::AudioSource>()->clip(), database->LoadNow<AudioClip>(kDing));
    EXPECT_FLOAT_EQ(box->GetComponent<Engine::AudioSource>()->volume(), 0.5f);
    EXPECT_EQ(box->GetComponent<Engine::Animator>()->controller(), database->LoadNow<AnimatorController>(kDoor));
    EXPECT_TRUE(box->GetComponent<Engine::Animator>()->HasParameter("Open"));

    // A reference to an asset of another kind names the asset and both types.
    content.Write("prefabs/Box.prefab.json", std::string(R"({"name": "Box", "components": [
        {"type": "AudioSource", "clip": ")") + kDoor + R"("}]})");
    // The first database still has the old Box cached, so a second one is opened to read the
    // rewritten file. Loading the prefab succeeds; the mismatch surfaces only when it is
    // instantiated.
    auto reopened = Open();
    auto wrong = reopened->LoadNow<Engine::PrefabAsset>("Box");
    ASSERT_NE(wrong, nullptr);
    options.assets = reopened.get();
    EXPECT_EQ(Engine::PrefabInstantiator::Instantiate(*wrong, options, errors), nullptr);
    // This is the list that was passed to the first instantiation too, so a count of 1 also shows
    // that the valid prefab added nothing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.entries()[0],
              (ContentError{"content/prefabs/Box.prefab.json", "/components/0/clip",
                            std::string("asset \"Door\" (") + kDoor +
                                ") is an animator asset (loaded as AnimatorController); it cannot be loaded as "
                                "AudioClip"}));
}

}  // namespace
