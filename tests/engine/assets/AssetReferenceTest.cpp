/*
 * Checks how asset loads are keyed, counted and given back, through AssetReference and through the
 * address-based Resources::Load. The fixture writes a small index and two files to a temporary
 * content folder, opens a database over it and serves that database, so Resources::Load can find
 * it without being passed one. AssetReference loads finish when a frame runs, while
 * Resources::Load returns its asset within the call. The database's reference count for the notes
 * GUID is the state most checks come back to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetTypeError.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/runtime/Resources.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"

namespace {

using Engine::AssetDatabase;
using Engine::AssetReference;
using Engine::LogLevel;
using Engine::TextAsset;

constexpr const char* kNotes = "eeeeeeeeeeeeeeeeeeeeeeeeeeeeee01";
constexpr const char* kLogo = "eeeeeeeeeeeeeeeeeeeeeeeeeeeeee02";

class AssetReferenceTest : public Tests::EngineFixture {
protected:
    AssetReferenceTest() {
        content.Write("assets.json", Tests::Index({
                                         Tests::AssetLine(kNotes, "Notes.txt", "text", "Notes"),
                                         Tests::AssetLine(kLogo, "Logo.png", "texture", "Logo"),
                                     }));
        content.Write("Notes.txt", "notes");
        content.WriteBytes("Logo.png", Tests::TempContent::Png(1, 1, {1, 2, 3, 4}));
        Engine::ContentErrors errors;
        // The index and both files must be on disk before this call, since the database is opened
        // from that folder.
        database = OpenEngineAssets(content.root(), errors);
        EXPECT_TRUE(errors.empty()) << errors.ToString();
        // A failed EXPECT does not stop a constructor, so the guard avoids dereferencing null when
        // opening failed.
        if (database) Serve(*database);
    }

    // Members are destroyed in reverse order, so the database goes before the log and the content
    // folder it was opened from.
    Tests::TempContent content;
    Engine::LogCapture log;
    std::unique_ptr<AssetDatabase> database;
};

TEST_F(AssetReferenceTest, TheKeyIsValidWhenWellFormedAndIndexed) {
    struct Case {
        std::string guid;
        bool valid;
    };
    const std::vector<Case> cases = {
        {kNotes, true},
        {"eeeeeeeeeeeeeeeeeeeeeeeeeeeeee09", false},  // well-formed, not in the index
        {"EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE01", false},  // upper case is not the same GUID
        {"Notes", false},                             // an address is not a runtime key
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guid);
        EXPECT_EQ(AssetReference(c.guid).RuntimeKeyIsValid(*database), c.valid);
    }
}

TEST_F(AssetReferenceTest, LoadsReleasesAndComparesByGuid) {
    AssetReference reference(kNotes);
    EXPECT_FALSE(reference.IsValid());
    Engine::LoadHandle<TextAsset> handle = reference.LoadAssetAsync<TextAsset>(*database);
    EXPECT_TRUE(reference.IsValid());
    // The load is held from the call on, but it completes only when a frame runs, so the asset is
    // still null here.
    EXPECT_FALSE(reference.IsDone());
    EXPECT_EQ(reference.Asset<TextAsset>(), nullptr);
    Frames(1);
    ASSERT_TRUE(handle.Succeeded()) << handle.error();
    ASSERT_NE(reference.Asset<TextAsset>(), nullptr);
    EXPECT_EQ(reference.Asset<TextAsset>()->text, "notes");
    EXPECT_EQ(reference.Asset<Engine::ImageData>(), nullptr);  // asked as another type
    // Reading the asset three times added nothing to the count: only the one load did.
    EXPECT_EQ(database->ReferenceCount(kNotes), 1);

    // Loading again while a load is held is a mistake: logged, and the held load comes back.
    EXPECT_EQ(reference.LoadAssetAsync<TextAsset>(*database), handle);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already holds a load"));
    EXPECT_EQ(database->ReferenceCount(kNotes), 1);

    // A copy is the same key, not the same load.
    AssetReference copy = reference;
    EXPECT_EQ(copy, reference);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_NE(AssetReference(kLogo), reference);

    reference.ReleaseAsset();
    EXPECT_FALSE(reference.IsValid());
    EXPECT_EQ(reference.Asset<TextAsset>(), nullptr);
    // Giving back the only count unloads the asset at once, with no frame in between.
    EXPECT_FALSE(database->IsResident(kNotes));
    reference.ReleaseAsset();  // nothing held: harmless
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "holds no reference"));
}

TEST_F(AssetReferenceTest, ReleasingWhileLoadingGivesTheReferenceBackOnCompletion) {
    AssetReference reference(kNotes);
    Engine::LoadHandle<TextAsset> handle = reference.LoadAssetAsync<TextAsset>(*database);
    // Released before the frame that completes the load: the handle still succeeds, but the count
    // ends at 0 and nothing stays resident.
    reference.ReleaseAsset();
    Frames(1);
    EXPECT_TRUE(handle.Succeeded());
    EXPECT_EQ(database->ReferenceCount(kNotes), 0);
    EXPECT_FALSE(database->IsResident(kNotes));
}

TEST_F(AssetReferenceTest, AReferenceOutlivingItsDatabaseReleasesNothing) {
    AssetReference reference(kNotes);
    auto handle = reference.LoadAssetAsync<TextAsset>(*database);
    Frames(1);
    ASSERT_TRUE(handle.Succeeded());
    // The reference still holds its load when the database goes, so the release below has to
    // manage without it.
    database.reset();
    reference.ReleaseAsset();
    EXPECT_FALSE(reference.IsValid());
}

TEST_F(AssetReferenceTest, ResourcesLoadsByAddressAtOnce) {
    std::shared_ptr<TextAsset> notes = Engine::Resources::Load<TextAsset>("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->text, "notes");
    EXPECT_EQ(Engine::Resources::Load<TextAsset>("Notes"), notes);
    // The count follows calls to Load, not live pointers: the second call's temporary is already
    // gone, yet both loads are counted.
    EXPECT_EQ(database->ReferenceCount(kNotes), 2);

    EXPECT_EQ(Engine::Resources::Load<TextAsset>("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             R"(Resources::Load("Missing"): no asset has that address in content/assets.json)"));
    EXPECT_EQ(Engine::Resources::Load<TextAsset>(kNotes), nullptr);  // a GUID is not an address
    // A wrong type throws here, whereas AssetReference::Asset answers the same mismatch with null.
    EXPECT_THROW(Engine::Resources::Load<Engine::ImageData>("Notes"), Engine::AssetTypeError);

    servedAssets.reset();  // the application's world has no database any more
    // Drops the errors logged above, so the check below can only match the last call.
    log.Clear();
    EXPECT_EQ(Engine::Resources::Load<TextAsset>("Notes"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no asset database is current"));
}

}  // namespace
