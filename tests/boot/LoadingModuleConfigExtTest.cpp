/*
 * Checks how settings pass between the older loading component and the module config, and when the
 * older forms hand out a loader. The copy in both directions goes by the reflected field names, so
 * a field without a partner of equal name keeps its value. ShopLoading serves both tests of the
 * component: its reflected fields take part in the copy, and its counter shows whether a loader
 * was asked for. The last test covers the plain data config, whose base form throws instead of
 * giving a loader.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "boot/LoadDataConfig.h"
#include "boot/Loading.h"
#include "boot/LoadingModuleConfigExt.h"
#include "engine/reflect/TypeBuilder.h"
#include "meta/commands/ICommand.h"
#include "meta/modules/LoadingModuleConfig.h"
#include "support/EngineFixture.h"

namespace {

using Zarvo::Meta::Core::ICommand;
using Zarvo::Meta::Core::LoadingModuleConfig;
using Zarvo::Meta::Core::SceneLoadingSettings;

// The older form as a module would have it, with two fields named as the config names them.
class ShopLoading : public Game::Loading {
public:
    // The strings given here are what the copy matches on. Renaming one of them would silently
    // leave that field out of the copy, and because no m_loadMode is listed, the load mode is
    // never transferred.
    static void Reflect(Engine::TypeBuilder<ShopLoading>& builder) {
        builder.Base<Game::Loading>().Field("m_name", &ShopLoading::m_name).Field("m_scenes", &ShopLoading::m_scenes);
    }
    std::shared_ptr<ICommand> GetRunnable() override {
        // GetLoader's result is ignored by the test, so this count is the only sign that a call
        // got through to here.
        ++runnables;
        return nullptr;
    }
    std::string m_name;
    std::vector<SceneLoadingSettings> m_scenes;
    int runnables = 0;
};

}  // namespace

ENGINE_COMPONENT(ShopLoading)

namespace Tests::Boot {
namespace {

class LoadingModuleConfigExtTest : public EngineFixture {};

TEST_F(LoadingModuleConfigExtTest, CopiesExactlyTheFieldsOfEqualNameBothWays) {
    auto& loading = Create("Shop").AddComponent<ShopLoading>();
    // The base's own fields get values different from the m_ fields, so a copy that mixed the two
    // up would show.
    loading._name = "OldName";
    loading._scenes = {{Engine::LoadSceneMode::Single, "Old"}};
    loading.m_name = "ShopModule";
    loading.m_scenes = {{Engine::LoadSceneMode::Additive, "Shop"}, {Engine::LoadSceneMode::Single, "ShopUi"}};

    std::shared_ptr<LoadingModuleConfig> config = Game::LoadingModuleConfigExt::ToLoadingConfig(loading);
    EXPECT_EQ(config->Name(), "ShopModule");
    EXPECT_EQ(config->Scenes(), loading.m_scenes);
    EXPECT_EQ(config->LoadMode(), LoadingModuleConfig::Mode::UnloadOnHide) << "no field of that name: the default stays";

    config->m_name = "Renamed";
    config->m_loadMode = LoadingModuleConfig::Mode::All;
    config->m_scenes.pop_back();
    Game::LoadingModuleConfigExt::ToLoading(*config, loading);
    EXPECT_EQ(loading.m_name, "Renamed");
    // The list shrinks from two scenes to one, which shows that the copy replaces the target's
    // list and does not append to it.
    ASSERT_EQ(loading.m_scenes.size(), 1u);
    EXPECT_EQ(loading._name, "OldName") << "the older form's own fields are named apart";
    EXPECT_EQ(loading._scenes.size(), 1u);

    // Overwriting an existing config keeps what the source does not name.
    LoadingModuleConfig existing;
    // LoadOnStart differs from the default UnloadOnHide, so a copy that first reset the config
    // would be noticed.
    existing.m_loadMode = LoadingModuleConfig::Mode::LoadOnStart;
    Game::LoadingModuleConfigExt::ToLoadingConfig(loading, existing);
    EXPECT_EQ(existing.Name(), "Renamed");
    EXPECT_EQ(existing.LoadMode(), LoadingModuleConfig::Mode::LoadOnStart);
}

TEST_F(LoadingModuleConfigExtTest, TheStartUpLoaderSkipsALoadingThatDoesNotLoadOnStart) {
    auto& loading = Create("Shop").AddComponent<ShopLoading>();
    struct Case {
        bool loadOnStart;
        bool onStart;
        int runnables;
    };
    // Only one of the four combinations is skipped: a request at start-up for a loading that is
    // not marked for it. A request outside start-up gets its loader whatever the mark says.
    for (const Case c : {Case{true, true, 1}, Case{true, false, 1}, Case{false, true, 0}, Case{false, false, 1}}) {
        SCOPED_TRACE(std::to_string(c.loadOnStart) + " " + std::to_string(c.onStart));
        loading.runnables = 0;
        loading._loadOnStart = c.loadOnStart;
        (void)loading.GetLoader(c.onStart);
        EXPECT_EQ(loading.runnables, c.runnables);
    }
}

TEST(LoadDataConfigTest, TheBaseFormHasNoLoaderAndSaysWhichModuleItNames) {
    Game::LoadDataConfig config;
    config.SetName("ShopData");
    config.moduleName = "ShopModule";
    EXPECT_EQ(config.ModuleName(), "ShopModule");
    try {
        (void)config.GetRunnable();
        // Reaching this line means that nothing was thrown. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "the base form gave a loader";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("LoadDataConfig 'ShopData' for module 'ShopModule' has no GetRunnable"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace Tests::Boot
