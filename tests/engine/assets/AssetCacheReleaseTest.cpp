/*
 * Checks which cached assets UnloadUnheldAssets drops: those with neither a counted reference nor
 * a shared pointer held outside the cache. The fixture opens a database over three small files,
 * and the test loads them in different ways and unloads step by step. The order matters, because
 * each unload count depends on what the step before left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/prefab/PrefabAsset.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"

namespace {

using Engine::AssetDatabase;

constexpr const char* kNotes = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb01";
constexpr const char* kCrate = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb02";
constexpr const char* kLoaded = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb03";

class AssetCacheReleaseTest : public Tests::EngineFixture {
protected:
    AssetCacheReleaseTest() {
        content.Write("assets.json", Tests::Index({
                                         Tests::AssetLine(kNotes, "text/Notes.txt", "text", "Notes"),
                                         Tests::AssetLine(kCrate, "prefabs/Crate.prefab.json", "prefab", "Crate"),
                                         Tests::AssetLine(kLoaded, "text/Loaded.txt", "text", "Loaded"),
                                     }));
        content.Write("text/Notes.txt", "first draft");
        content.Write("text/Loaded.txt", "kept by its reference");
        content.Write("prefabs/Crate.prefab.json", R"({"name": "Crate"})");
        Engine::ContentErrors errors;
        database = Engine::OpenEngineAssets(content.root(), errors);
        EXPECT_TRUE(errors.empty()) << errors.ToString();
    }

    Tests::TempContent content;
    std::unique_ptr<AssetDatabase> database;
};

// What content pulled in leaves the cache once nothing uses it; what is still in use, or was loaded
// with a reference, stays (so it is never read and decoded a second time while alive).
TEST_F(AssetCacheReleaseTest, OnlyAssetsNothingHoldsLeaveTheCache) {
    // The constructor can only use EXPECT, as gtest's ASSERT macros need a function returning
    // void, so a null database is caught here.
    ASSERT_TRUE(database);
    std::string error;
    std::shared_ptr<void> notes = database->ResolveAsset(kNotes, typeid(Engine::TextAsset), error);
    ASSERT_TRUE(notes) << error;
    // The returned pointer is dropped at once, so nothing holds Crate. Notes is held by the local
    // pointer, and Loaded by the reference LoadNow takes.
    ASSERT_TRUE(database->ResolveAsset(kCrate, typeid(Engine::PrefabAsset), error)) << error;
    ASSERT_TRUE(database->LoadNow<Engine::TextAsset>("Loaded"));
    const std::size_t reads = database->fileReads();

    EXPECT_EQ(database->UnloadUnheldAssets(), 1u);
    EXPECT_FALSE(database->IsResident(kCrate));
    EXPECT_TRUE(database->IsResident(kNotes));
    EXPECT_TRUE(database->IsResident(kLoaded));
    EXPECT_EQ(database->ResolveAsset(kNotes, typeid(Engine::TextAsset), error), notes);
    EXPECT_EQ(database->fileReads(), reads);

    // With its last outside pointer gone, Notes leaves too, and a further call finds nothing more
    // to drop and returns 0.
    notes.reset();
    EXPECT_EQ(database->UnloadUnheldAssets(), 1u);
    EXPECT_FALSE(database->IsResident(kNotes));
    EXPECT_TRUE(database->IsResident(kLoaded));
    EXPECT_EQ(database->UnloadUnheldAssets(), 0u);

    database->Release(kLoaded);
    EXPECT_FALSE(database->IsResident(kLoaded));
}

}  // namespace
