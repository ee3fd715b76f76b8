/*
 * Drives the assets provider against a small content folder: preloading by label, loading single
 * assets by GUID or name, and the command that wraps a preload. Each test writes its files, opens
 * them as the database, starts a load and then runs frames, because results arrive in a later
 * frame and not inside the call. Outcomes are read from event counters, from which assets are
 * resident, from the number of file reads and from the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/prefab/PrefabAsset.h"
#include "meta/assets/AssetsProvider.h"
#include "meta/assets/LoadAssetsCommand.h"
#include "tests/meta/assets/AssetsFixture.h"

namespace {

using Engine::LogLevel;
using Tests::AssetLine;
using Zarvo::Meta::Core::AssetsProvider;
using Zarvo::Meta::Core::LoadAssetsCommand;

constexpr const char* kCrate = "a5000000000000000000000000000001";
constexpr const char* kHello = "a5000000000000000000000000000002";
constexpr const char* kDot = "a5000000000000000000000000000003";
constexpr const char* kSettings = "a5000000000000000000000000000004";
constexpr const char* kLoose = "a5000000000000000000000000000005";
constexpr const char* kBroken = "a5000000000000000000000000000006";

// The provider is resolved from the project container, so a test has to open its content before it
// calls provider() or Listen().
class AssetsProviderTest : public Tests::AssetsFixture {
protected:
    // Labelled: a prefab, a text and a sprite (preloaded) and a config whose file would not even load
    // (a kind that is skipped). Unlabelled: one more text.
    void OpenPreloadContent(bool withBrokenPrefab = false) {
        content.Write("prefabs/Crate.prefab.json", R"({"name": "Crate"})");
        content.Write("texts/Hello.txt", "hello");
        content.WriteBytes("textures/Dot.png", Tests::TempContent::Png(1, 1, {255, 255, 255, 255}));
        content.Write("configs/Settings.json", "{ this is not JSON");
        content.Write("texts/Loose.txt", "loose");
        // The broken file is written every time but enters the index only on request; without an
        // entry the database has no asset for it, and the preload cannot trip over it.
        content.Write("prefabs/Broken.prefab.json", "{ neither is this");
        std::vector<std::string> entries{
            AssetLine(kCrate, "prefabs/Crate.prefab.json", "prefab", "Crate", R"(["Preload"])"),
            AssetLine(kHello, "texts/Hello.txt", "text", "Hello", R"(["Preload", "Other"])"),
            AssetLine(kDot, "textures/Dot.png", "texture", "Dot", R"(["Preload"])"),
            AssetLine(kSettings, "configs/Settings.json", "config", "Settings", R"(["Preload"])"),
            AssetLine(kLoose, "texts/Loose.txt", "text", "Loose"),
        };
        if (withBrokenPrefab) {
            entries.push_back(AssetLine(kBroken, "prefabs/Broken.prefab.json", "prefab", "Broken", R"(["Preload"])"));
        }
        // Opening comes last because it builds the index and the database from what has been
        // written so far.
        Open(entries);
    }

    // Bound as a single instance, so repeated calls reach the same provider and the handlers added
    // through one call hear a preload started through another.
    AssetsProvider& provider() { return *container().Resolve<AssetsProvider>(); }

    struct Raised {
        int completed = 0;
        int failed = 0;
        std::string message;
    };
    // Subscribe before starting the preload, so that no raise is missed. The handlers share
    // ownership of the counters, which therefore stay valid for as long as a handler exists, even
    // after the test's own pointer is gone.
    std::shared_ptr<Raised> Listen() {
        auto raised = std::make_shared<Raised>();
        provider().LoadCompleted.Add([raised] { ++raised->completed; });
        provider().LoadFailed.Add([raised](const std::string& message) {
            ++raised->failed;
            raised->message = message;
        });
        return raised;
    }
};

TEST_F(AssetsProviderTest, PreloadLoadsTheLabelledAssetsOfPreloadedKindsAndRaisesLoadCompletedOnce) {
    OpenPreloadContent();
    auto raised = Listen();

    provider().PreloadAssets();
    EXPECT_EQ(raised->completed, 0) << "the preload returns at once";
    ASSERT_TRUE(FramesUntil([&] { return raised->completed > 0; }));
    // The wait stops at the first raise; the extra frames give a wrong second one time to show up
    // in the count below.
    Frames(5);

    EXPECT_EQ(raised->completed, 1);
    EXPECT_EQ(raised->failed, 0);
    for (const char* guid : {kCrate, kHello, kDot}) EXPECT_TRUE(assets->IsResident(guid)) << guid;
    EXPECT_FALSE(assets->IsResident(kSettings)) << "configs are not preloaded";
    EXPECT_FALSE(assets->IsResident(kLoose)) << "unlabelled";
    // The labelled config is not valid JSON, so an attempt to load it would also show up here as
    // an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Resident now, so a later load of a preloaded asset reads no file.
    const std::size_t reads = assets->fileReads();
    auto again = provider().LoadByName<Engine::TextAsset>("Hello");
    ASSERT_TRUE(FramesUntil([&] { return again.IsDone(); }));
    EXPECT_TRUE(again.Succeeded());
    EXPECT_EQ(assets->fileReads(), reads);
}

TEST_F(AssetsProviderTest, WithNothingLabelledThePreloadCompletesOnceTheEmptyLocationListArrives) {
    content.Write("texts/Loose.txt", "loose");
    Open({AssetLine(kLoose, "texts/Loose.txt", "text", "Loose")});
    auto raised = Listen();

    provider().PreloadAssets();
    // Even with nothing to load, completion is not raised inside the call: the count is 0 on
    // return and 1 after one frame.
    EXPECT_EQ(raised->completed, 0);
    Frames(1);
    EXPECT_EQ(raised->completed, 1);
    Frames(3);
    EXPECT_EQ(raised->completed, 1);
}

TEST_F(AssetsProviderTest, ConcurrentPreloadsEachRaiseOnce) {
    OpenPreloadContent();
    auto raised = Listen();
    provider().PreloadAssets();
    provider().PreloadAssets();
    // Both preloads report through the same event, so two overlapping calls must add up to 2. A
    // provider that merged them would stop at 1, and the wait would run out.
    ASSERT_TRUE(FramesUntil([&] { return raised->completed == 2; }));
    Frames(3);
    EXPECT_EQ(raised->completed, 2);
}

TEST_F(AssetsProviderTest, AFailedLoadEndsThePreloadWithLoadFailedAndAnErrorLineInsteadOfLoadCompleted) {
    OpenPreloadContent(/*withBrokenPrefab=*/true);
    auto raised = Listen();

    provider().PreloadAssets();
    ASSERT_TRUE(FramesUntil([&] { return raised->failed > 0; }));
    Frames(3);

    EXPECT_EQ(raised->completed, 0);
    EXPECT_EQ(raised->failed, 1);
    // The message ends with the GUID of the asset that failed, and the same text goes both to the
    // LoadFailed handler and to the log.
    const std::string line = std::string("Preload of the \"Preload\" assets failed: ") + kBroken;
    EXPECT_EQ(raised->message, line);
    EXPECT_TRUE(log.Contains(LogLevel::Error, line));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content/prefabs/Broken.prefab.json")) << "the database's own line";
    // The assets that did load stay resident.
    EXPECT_TRUE(assets->IsResident(kCrate));
}

TEST_F(AssetsProviderTest, LoadsByGuidAndByName) {
    OpenPreloadContent();
    // Both lookups are tried with a known and an unknown key. The known ones use the unlabelled
    // text, which shows that a direct load does not depend on the preload label.
    struct Case {
        const char* what;
        std::function<Engine::LoadHandle<Engine::TextAsset>(AssetsProvider&)> load;
        bool succeeds;
    };
    const std::vector<Case> cases{
        {"by GUID", [](AssetsProvider& p) { return p.LoadByGuid<Engine::TextAsset>(kLoose); }, true},
        {"by name", [](AssetsProvider& p) { return p.LoadByName<Engine::TextAsset>("Loose"); }, true},
        {"unknown GUID", [](AssetsProvider& p) { return p.LoadByGuid<Engine::TextAsset>("a50000000000000000000000000000ff"); },
         false},
        {"unknown name", [](AssetsProvider& p) { return p.LoadByName<Engine::TextAsset>("Nowhere"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is shared by all the cases, so it is emptied each time; otherwise the second
        // failing case would count the first one's error as well.
        log.Clear();
        Engine::LoadHandle<Engine::TextAsset> handle = c.load(provider());
        // Holds for the unknown keys too: a failure is also delivered later, not returned as a
        // handle that is already done.
        EXPECT_FALSE(handle.IsDone()) << "loads complete in a later frame";
        ASSERT_TRUE(FramesUntil([&] { return handle.IsDone(); }));
        EXPECT_EQ(handle.Succeeded(), c.succeeds) << handle.error();
        if (c.succeeds) {
            EXPECT_EQ(handle.asset()->text, "loose");
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        }
    }
}

// The parameter says whether the broken prefab is among the labelled assets, so one test body
// covers both the success and the failure of the preload.
class LoadAssetsCommandTest : public AssetsProviderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadAssetsCommandTest, CompletesOnceWithThePreloadsOutcomeAndLeavesNoHandler) {
    const bool broken = GetParam();
    OpenPreloadContent(broken);

    auto command = container().Resolve<LoadAssetsCommand::Factory>()->Create();
    auto outcome = Run(command);
    EXPECT_EQ(outcome->completions, 0);
    // The command listens on the provider while it waits. This makes the later checks for no
    // handlers meaningful, since they show that a subscription was removed and not that there
    // never was one.
    EXPECT_TRUE(provider().LoadCompleted.HasHandlers());
    ASSERT_TRUE(FramesUntil([&] { return outcome->completions > 0; }));
    Frames(3);

    EXPECT_EQ(outcome->completions, 1);
    // The preload's failure becomes the command's result: true when all the labelled assets load,
    // false when the broken prefab is among them.
    EXPECT_EQ(outcome->result, !broken);
    EXPECT_TRUE(command->IsCompleted());
    // Both events are checked because one raise ends the command: the handler on the event that
    // was not raised has to go as well.
    EXPECT_FALSE(provider().LoadCompleted.HasHandlers());
    EXPECT_FALSE(provider().LoadFailed.HasHandlers());
}

INSTANTIATE_TEST_SUITE_P(Preloads, LoadAssetsCommandTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("ALabelledAssetFails") : std::string("AllLoad");
                         });

TEST_F(AssetsProviderTest, ALoadAssetsCommandDroppedWhileWaitingIsNotCalled) {
    OpenPreloadContent();
    auto command = container().Resolve<LoadAssetsCommand::Factory>()->Create();
    command->Execute();
    // Dropping the command in mid-wait must unsubscribe it there and then, which is why the
    // handlers are checked before another frame runs.
    command.reset();
    EXPECT_FALSE(provider().LoadCompleted.HasHandlers());
    Frames(5);  // the preload still ends; nothing is left to call
}

}  // namespace
