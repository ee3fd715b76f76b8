/*
 * Checks how a data model's record travels to and from the text stored in preferences. Services
 * fills a container, MakeModel injects a model from it, and RunLoader subscribes to the model's
 * loader and executes it. When no usable text is stored, the loader saves the default record,
 * reads it back and marks the model as just created. When there is text, it is parsed into a
 * separate record that replaces the model's own only on success. Failures show up as a false
 * completion result, and a failed read also logs an error.
 */
#include "meta/model/DataModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "meta/commands/SequenceCommand.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/meta/model/SaveTestRecords.h"

namespace {

using namespace SaveTests;
using Engine::LogCapture;
using Engine::LogLevel;
using Zarvo::Meta::Core::DataModel;
using Zarvo::Meta::Core::GetDefaultSaveKey;
using Zarvo::Meta::Core::ICommand;
using Zarvo::Meta::Core::IStorage;
using Zarvo::Meta::Core::LoadDataCommand;
using Zarvo::Meta::Core::PersistentObject;
using Zarvo::Meta::Core::RecordTypeError;
using Zarvo::Meta::Core::SaveDataCommand;
using Zarvo::Meta::Core::SequenceCommand;
using Zarvo::Meta::Core::Storage;

// Serves both as the type name PouchModel reports and as the preferences key its record is stored
// under.
constexpr const char* kKey = "Zarvo.Meta.Tests.PouchModel";

class PouchModel : public DataModel<Pouch> {
public:
    std::string FullTypeName() const override { return kKey; }
};

class BonusModel : public DataModel<Bonus> {
public:
    std::string FullTypeName() const override { return "Zarvo.Meta.Tests.BonusModel"; }
};

// A holder whose record assignment refuses what it is given, as a data model with checks of its own may.
class FussyModel : public DataModel<Pouch> {
public:
    std::string FullTypeName() const override { return "Zarvo.Meta.Tests.FussyModel"; }
    // The check comes before the call to the base, so a refused record leaves the one already held
    // in place. The record passed in must hold a Pouch, because its Count is read straight away.
    void SetPersistence(PersistentObject record) override {
        if (record.As<Pouch>()->Count < 0) throw std::out_of_range("a pouch cannot hold fewer than no pieces");
        DataModel<Pouch>::SetPersistence(std::move(record));
    }
};

// Preferences that keep what they have but refuse every write, like a full disk.
class RefusingPrefs : public Engine::MemoryPrefs {
protected:
    bool Store(std::string_view, const Engine::PrefValue&) override { return false; }
};

// The container a boot fills for the data models: preferences, storage and the two command factories.
struct Services {
    // The preferences are bound as an existing object and not copied, so they must outlive this
    // struct. Each test therefore declares its preferences first, and can look at the stored text
    // directly afterwards.
    explicit Services(Engine::IPrefs& prefs) {
        container.BindInstance<Engine::IPrefs>(prefs);
        container.Bind<IStorage>().To<Storage>().AsSingle();
        container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
        container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
    }

    template <class Model>
    std::shared_ptr<Model> MakeModel() {
        // The model is created outside the container, so injection is a separate step. It supplies
        // what Save and GetLoader need; both throw std::logic_error on a model that skipped it.
        auto model = std::make_shared<Model>();
        container.Inject(*model);
        return model;
    }

    Engine::DiContainer container{"test"};
};

// Runs the model's loader the way the boot does (subscribe, then execute) and gives the reported result.
std::optional<bool> RunLoader(DataModel<>& model) {
    std::shared_ptr<LoadDataCommand> loader = model.GetLoader();
    // Stays empty if no completion is reported, which lets a caller tell "never finished" from
    // "failed".
    std::optional<bool> result;
    int completions = 0;
    // Subscribed before Execute, because the load reports its result while Execute is still
    // running. The handler writes to result and completions by reference; both are declared
    // earlier, so they outlive the subscription.
    Engine::Subscription subscription = loader->Completed().Subscribe([&](ICommand&, bool ok) {
        result = ok;
        ++completions;
    });
    loader->Execute();
    EXPECT_TRUE(loader->IsCompleted()) << "the load completes inside Execute";
    EXPECT_EQ(completions, 1);
    return result;
}

TEST(DataModel, FirstLaunchStoresTheDefaultRecordReadsItBackAndIsJustCreated) {
    Engine::MemoryPrefs prefs;
    Services services(prefs);
    auto model = services.MakeModel<PouchModel>();
    // Kept only to compare addresses. The load puts another record in the model, so this pointer
    // must not be dereferenced afterwards.
    const Pouch* constructed = &model->Data();

    EXPECT_EQ(GetDefaultSaveKey(*model), kKey);
    EXPECT_EQ(RunLoader(*model), true);
    EXPECT_EQ(prefs.GetString(kKey), kDefaultPouchText);
    EXPECT_TRUE(model->JustCreate());
    EXPECT_NE(&model->Data(), constructed) << "the record is the one read back, not the constructed one";
    EXPECT_TRUE(model->Data().Sealed);
    EXPECT_TRUE(model->Data().Pieces.empty());
}

TEST(DataModel, AnEmptyStoredStringCountsAsMissingAndIsOverwrittenWithTheDefaults) {
    Engine::MemoryPrefs prefs;
    prefs.SetString(kKey, "");
    Services services(prefs);
    auto storage = services.container.Resolve<IStorage>();
    // The answer is false although the key exists, so the loader takes the first-launch path and
    // writes the defaults. Handing this text to the parser would fail the load instead.
    EXPECT_FALSE(storage->HasProperty(kKey)->Value());

    auto model = services.MakeModel<PouchModel>();
    LogCapture log;
    EXPECT_EQ(RunLoader(*model), true);
    EXPECT_EQ(prefs.GetString(kKey), kDefaultPouchText);
    EXPECT_TRUE(model->JustCreate());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(DataModel, HasPropertyAnswersWhetherNonEmptyTextIsStored) {
    Engine::MemoryPrefs prefs;
    prefs.SetString("text", "{}");
    prefs.SetString("blank", "");
    // A number is stored under this key, and since it is not text HasProperty answers false for
    // it.
    prefs.SetInt("number", 3);
    Storage storage(prefs);
    EXPECT_TRUE(storage.HasProperty("text")->Value());
    EXPECT_FALSE(storage.HasProperty("blank")->Value());
    EXPECT_FALSE(storage.HasProperty("number")->Value());
    EXPECT_FALSE(storage.HasProperty("absent")->Value());

    std::vector<bool> heard;
    // The handler runs during Subscribe itself, so the answer can be checked on the next line
    // without waiting.
    Engine::Subscription subscription = storage.HasProperty("text")->Subscribe([&](bool has) { heard.push_back(has); });
    EXPECT_EQ(heard, std::vector<bool>{true}) << "the answer is there on subscription";
}

TEST(DataModel, ASecondLaunchReadsBackWhatTheFirstSaved) {
    // Declared before the databases opened inside it, so the directory is removed only after they
    // are closed.
    PrefsTests::TempDir dataDir;
    // Members appear in a fixed order, and each piece starts with its type tag. Owner is missing
    // because it was never set and nulls are left out. A piece's value shows up twice, once inside
    // ReactiveValue and once as Value.
    const std::string itemsText =
        "{\n"
        "  \"Pieces\": [\n"
        "    {\n"
        "      \"$type\": \"Tests.Pieces.Coin, oddjobs-tests\",\n"
        "      \"IsEquipable\": false,\n"
        "      \"Id\": \"Coins\",\n"
        "      \"ReactiveValue\": {\n"
        "        \"Value\": 250.0,\n"
        "        \"HasValue\": true\n"
        "      },\n"
        "      \"Value\": 250.0\n"
        "    },\n"
        "    {\n"
        "      \"$type\": \"Tests.Pieces.Hat, oddjobs-tests\",\n"
        "      \"IsEquipable\": true,\n"
        "      \"Id\": \"Cap\",\n"
        "      \"ReactiveValue\": {\n"
        "        \"Value\": 1.0,\n"
        "        \"HasValue\": true\n"
        "      },\n"
        "      \"Value\": 1.0,\n"
        "      \"Size\": 2\n"
        "    }\n"
        "  ],\n"
        "  \"Count\": 2,\n"
        "  \"CurrentBonus\": {\n"
        "    \"AddPercentes\": 50.0,\n"
        "    \"EndTime\": 639000000000000000\n"
        "  },\n"
        "  \"Weight\": 1.25,\n"
        "  \"Open\": {\n"
        "    \"Value\": true,\n"
        "    \"HasValue\": true\n"
        "  },\n"
        "  \"Since\": \"2026-12-23T01:02:03.5Z\",\n"
        "  \"Sealed\": true\n"
        "}";
    {
        // This block ends the first launch: its preferences, container and model are gone before
        // the directory is opened again, so the second launch can only get its data from disk.
        auto prefs = Engine::SqlitePrefs::Open(dataDir.path().string());
        // Preferences that do not persist would leave the second launch nothing to read, so the
        // test stops here in that case.
        ASSERT_TRUE(prefs->persistent());
        Services services(*prefs);
        auto model = services.MakeModel<PouchModel>();
        ASSERT_EQ(RunLoader(*model), true);
        ASSERT_TRUE(model->JustCreate());

        // Taken after the load, because loading replaces the record object. A reference from
        // before it would not be the record that Save writes.
        Pouch& pouch = model->Data();
        auto coins = std::make_shared<Coin>();
        coins->SetValue(250.0);
        auto cap = std::make_shared<Hat>();
        cap->Id = "Cap";
        cap->SetValue(1.0);
        cap->Size = 2;
        pouch.Pieces = {coins, cap};
        pouch.Count = 2;
        pouch.CurrentBonus() = Bonus{50.0f, 639000000000000000};
        pouch.Weight = 1.25f;
        pouch.Open.SetValue(true);
        pouch.Since = *Zarvo::Meta::Core::UtcDateTimeText::Parse("2026-12-23T01:02:03.5Z");
        EXPECT_EQ(prefs->GetString(kKey), kDefaultPouchText) << "changing the record does not save it";

        // Save hands back a command that has already run, so the stored text can be compared at
        // once.
        std::shared_ptr<SaveDataCommand> save = model->Save();
        EXPECT_TRUE(save->IsCompleted());
        EXPECT_EQ(prefs->GetString(kKey), itemsText);
    }

    auto prefs = Engine::SqlitePrefs::Open(dataDir.path().string());
    Services services(*prefs);
    // A new model starts with a default record, so whatever differs from the defaults below was
    // read from the stored text.
    auto model = services.MakeModel<PouchModel>();
    LogCapture log;
    EXPECT_EQ(RunLoader(*model), true);
    EXPECT_FALSE(model->JustCreate());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    const Pouch& pouch = model->Data();
    ASSERT_EQ(pouch.Pieces.size(), 2u);
    // The list holds pointers to the base class. The casts show that the type tags brought back a
    // Coin and a Hat, in the saved order.
    ASSERT_NE(dynamic_cast<const Coin*>(pouch.Pieces[0].get()), nullptr);
    const auto* cap = dynamic_cast<const Hat*>(pouch.Pieces[1].get());
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(pouch.Pieces[0]->ReactiveValue.Value(), 250.0);
    EXPECT_EQ(cap->Size, 2);
    EXPECT_EQ(pouch.CurrentBonus().EndTime, 639000000000000000);
    EXPECT_TRUE(pouch.Open.Value());
    EXPECT_EQ(Zarvo::Meta::Core::UtcDateTimeText::Format(pouch.Since), "2026-12-23T01:02:03.5Z");
    EXPECT_EQ(prefs->GetString(kKey), itemsText) << "loading does not write";
}

TEST(DataModel, ARecordThatCannotBeReadLogsOneLineFailsTheLoadAndKeepsTheRecord) {
    struct Case {
        const char* stored;
        const char* line;
    };
    // The cases are broken syntax, an unknown type tag, a value of the wrong kind and valid JSON
    // that is not an object. Each log line has the type name, the key and the message, then \r\n
    // and the place. The first text has 12 characters, so its end is reported at column 13.
    const Case cases[] = {
        {"{\"Count\": 5,",
         "Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': malformed JSON: syntax error "
         "while parsing object key - unexpected end of input; expected string literal\r\nat line 1, column 13"},
        {"{\"Count\": 5, \"Pieces\": [{\"$type\": \"Model.Item.Nothing, zarvo-meta\"}]}",
         "Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': unknown type "
         "'Model.Item.Nothing, zarvo-meta'\r\nat /Pieces/0/$type"},
        {"{\"Count\": \"five\"}",
         "Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': expected an integer, found "
         "\"five\"\r\nat /Count"},
        {"null",
         "Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': expected an object, found "
         "null\r\nat the top of the record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::MemoryPrefs prefs;
        prefs.SetString(kKey, c.stored);
        Services services(prefs);
        auto model = services.MakeModel<PouchModel>();
        // 7 is neither the default 0 nor the stored 5, so a record that had been reset or partly
        // filled would be noticed.
        model->Data().Count = 7;
        const Pouch* before = &model->Data();

        LogCapture log;
        EXPECT_EQ(RunLoader(*model), false);
        EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{c.line});
        // Counts entries of every level, so an extra warning next to the error line would fail the
        // test as well.
        EXPECT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(&model->Data(), before) << "the record in memory stays";
        EXPECT_EQ(model->Data().Count, 7);
        EXPECT_FALSE(model->JustCreate());
        EXPECT_EQ(prefs.GetString(kKey), c.stored) << "an unreadable record is not overwritten";
    }
}

TEST(DataModel, AnErrorRaisedWhileTheHolderTakesTheRecordFailsTheLoad) {
    Engine::MemoryPrefs prefs;
    prefs.SetString(kKey, "{}");
    // The serializer accepts -1 as an integer. It is SetPersistence that throws, since -1 < 0, and
    // the loader turns that exception into a failed load whose log line names the exception type.
    prefs.SetString("Zarvo.Meta.Tests.FussyModel", "{\"Count\": -1}");
    Services services(prefs);
    auto model = services.MakeModel<FussyModel>();
    LogCapture log;
    EXPECT_EQ(RunLoader(*model), false);
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"Error on load Zarvo.Meta.Tests.FussyModel by key 'Zarvo.Meta.Tests.FussyModel': a "
                                       "pouch cannot hold fewer than no pieces\r\nraised as std::out_of_range"});
    // Still the constructed record, because the exception left SetPersistence before the base
    // class took the new one.
    EXPECT_EQ(model->Data().Count, 0);
}

TEST(DataModel, AFirstLaunchWhoseSaveIsRefusedFailsWithoutReading) {
    RefusingPrefs prefs;
    Services services(prefs);
    auto model = services.MakeModel<PouchModel>();
    const Pouch* before = &model->Data();
    LogCapture log;
    // Completed means finished, not successful. The refused write shows only in the completion
    // result, which the end of this test listens for.
    EXPECT_TRUE(model->Save()->IsCompleted());
    // Nothing is stored, so the loader tries to save the defaults first. When that is refused it
    // stops, and the model keeps its record and is not marked as just created.
    EXPECT_EQ(RunLoader(*model), false);
    EXPECT_EQ(&model->Data(), before);
    EXPECT_FALSE(model->JustCreate());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "nothing was read, so nothing failed to read";

    std::optional<bool> saved;
    // Built through the factory instead of model->Save(), which returns a command that has already
    // run. Here the subscription has to be in place before Execute.
    std::shared_ptr<SaveDataCommand> save = services.container.Resolve<SaveDataCommand::Factory>()->Create(*model);
    Engine::Subscription subscription = save->Completed().Subscribe([&](ICommand&, bool ok) { saved = ok; });
    save->Execute();
    EXPECT_EQ(saved, false);
}

TEST(DataModel, TheRecordTakesOnlyItsOwnClassOrNull) {
    PouchModel model;
    // A record of another class is refused by an exception, and the model still has its old record
    // afterwards.
    EXPECT_THROW(model.SetPersistence(PersistentObject::Of(std::make_shared<Bonus>())), RecordTypeError);
    EXPECT_TRUE(model.HasData());

    auto pouch = std::make_shared<Pouch>();
    model.SetPersistence(PersistentObject::Of(pouch));
    // The addresses match because the model shares the object it was given and makes no copy.
    EXPECT_EQ(&model.Data(), pouch.get());
    EXPECT_EQ(model.Persistence().As<Pouch>(), pouch);

    // A null record is allowed and empties the model. From then on Data throws, as it has no
    // record to refer to, so callers need HasData first.
    model.SetPersistence(PersistentObject());
    EXPECT_FALSE(model.HasData());
    EXPECT_TRUE(model.Persistence().IsNull());
    EXPECT_THROW(model.Data(), std::logic_error);
}

TEST(DataModel, AHolderWithoutARecordFailsToLoadAndCannotSave) {
    Engine::MemoryPrefs prefs;
    // The stored text is readable, so the missing record is the only reason for the load to fail.
    prefs.SetString(kKey, "{}");
    Services services(prefs);
    auto model = services.MakeModel<PouchModel>();
    model->SetData(nullptr);
    LogCapture log;
    EXPECT_EQ(RunLoader(*model), false);
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': the "
                                       "holder has no record to read into\r\nbefore reading"});
    // Without a record, Save throws right at the call and does not report a failed completion, so
    // the stored text stays untouched.
    EXPECT_THROW(model->Save(), std::invalid_argument);
    EXPECT_EQ(prefs.GetString(kKey), "{}");
}

TEST(DataModel, TheLoaderWaitsForExecuteAndAnUninjectedModelRefusesToRun) {
    Engine::MemoryPrefs prefs;
    Services services(prefs);
    auto model = services.MakeModel<PouchModel>();
    // GetLoader only builds the command. Nothing is read or written until it is executed, as the
    // missing key shows.
    std::shared_ptr<LoadDataCommand> loader = model->GetLoader();
    EXPECT_FALSE(loader->IsCompleted());
    EXPECT_FALSE(prefs.HasKey(kKey));
    // Load builds a loader of its own and runs it before returning, which writes the default
    // record on this first launch.
    EXPECT_TRUE(model->Load()->IsCompleted());
    EXPECT_TRUE(prefs.HasKey(kKey));

    // This model never went through the container, so it has no factories to create its commands
    // with.
    PouchModel loose;
    EXPECT_THROW(loose.Save(), std::logic_error);
    EXPECT_THROW(loose.GetLoader(), std::logic_error);
}

}  // namespace

namespace {

// The boot's path: every data model bound under DataModel<> gets its loader into one sequence.
TEST(DataModel, BoundModelsLoadInOneSequenceAndAnUnreadableOneStopsIt) {
    Engine::MemoryPrefs prefs;
    // Only the bonus record is stored, so one sequence covers both paths: PouchModel creates its
    // defaults while BonusModel reads existing text.
    prefs.SetString("Zarvo.Meta.Tests.BonusModel", "{\"EndTime\": 12}");
    Services services(prefs);
    // Each model is bound under DataModel<> and under its own class as one shared instance. The
    // objects loaded through ResolveAll are therefore the ones that Resolve<PouchModel>() and
    // Resolve<BonusModel>() return below.
    services.container.BindInterfacesAndSelfTo<PouchModel, DataModel<>>().AsSingle();
    services.container.BindInterfacesAndSelfTo<BonusModel, DataModel<>>().AsSingle();

    auto sequence = std::make_shared<SequenceCommand>();
    for (const std::shared_ptr<DataModel<>>& model : services.container.ResolveAll<DataModel<>>()) {
        sequence->Add(model->GetLoader());
    }
    std::optional<bool> result;
    Engine::Subscription subscription = sequence->Completed().Subscribe([&](ICommand&, bool ok) { result = ok; });
    sequence->Execute();
    EXPECT_EQ(result, true);
    EXPECT_TRUE(services.container.Resolve<PouchModel>()->JustCreate());
    EXPECT_FALSE(services.container.Resolve<BonusModel>()->JustCreate());
    EXPECT_EQ(services.container.Resolve<BonusModel>()->Data().EndTime, 12);
    EXPECT_EQ(prefs.GetString(kKey), kDefaultPouchText);

    // The pouch text is now broken and the bonus key is gone. Had the bonus loader run, it would
    // have written its defaults and recreated the key, so a missing key at the end proves the
    // sequence stopped before it. This relies on PouchModel, bound first, being loaded first.
    prefs.SetString(kKey, "{oops");
    prefs.DeleteKey("Zarvo.Meta.Tests.BonusModel");
    auto again = std::make_shared<SequenceCommand>();
    for (const std::shared_ptr<DataModel<>>& model : services.container.ResolveAll<DataModel<>>()) {
        again->Add(model->GetLoader());
    }
    // Clears the true left by the first sequence, so that the value checked below comes from the
    // second one.
    result.reset();
    LogCapture log;
    Engine::Subscription second = again->Completed().Subscribe([&](ICommand&, bool ok) { result = ok; });
    again->Execute();
    EXPECT_EQ(result, false);
    const std::vector<std::string> errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 matches only at the start of the string. The check covers the prefix
    // and leaves the parser's own wording open.
    EXPECT_EQ(errors[0].rfind("Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': ", 0), 0u);
    // The loader logs its own error first, then the sequence adds one naming the command that
    // failed.
    EXPECT_EQ(errors[1], "Error on execute command LoadDataCommand. Sequence command failed.");
    EXPECT_FALSE(prefs.HasKey("Zarvo.Meta.Tests.BonusModel")) << "the loader after the failed one never ran";
}

}  // namespace
