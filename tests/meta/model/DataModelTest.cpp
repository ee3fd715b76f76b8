/*
 * Exercises the saving and loading of data models through storage, from preferences to the record
 * in memory and back. A model hands out a load command; executing it stores the defaults when no
 * text is found, or reads the stored text into a record and gives that to the model. Services
 * builds the container the models are injected from, and RunLoader executes one load and returns
 * its outcome. The tests cover first and second launches, damaged text, refused writes and missing
 * records, and end with several models loaded in one sequence. Log lines and stored text are
 * compared exactly, so changes to wording or formatting show up here.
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

// Serves as the model's full type name and, because the default save key is that name, as the
// preference key. Tests use it to plant stored text and to look at what was written.
constexpr const char* kKey = "Zarvo.Meta.Tests.PouchModel";

class PouchModel : public DataModel<Pouch> {
public:
    std::string FullTypeName() const override { return kKey; }
};

// A second model with its own key, so that the sequence test can give the two models different
// stored states.
class BonusModel : public DataModel<Bonus> {
public:
    std::string FullTypeName() const override { return "Zarvo.Meta.Tests.BonusModel"; }
};

// A holder whose record assignment refuses what it is given, as a data model with checks of its own may.
class FussyModel : public DataModel<Pouch> {
public:
    std::string FullTypeName() const override { return "Zarvo.Meta.Tests.FussyModel"; }
    // The check comes before the base call, so a refused record leaves the held one in place. The
    // record must hold a Pouch, since it is read without a null check.
    void SetPersistence(PersistentObject record) override {
        if (record.As<Pouch>()->Count < 0) throw std::out_of_range("a pouch cannot hold fewer than no pieces");
        DataModel<Pouch>::SetPersistence(std::move(record));
    }
};

// Preferences that keep what they have but refuse every write, like a full disk.
class RefusingPrefs : public Engine::MemoryPrefs {
protected:
    // Returns the refusal without calling the base class, so nothing is stored and the caller can
    // see that the write failed.
    bool Store(std::string_view, const Engine::PrefValue&) override { return false; }
};

// The container a boot fills for the data models: preferences, storage and the two command factories.
struct Services {
    // The preferences are bound by reference and must outlive this object, so the tests declare
    // them first. Storage is a single instance, shared by whatever the container injects.
    explicit Services(Engine::IPrefs& prefs) {
        container.BindInstance<Engine::IPrefs>(prefs);
        container.Bind<IStorage>().To<Storage>().AsSingle();
        container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
        container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
    }

    // The model is made outside the container and then injected, which gives it what it needs to
    // save and load without binding it. The sequence test binds its models instead, because it has
    // to resolve them as a group.
    template <class Model>
    std::shared_ptr<Model> MakeModel() {
        auto model = std::make_shared<Model>();
        container.Inject(*model);
        return model;
    }

    Engine::DiContainer container{"test"};
};

// Runs the model's loader the way the boot does (subscribe, then execute) and gives the reported result.
std::optional<bool> RunLoader(DataModel<>& model) {
    std::shared_ptr<LoadDataCommand> loader = model.GetLoader();
    // Stays empty if the command never reports, so a missing completion equals neither true nor
    // false in the callers' checks.
    std::optional<bool> result;
    int completions = 0;
    // Has to come before Execute, because the load completes inside that call.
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
    // The address is taken before the load so that a replaced record can be told from one filled
    // in place.
    const Pouch* constructed = &model->Data();

    // With no key given, the save key is the model's full type name.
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
    EXPECT_FALSE(storage->HasProperty(kKey)->Value());

    auto model = services.MakeModel<PouchModel>();
    LogCapture log;
    EXPECT_EQ(RunLoader(*model), true);
    EXPECT_EQ(prefs.GetString(kKey), kDefaultPouchText);
    EXPECT_TRUE(model->JustCreate());
    // Empty text is treated as absent and not as a damaged record, so there is no error to log.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(DataModel, HasPropertyAnswersWhetherNonEmptyTextIsStored) {
    Engine::MemoryPrefs prefs;
    prefs.SetString("text", "{}");
    prefs.SetString("blank", "");
    // An integer is stored under this key, not text, so HasProperty must answer false for it.
    prefs.SetInt("number", 3);
    Storage storage(prefs);
    EXPECT_TRUE(storage.HasProperty("text")->Value());
    EXPECT_FALSE(storage.HasProperty("blank")->Value());
    EXPECT_FALSE(storage.HasProperty("number")->Value());
    EXPECT_FALSE(storage.HasProperty("absent")->Value());

    std::vector<bool> heard;
    Engine::Subscription subscription = storage.HasProperty("text")->Subscribe([&](bool has) { heard.push_back(has); });
    EXPECT_EQ(heard, std::vector<bool>{true}) << "the answer is there on subscription";
}

TEST(DataModel, ASecondLaunchReadsBackWhatTheFirstSaved) {
    PrefsTests::TempDir dataDir;
    // The order of members, the indentation and the number format are all part of what is
    // compared. Each piece carries a "$type", which tells the reader which class to build, and a
    // member of the derived class, such as Size, follows those of the base.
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
        // The first launch lives in its own block, so its model, container and preferences are
        // gone before the folder is opened again. What the second launch reads must therefore come
        // from disk.
        auto prefs = Engine::SqlitePrefs::Open(dataDir.path().string());
        // If the store were not persistent, the second launch would have nothing to find, so the
        // test stops here.
        ASSERT_TRUE(prefs->persistent());
        Services services(*prefs);
        auto model = services.MakeModel<PouchModel>();
        ASSERT_EQ(RunLoader(*model), true);
        ASSERT_TRUE(model->JustCreate());

        // Taken after the load, because a first load replaces the record; a reference taken
        // earlier would point at the constructed one.
        Pouch& pouch = model->Data();
        // The coin's Id is not set here, yet the saved text has "Coins", so that is its default.
        // The hat is given its Id by hand.
        auto coins = std::make_shared<Coin>();
        coins->SetValue(250.0);
        auto cap = std::make_shared<Hat>();
        cap->Id = "Cap";
        cap->SetValue(1.0);
        cap->Size = 2;
        pouch.Pieces = {coins, cap};
        pouch.Count = 2;
        pouch.CurrentBonus() = Bonus{50.0f, 639000000000000000};
        // 1.25 has an exact binary form, so the text shows no rounding digits.
        pouch.Weight = 1.25f;
        pouch.Open.SetValue(true);
        pouch.Since = *Zarvo::Meta::Core::UtcDateTimeText::Parse("2026-12-23T01:02:03.5Z");
        EXPECT_EQ(prefs->GetString(kKey), kDefaultPouchText) << "changing the record does not save it";

        // Save executes the command before returning it, so the text can be checked at once.
        std::shared_ptr<SaveDataCommand> save = model->Save();
        EXPECT_TRUE(save->IsCompleted());
        EXPECT_EQ(prefs->GetString(kKey), itemsText);
    }

    // The second launch shares nothing with the first but the folder.
    auto prefs = Engine::SqlitePrefs::Open(dataDir.path().string());
    Services services(*prefs);
    auto model = services.MakeModel<PouchModel>();
    LogCapture log;
    EXPECT_EQ(RunLoader(*model), true);
    EXPECT_FALSE(model->JustCreate());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    const Pouch& pouch = model->Data();
    ASSERT_EQ(pouch.Pieces.size(), 2u);
    // Pieces are held by pointers to their base class, so the casts show that "$type" brought back
    // a Coin and a Hat and not two plain pieces.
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
        std::string stored;
        std::string line;
    };
    // The columns can be worked out from the text. The first text has 12 characters, so its end is
    // met at column 13. In the last, the outer object is level 1 and the brackets start at column
    // 24, so the 128th bracket, at column 24 + 127 = 151, opens level 129 and is the first beyond
    // the limit.
    const Case cases[] = {
        {"{\"Count\": 5,",
         "Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': malformed JSON: syntax error "
         "while parsing object key - unexpected end of input; expected string literal\r\nat line 1, column 13"},
        {"null",
         "Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': expected an object, found "
         "null\r\nat the top of the record"},
        // Deep enough to overflow the stack of whatever walks the document, were it taken.
        {"{\"Count\": 5, \"Pieces\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': malformed JSON: arrays and "
         "objects nest deeper than 128 levels\r\nat line 1, column 151"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::MemoryPrefs prefs;
        prefs.SetString(kKey, c.stored);
        Services services(prefs);
        auto model = services.MakeModel<PouchModel>();
        // The stored texts hold 5 or no count at all, so a count that is still 7 afterwards shows
        // that nothing from them reached the record.
        model->Data().Count = 7;
        const Pouch* before = &model->Data();

        LogCapture log;
        EXPECT_EQ(RunLoader(*model), false);
        EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{c.line});
        // The text is copied to a second key as soon as it proves unreadable, which is before a
        // later save could replace it.
        EXPECT_EQ(log.Lines(LogLevel::Warning),
                  std::vector<std::string>{"Storage: kept the unreadable text of key 'Zarvo.Meta.Tests.PouchModel' under "
                                           "key 'Zarvo.Meta.Tests.PouchModel.unreadable' before it is written again"});
        EXPECT_EQ(&model->Data(), before) << "the record in memory stays";
        EXPECT_EQ(model->Data().Count, 7);
        EXPECT_FALSE(model->JustCreate());
        EXPECT_EQ(prefs.GetString(kKey), c.stored) << "an unreadable record is not overwritten";
        EXPECT_EQ(prefs.GetString(std::string(kKey) + ".unreadable"), c.stored);
    }
}

// One damaged member costs that member only: it takes its default, the others are read, and the text
// as it was is kept under a key of its own before the next save writes the defaults over it.
TEST(DataModel, AMemberThatCannotBeReadTakesItsDefaultAndTheOthersAreKept) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<std::string> warnings;
        int count;
        std::size_t pieces;
        float weight;
    };
    // Each damaged member gives one warning made of head, the member's name and reason, and tail.
    const std::string head = "Load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': member ";
    const std::string tail = "; it takes its default, the other members are kept";
    const std::string kept = "Storage: kept the unreadable text of key 'Zarvo.Meta.Tests.PouchModel' under key "
                             "'Zarvo.Meta.Tests.PouchModel.unreadable' before it is written again";
    // In the second case one unknown class costs the whole Pieces list, so pieces is 0 while the
    // count of 5 and the weight of 1.5 survive. In the third, two members fail and give a warning
    // each, but the text is kept once, so the line about the copy appears a single time, at the
    // end.
    const Case cases[] = {
        {"a count of the wrong kind", "{\"Count\": \"five\", \"Weight\": 2.5}",
         {head + "'Count' cannot be read (expected an integer, found \"five\" at /Count)" + tail, kept}, 0, 0, 2.5f},
        {"an unknown item class",
         "{\"Count\": 5, \"Pieces\": [{\"$type\": \"Model.Item.Nothing, zarvo-meta\"}], \"Weight\": 1.5}",
         {head + "'Pieces' cannot be read (unknown type 'Model.Item.Nothing, zarvo-meta' at /Pieces/0/$type)" + tail,
          kept},
         5, 0, 1.5f},
        {"two bad members", "{\"Count\": [], \"Weight\": true, \"Pieces\": []}",
         {head + "'Count' cannot be read (expected an integer, found an array at /Count)" + tail,
          head + "'Weight' cannot be read (expected a number, found true at /Weight)" + tail, kept},
         0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::MemoryPrefs prefs;
        prefs.SetString(kKey, c.stored);
        Services services(prefs);
        auto model = services.MakeModel<PouchModel>();
        LogCapture log;
        // Unlike text that is broken as a whole, a damaged member does not fail the load, and it
        // is logged as a warning and not as an error.
        EXPECT_EQ(RunLoader(*model), true);
        EXPECT_EQ(log.Lines(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(model->Data().Count, c.count);
        EXPECT_EQ(model->Data().Pieces.size(), c.pieces);
        EXPECT_EQ(model->Data().Weight, c.weight);
        EXPECT_EQ(prefs.GetString(std::string(kKey) + ".unreadable"), c.stored);

        // Saved again (as the game does at the next level start), the record is whole; the copy stays.
        EXPECT_TRUE(model->Save()->IsCompleted());
        EXPECT_EQ(prefs.GetString(std::string(kKey) + ".unreadable"), c.stored);
    }
}

TEST(DataModel, EachDistinctUnreadableTextIsKeptOnceAndOlderCopiesAreNeverOverwritten) {
    Engine::MemoryPrefs prefs;
    Services services(prefs);
    auto model = services.MakeModel<PouchModel>();
    const std::string copy = std::string(kKey) + ".unreadable";
    // The first "{oops" goes under the plain copy key, and the second matches it, so nothing is
    // added. The text with the bad count differs and gets "-2". The last "{oops" is compared with
    // the older copies too, not just the newest, so "-3" never appears.
    for (const char* text : {"{oops", "{oops", "{\"Count\": \"x\"}", "{oops"}) {
        prefs.SetString(kKey, text);
        LogCapture log;
        RunLoader(*model);
    }
    EXPECT_EQ(prefs.GetString(copy), "{oops");
    EXPECT_EQ(prefs.GetString(copy + "-2"), "{\"Count\": \"x\"}");
    EXPECT_FALSE(prefs.HasKey(copy + "-3")) << "a text already kept is not kept again";
}

TEST(DataModel, AnErrorRaisedWhileTheHolderTakesTheRecordFailsTheLoad) {
    Engine::MemoryPrefs prefs;
    prefs.SetString(kKey, "{}");
    // This is valid JSON with a readable count, so the failure can come from SetPersistence alone.
    // The text under the other key is not this model's and plays no part.
    prefs.SetString("Zarvo.Meta.Tests.FussyModel", "{\"Count\": -1}");
    Services services(prefs);
    auto model = services.MakeModel<FussyModel>();
    LogCapture log;
    EXPECT_EQ(RunLoader(*model), false);
    // The error carries the exception's message, followed by its type where a parse error would
    // give a position.
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"Error on load Zarvo.Meta.Tests.FussyModel by key 'Zarvo.Meta.Tests.FussyModel': a "
                                       "pouch cannot hold fewer than no pieces\r\nraised as std::out_of_range"});
    // The holder threw before taking the record, so it still has the one it was built with.
    EXPECT_EQ(model->Data().Count, 0);
}

// The holder already has the defaults a stored first record would give back, so a store that refuses
// the write (a full disk, a folder that cannot be written) does not keep the modules after it from
// loading: the run goes on with the defaults, and says so.
TEST(DataModel, AFirstLaunchWhoseSaveIsRefusedGoesOnWithTheDefaults) {
    RefusingPrefs prefs;
    Services services(prefs);
    auto model = services.MakeModel<PouchModel>();
    // Nothing was stored, so there is nothing to read back, and the record must stay the same
    // object. In a normal first launch it is replaced.
    const Pouch* before = &model->Data();
    LogCapture log;
    // Completed means finished, not successful: the write was refused, and the command returned by
    // Save still counts as completed.
    EXPECT_TRUE(model->Save()->IsCompleted());
    EXPECT_EQ(RunLoader(*model), true);
    EXPECT_EQ(&model->Data(), before);
    EXPECT_TRUE(model->JustCreate());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "nothing was read, so nothing failed to read";
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{"Load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': the first "
                                       "record could not be stored; playing on with its defaults"});

    std::optional<bool> saved;
    // Save has already executed its command when it returns it. To hear the result, the test gets
    // a command from the factory and subscribes before executing it, and the refusal then arrives
    // as false.
    std::shared_ptr<SaveDataCommand> save = services.container.Resolve<SaveDataCommand::Factory>()->Create(*model);
    Engine::Subscription subscription = save->Completed().Subscribe([&](ICommand&, bool ok) { saved = ok; });
    save->Execute();
    EXPECT_EQ(saved, false);
}

TEST(DataModel, TheRecordTakesOnlyItsOwnClassOrNull) {
    PouchModel model;
    // The wrong class is refused with an exception, and the model keeps the record it had.
    EXPECT_THROW(model.SetPersistence(PersistentObject::Of(std::make_shared<Bonus>())), RecordTypeError);
    EXPECT_TRUE(model.HasData());

    auto pouch = std::make_shared<Pouch>();
    // The record is shared, not copied: the model's data is the very object passed in.
    model.SetPersistence(PersistentObject::Of(pouch));
    EXPECT_EQ(&model.Data(), pouch.get());
    EXPECT_EQ(model.Persistence().As<Pouch>(), pouch);

    // Null is accepted and leaves the model without a record. From then on Persistence answers
    // with a null object, while Data throws because it has nothing to refer to.
    model.SetPersistence(PersistentObject());
    EXPECT_FALSE(model.HasData());
    EXPECT_TRUE(model.Persistence().IsNull());
    EXPECT_THROW(model.Data(), std::logic_error);
}

TEST(DataModel, AHolderWithoutARecordFailsToLoadAndCannotSave) {
    Engine::MemoryPrefs prefs;
    // The stored text is readable, so the failure below is due to the missing record and not to
    // the text.
    prefs.SetString(kKey, "{}");
    Services services(prefs);
    auto model = services.MakeModel<PouchModel>();
    model->SetData(nullptr);
    LogCapture log;
    EXPECT_EQ(RunLoader(*model), false);
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': the "
                                       "holder has no record to read into\r\nbefore reading"});
    // With no record there is nothing to write, so Save throws instead of storing an empty or null
    // text over what is there.
    EXPECT_THROW(model->Save(), std::invalid_argument);
    EXPECT_EQ(prefs.GetString(kKey), "{}");
}

TEST(DataModel, TheLoaderWaitsForExecuteAndAnUninjectedModelRefusesToRun) {
    Engine::MemoryPrefs prefs;
    Services services(prefs);
    auto model = services.MakeModel<PouchModel>();
    // GetLoader prepares the command and touches nothing, so the key is still absent. Load,
    // further down, also executes it, and the defaults are stored.
    std::shared_ptr<LoadDataCommand> loader = model->GetLoader();
    EXPECT_FALSE(loader->IsCompleted());
    EXPECT_FALSE(prefs.HasKey(kKey));
    EXPECT_TRUE(model->Load()->IsCompleted());
    EXPECT_TRUE(prefs.HasKey(kKey));

    // This model was never injected, so it has no way to make its commands. Both calls throw at
    // once instead of returning a command that could not run.
    PouchModel loose;
    EXPECT_THROW(loose.Save(), std::logic_error);
    EXPECT_THROW(loose.GetLoader(), std::logic_error);
}

}  // namespace

namespace {

// The boot's path: every data model bound under DataModel<> gets its loader into one sequence.
TEST(DataModel, BoundModelsLoadInOneSequenceAndAnUnreadableOneStopsIt) {
    Engine::MemoryPrefs prefs;
    // Bonus has stored text and Pouch has none, so a single run covers both a read and a first
    // launch.
    prefs.SetString("Zarvo.Meta.Tests.BonusModel", "{\"EndTime\": 12}");
    Services services(prefs);
    // Each model is bound under its own class and under DataModel<>, as a single instance. The
    // sequence finds it through the shared base, and the checks resolve it by class and see the
    // same object that was loaded.
    services.container.BindInterfacesAndSelfTo<PouchModel, DataModel<>>().AsSingle();
    services.container.BindInterfacesAndSelfTo<BonusModel, DataModel<>>().AsSingle();

    auto sequence = std::make_shared<SequenceCommand>();
    // The loaders run in the order the models were bound, Pouch first. The second half relies on
    // this, as the failure has to come before the Bonus loader.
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

    // Pouch now has broken text and Bonus has none. If the Bonus loader ran, it would store its
    // defaults, so the absent key at the end proves that it did not.
    prefs.SetString(kKey, "{oops");
    prefs.DeleteKey("Zarvo.Meta.Tests.BonusModel");
    auto again = std::make_shared<SequenceCommand>();
    for (const std::shared_ptr<DataModel<>>& model : services.container.ResolveAll<DataModel<>>()) {
        again->Add(model->GetLoader());
    }
    // Cleared so that the true left by the first run cannot be taken for the outcome of this one.
    result.reset();
    LogCapture log;
    Engine::Subscription second = again->Completed().Subscribe([&](ICommand&, bool ok) { result = ok; });
    again->Execute();
    EXPECT_EQ(result, false);
    const std::vector<std::string> errors = log.Lines(LogLevel::Error);
    // Two errors are expected: one from the load itself and one from the sequence, naming the
    // command that stopped it.
    ASSERT_EQ(errors.size(), 2u);
    // A result of 0 from rfind with start 0 means the line begins with this prefix. The parser's
    // own wording after it is left unchecked here.
    EXPECT_EQ(errors[0].rfind("Error on load Zarvo.Meta.Tests.PouchModel by key 'Zarvo.Meta.Tests.PouchModel': ", 0), 0u);
    EXPECT_EQ(errors[1], "Error on execute command LoadDataCommand. Sequence command failed.");
    EXPECT_FALSE(prefs.HasKey("Zarvo.Meta.Tests.BonusModel")) << "the loader after the failed one never ran";
}

}  // namespace
