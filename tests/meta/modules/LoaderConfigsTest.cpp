/*
 * Tests how loading configs are read from authored JSON and how a LoaderConfigs asset installs
 * them into a container. The fixture writes a small content folder, lists it in assets.json and
 * opens it as an AssetDatabase, from which the tests load records by the name given in that index.
 * The test records, installers and validator append to one shared journal as they are injected or
 * run, so order is checked by comparing lists of strings. Two further tests build what they need
 * by hand: a config whose record is refused, and a data model bound under two types.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInjectable.h"
#include "engine/reflect/TypeBuilder.h"
#include "meta/modules/ContractBindings.h"
#include "meta/modules/LoaderConfigs.h"
#include "meta/modules/LoadingModuleConfig.h"
#include "meta/modules/ModuleShowValidator.h"
#include "meta/modules/ModulesController.h"
#include "meta/model/RecordFields.h"
#include "meta/modules/ScriptableModuleInstaller.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"
#include "tests/engine/assets/TempContent.h"
#include "support/CurrentAssets.h"

namespace {

// Written by the record, installer and validator classes below and compared as a whole by the
// install test. It outlives a single test, so the fixture's constructor empties it.
std::vector<std::string> g_journal;

// The second contract of LoaderTuning. Resolving all ITuning shows how many settings records a
// container offers at that moment, without naming their class.
class ITuning {
public:
    virtual ~ITuning() = default;
    virtual int Speed() const = 0;
};

// A module's settings record, bound under its class and ITuning.
class LoaderTuning : public Engine::ScriptableAsset, public ITuning, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<LoaderTuning>& builder) { builder.Field("m_speed", &LoaderTuning::m_speed); }
    int Speed() const override { return m_speed; }
    // The speed in the entry tells the two authored records apart: 9 is Fast.json and 1 is
    // Slow.json.
    void Inject(Engine::DiContainer&) override { g_journal.push_back("tuning " + std::to_string(m_speed) + " injected"); }
    int m_speed = 0;
};

// Lists no contracts: the loader cannot bind it.
class UnlistedRecord : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<UnlistedRecord>&) {}
};

// Notes which settings records it can already see when it installs.
class RecordingInstaller : public Zarvo::Meta::Core::ScriptableModuleInstaller {
public:
    static void Reflect(Engine::TypeBuilder<RecordingInstaller>& builder) {
        builder.Base<Zarvo::Meta::Core::ScriptableModuleInstaller>().Field("m_label", &RecordingInstaller::m_label);
    }
    void InstallBindings(Engine::DiContainer& container) override {
        // The base call is needed for more than form: the install test later expects the
        // installer's Container() to be this container, and nothing in this override sets it.
        ScriptableModuleInstaller::InstallBindings(container);
        // ResolveAll has a side effect that the journal relies on. The whole string is built
        // before push_back runs, so tunings injected by being resolved here write their own
        // entries first, and the "installs" line follows them.
        g_journal.push_back(m_label + " installs, seeing " + std::to_string(container.ResolveAll<ITuning>().size()) +
                            " tunings");
    }
    std::string m_label;
};

class RecordingValidator : public Zarvo::Meta::Core::ModuleShowValidator, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<RecordingValidator>& builder) {
        builder.Base<Zarvo::Meta::Core::ModuleShowValidator>();
    }
    bool CanShow(const std::shared_ptr<Zarvo::Meta::Core::BaseModule::AbstractArgs>&) override { return true; }
    // Marks when the validator is injected, which the install test expects only once the inject
    // queue is flushed.
    void Inject(Engine::DiContainer&) override { g_journal.push_back("validator injected"); }
};

}  // namespace

// These macros stand at global scope, between two blocks of the unnamed namespace whose classes
// they name. The names match the "type" values in the JSON written below. UnlistedRecord has no
// META_CONTRACTS line, and the refusal test depends on that.
ENGINE_ASSET(LoaderTuning)
ENGINE_ASSET(UnlistedRecord)
ENGINE_ASSET(RecordingInstaller)
ENGINE_ASSET(RecordingValidator)
META_CONTRACTS(LoaderTuning, ITuning)

namespace {

using Tests::AssetLine;
using Zarvo::Meta::Core::LoaderConfigs;
using Zarvo::Meta::Core::LoadingModuleConfig;
using Zarvo::Meta::Core::ModulesController;

// Asset keys that tie the JSON files together: a record refers to another by key, and the index
// maps the key to a file. They are lower case throughout, which matters to the key test, where a
// capital C alone makes a key invalid.
constexpr const char* kLoader = "c5000000000000000000000000000001";
constexpr const char* kCore = "c5000000000000000000000000000002";
constexpr const char* kResult = "c5000000000000000000000000000003";
constexpr const char* kFast = "c5000000000000000000000000000004";
constexpr const char* kSlow = "c5000000000000000000000000000005";
constexpr const char* kCoreInstaller = "c5000000000000000000000000000006";
constexpr const char* kResultInstaller = "c5000000000000000000000000000007";
constexpr const char* kValidator = "c5000000000000000000000000000008";
constexpr const char* kTemplate = "c5000000000000000000000000000009";
constexpr const char* kUnlisted = "c500000000000000000000000000000a";
constexpr const char* kDefaults = "c500000000000000000000000000000b";

// Writes the content anew for each test, so a test can change or load records without affecting
// the next.
class LoaderConfigsTest : public ::testing::Test {
protected:
    LoaderConfigsTest() {
        g_journal.clear();
        // Core is both the main module and the first entry of m_configs, so the tests can check
        // that the two references give the same object. The list order, Core and then Result, is
        // also the order in which settings and installers are expected. The leading std::string is
        // needed because two character literals cannot be joined with a plus sign around a key.
        content.Write("LoaderConfigs.json", std::string(R"({"type": "LoaderConfigs", "m_mainModuleConfig": ")") + kCore +
                                                R"(", "m_configs": [")" + kCore + R"(", ")" + kResult +
                                                R"("], "m_templateInstallers": [")" + kTemplate + R"("]})");
        // The fully authored config. Its first scene leaves out m_mode so that the default can be
        // checked, while the second sets it. The template reference is an object with its own key
        // field, unlike the installer, validator and configs, which are plain key strings.
        content.Write("Core.json", std::string(R"({"type": "LoadingModuleConfig", "m_name": "GameCoreModule",
            "m_loadMode": "All", "m_installer": ")") + kCoreInstaller + R"(", "m_validator": ")" + kValidator +
                                       R"(", "m_configs": [")" + kFast + R"("],
            "m_scenes": [{"m_name": "GameCore"}, {"m_mode": "Single", "m_name": "Menu"}],
            "m_moduleTemplateInstallerRef": {"m_AssetGUID": ")" + kTemplate + R"("}})");
        // Has no load mode, validator, scenes or template, so Core's validator is the only one
        // that can appear in the journal.
        content.Write("Result.json", std::string(R"({"type": "LoadingModuleConfig", "m_name": "ResultScreenModule",
            "m_installer": ")") + kResultInstaller + R"(", "m_configs": [")" + kSlow + R"("]})");
        content.Write("Fast.json", R"({"type": "LoaderTuning", "m_speed": 9})");
        content.Write("Slow.json", R"({"type": "LoaderTuning", "m_speed": 1})");
        content.Write("CoreInstaller.json", R"({"type": "RecordingInstaller", "m_label": "core"})");
        content.Write("ResultInstaller.json", R"({"type": "RecordingInstaller", "m_label": "result"})");
        content.Write("Validator.json", R"({"type": "RecordingValidator"})");
        content.Write("Template.prefab.json", R"({"name": "Template", "components": [{"type": "TemplateModuleInstaller"}]})");
        content.Write("Unlisted.json", R"({"type": "UnlistedRecord"})");
        // Only the type is given, so whatever the first test reads from this record is a default
        // of the class.
        content.Write("Defaults.json", R"({"type": "LoadingModuleConfig"})");
        // The last argument of a line is the name that LoadNow is given in the tests, such as
        // "Core" or "Unlisted". The loader itself is looked up by LoaderConfigs::ResourceName, so
        // its entry must carry that name.
        content.Write("assets.json", Tests::Index({
                                         AssetLine(kLoader, "LoaderConfigs.json", "config", "LoaderConfigs"),
                                         AssetLine(kCore, "Core.json", "config", "Core"),
                                         AssetLine(kResult, "Result.json", "config", "Result"),
                                         AssetLine(kFast, "Fast.json", "config", "Fast"),
                                         AssetLine(kSlow, "Slow.json", "config", "Slow"),
                                         AssetLine(kCoreInstaller, "CoreInstaller.json", "config", "CoreInstaller"),
                                         AssetLine(kResultInstaller, "ResultInstaller.json", "config", "ResultInstaller"),
                                         AssetLine(kValidator, "Validator.json", "config", "Validator"),
                                         AssetLine(kTemplate, "Template.prefab.json", "prefab", "Template"),
                                         AssetLine(kUnlisted, "Unlisted.json", "config", "Unlisted"),
                                         AssetLine(kDefaults, "Defaults.json", "config", "Defaults"),
                                     }));
        // Comes last, when the index and the files it lists are already on disk.
        assets = Tests::OpenAssets(content);
    }

    // Declared before the database, so it is destroyed after it: members go in reverse order, and
    // the files outlast their reader.
    Tests::TempContent content;
    std::unique_ptr<Engine::AssetDatabase> assets;
};

// Compares an empty record with a full one. The default mode UnloadOnHide gives LoadOnStart false
// and UnloadOnHide true, while Core's "All" gives true for both. The template reference is invalid
// in the empty record and valid in Core, whose key is in the index.
TEST_F(LoaderConfigsTest, ALoadingConfigReadsItsAuthoredFieldsAndDefaults) {
    auto defaults = assets->LoadNow<LoadingModuleConfig>("Defaults");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->Name(), "ModuleName");
    EXPECT_EQ(defaults->LoadMode(), LoadingModuleConfig::Mode::UnloadOnHide);
    EXPECT_FALSE(defaults->LoadOnStart());
    EXPECT_TRUE(defaults->UnloadOnHide());
    EXPECT_TRUE(defaults->Scenes().empty());
    EXPECT_TRUE(defaults->Configs().empty());
    EXPECT_FALSE(defaults->IsAssetRefValid(assets.get()));

    auto core = assets->LoadNow<LoadingModuleConfig>("Core");
    ASSERT_TRUE(core);
    EXPECT_EQ(core->Name(), "GameCoreModule");
    EXPECT_TRUE(core->LoadOnStart());
    EXPECT_TRUE(core->UnloadOnHide());
    ASSERT_EQ(core->Scenes().size(), 2u);
    EXPECT_EQ(core->Scenes()[0].Mode(), Engine::LoadSceneMode::Additive) << "additive unless authored";
    EXPECT_EQ(core->Scenes()[1].Mode(), Engine::LoadSceneMode::Single);
    EXPECT_EQ(core->Scenes()[1].Name(), "Menu");
    EXPECT_EQ(core->ModuleTemplateInstallerRef().guid(), kTemplate);
    EXPECT_TRUE(core->IsAssetRefValid(assets.get()));
    ASSERT_TRUE(core->Validator());
    ASSERT_TRUE(core->Installer());
}

TEST_F(LoaderConfigsTest, OnlyAKnownWellFormedTemplateKeyIsValid) {
    struct Case {
        std::string guid;
        bool valid;
    };
    // In order: no key, a key of the right shape that the index lacks, an asset's name instead of
    // its key, the template's key with a capital C, and the exact key. Only the last is valid, so
    // a name does not stand in for a key and case counts.
    for (const Case& c : {Case{"", false}, Case{"c50000000000000000000000000000ff", false}, Case{"Template", false},
                          Case{"C5000000000000000000000000000009", false}, Case{kTemplate, true}}) {
        SCOPED_TRACE(c.guid);
        LoadingModuleConfig config;
        config.m_moduleTemplateInstallerRef = LoadingModuleConfig::AssetReferenceModule(c.guid);
        EXPECT_EQ(config.IsAssetRefValid(assets.get()), c.valid);
    }
}

TEST_F(LoaderConfigsTest, InstallBindingsBindsEverySettingsRecordBeforeAnyInstallerAndInjectsTheConfigsLast) {
    auto loader = assets->LoadNow<LoaderConfigs>(LoaderConfigs::ResourceName);
    ASSERT_TRUE(loader);
    ASSERT_EQ(loader->Configs().size(), 2u);
    // Equal pointers, not just equal contents: the two references to one key yield a single config
    // object.
    EXPECT_EQ(loader->MainModuleConfig(), loader->Configs()[0]);
    EXPECT_EQ(loader->TemplateInstallers(), std::vector<std::string>{kTemplate});

    Engine::DiContainer container("project");
    loader->InstallBindings(container);
    // The installers see every module's settings, each injected as it is first resolved.
    const std::vector<std::string> installed{"tuning 9 injected", "tuning 1 injected", "core installs, seeing 2 tunings",
                                             "result installs, seeing 2 tunings"};
    // Core's installer resolves both tunings, which injects 9 and then 1, and then reports two.
    // Result's installer finds them already injected and adds only its own line. Had settings been
    // bound module by module, Core would have reported one tuning.
    EXPECT_EQ(g_journal, installed);

    // Flushing adds a single line, for Core's validator. A second "tuning" line here would mean
    // that a record already injected on resolving was injected again from the queue.
    container.FlushInjectQueue();
    std::vector<std::string> finished = installed;
    finished.push_back("validator injected");
    EXPECT_EQ(g_journal, finished) << "queued settings are injected once; the configs queue their validators";

    EXPECT_EQ(container.Resolve<LoaderConfigs>().get(), loader.get());
    // Made on first use with the framework's command factories, which are not part of this installer.
    EXPECT_TRUE(container.HasLocalBinding<ModulesController>());
    std::vector<int> speeds;
    for (const auto& tuning : container.ResolveAll<ITuning>()) speeds.push_back(tuning->Speed());
    // Follows the order of m_configs: 9 comes from Core's record and 1 from Result's.
    EXPECT_EQ(speeds, (std::vector<int>{9, 1}));
    EXPECT_EQ(container.ResolveAll<LoaderTuning>().size(), 2u);
    EXPECT_EQ(loader->Configs()[0]->Installer()->Container(), &container);
}

TEST_F(LoaderConfigsTest, ASettingsRecordWithoutContractsIsRefusedByName) {
    LoadingModuleConfig config;
    config.m_name = "Broken";
    // Loaded as the general ScriptableAsset type, since the test needs no member of the record.
    // The assertion after it makes sure that the refusal is about a real record and not about a
    // failed load.
    config.m_configs.push_back(assets->LoadNow<Engine::ScriptableAsset>("Unlisted"));
    ASSERT_TRUE(config.m_configs.back());
    Engine::DiContainer container("project");
    // A try block is used because the message matters as well as the type: it must name both the
    // config and the record's class. Another exception type would pass this handler and fail the
    // test.
    try {
        config.InstallConfigs(container);
        ADD_FAILURE() << "expected a refusal";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("LoadingModuleConfig 'Broken': settings record UnlistedRecord"),
                  std::string::npos)
            << e.what();
    }
}

// The smallest record a data model can be tried with: one described field.
struct Tally {
    int Count = 0;
    static void DescribeFields(Zarvo::Meta::Core::RecordFields<Tally>& fields) { fields.Field("Count", &Tally::Count); }
};
class TallyModel : public Zarvo::Meta::Core::DataModel<Tally> {
public:
    std::string FullTypeName() const override { return "Zarvo.Meta.Tests.TallyModel"; }
};

// The two command factories are bound before BindData runs. The returned pointer is then compared
// with what the container gives for the class and for the general DataModel.
TEST_F(LoaderConfigsTest, BindDataMakesOneDataModelReachableAsItsClassAndAsADataModel) {
    using namespace Zarvo::Meta::Core;
    Engine::DiContainer container("project");
    container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
    container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
    std::shared_ptr<TallyModel> bound = ScriptableModuleInstaller::BindData<TallyModel>(container);
    EXPECT_EQ(container.Resolve<TallyModel>(), bound);
    const auto models = container.ResolveAll<DataModel<>>();
    ASSERT_EQ(models.size(), 1u);
    // The comparison converts the TallyModel pointer to its DataModel base, so equality means one
    // shared object and not a second model made for the base type.
    EXPECT_EQ(models[0].get(), bound.get());
}

}  // namespace
