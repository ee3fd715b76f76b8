/*
 * Feeds damaged text to the three readers of outside data and checks how each one copes. A seeded
 * Mutator turns a good text into a Mutant; the test loads it through the game's own code and then
 * checks the errors, the log and the state that results. Damage may leave a text valid or even
 * unchanged, so no test demands that each mutant is refused; the content and remote configuration
 * tests set a lower bound on a count instead. Each loop starts from the good text again and stops
 * at the first mutant that fails a check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/reflect/ContentError.h"
#include "engine/runtime/AssetServing.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelsConfig.h"
#include "game_flow/LevelsConfigAddressable.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/RecordSerializer.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "services/remote_config/RemoteConfigValues.h"
#include "support/ShippedContent.h"
#include "tests/meta/model/SaveTestRecords.h"

// Hundreds of damaged copies of what the game reads from outside (its shipped content files, its saved
// records, a remote configuration), made by a seeded generator so every run sees the same ones. Each
// must end in a clear error naming what was wrong, or in something the game can use; none may crash,
// hang or (in the sanitized build) touch memory it should not. A failure prints the seed and the
// mutation, which is enough to make the mutant again.

namespace Tests::SeededMutation {
namespace {

namespace fs = std::filesystem;
namespace Core = Zarvo::Meta::Core;
namespace GameCore = Zarvo::Meta::GameCore;

// Each Mutator's seed is derived from this one, so changing it changes the mutants of all three
// tests.
constexpr std::uint32_t kSeed = 20270103;

// One damaged copy of `text` and how it was made.
struct Mutant {
    std::string text;
    std::string how;
};

// Makes one mutant per call of Make. Each Pick moves the generator on, so a mutant depends on all
// the draws before it: to get number 57 again, the loop has to be replayed from 0, and an added or
// removed draw changes what follows. How uniform_int_distribution uses the generator is left to
// the standard library, so a seed repeats its mutants only with the same library.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : m_random(seed) {}

    Mutant Make(const std::string& text) {
        // Ranges from 0 to text.size() inclusive, so a position may be one past the last byte. The
        // cases below have to allow for that.
        const std::size_t at = Pick(text.size() + 1);
        switch (Pick(8)) {
            case 0: return {text.substr(0, at), "cut at byte " + std::to_string(at)};
            case 1: {
                // Characters that carry meaning in JSON, plus a control character and 0xff, a byte
                // that never occurs in valid UTF-8.
                static const std::string bytes = std::string("{}[]\",:x0-\\\n") + '\x01' + '\xff';
                std::string out = text;
                const char c = bytes[Pick(bytes.size())];
                // An empty text has no byte to overwrite, and out.size() - 1 would wrap round to a
                // huge index.
                if (out.empty()) return {std::string(1, c), "one byte"};
                out[std::min(at, out.size() - 1)] = c;
                return {out, "byte " + std::to_string(at) + " set to " + std::to_string(static_cast<unsigned char>(c))};
            }
            case 2: {
                static const std::size_t depths[] = {129, 3000, 100000};
                const std::size_t depth = depths[Pick(3)];
                // The opening and closing brackets balance, so what the reader has to cope with is
                // the depth itself, not a missing bracket.
                const std::size_t value = ValueStart(text, at);
                return {text.substr(0, value) + std::string(depth, '[') + std::string(depth, ']') +
                            text.substr(ValueEnd(text, value)),
                        "value at byte " + std::to_string(value) + " nested " + std::to_string(depth) + " deep"};
            }
            case 3:
            // Two of the eight draws lead here, so replacing a value is twice as likely as any
            // other kind of damage.
            case 4: {
                // Values of the wrong type, sign or size. 2147483647 is the largest 32-bit
                // integer, 2147483648 and -2147483649 lie just outside that range, 1e999 is too
                // large for a double, and the last number doesn't fit 64 bits. The $type entries
                // name an unknown type or give a number where a name belongs.
                static const char* values[] = {"\"x\"", "-1", "-5", "2147483647", "2147483648", "-2147483649", "1e999",
                                               "-1e999", "null", "{}", "[]", "true", "-0.5", "\"\\u0000\"",
                                               "\"ffffffffffffffffffffffffffffffff\"", "{\"$type\": \"No.Such, x\"}",
                                               "[{\"$type\": 3}]", "99999999999999999999999"};
                const char* replacement = values[Pick(std::size(values))];
                const std::size_t value = ValueStart(text, at);
                return {text.substr(0, value) + replacement + text.substr(ValueEnd(text, value)),
                        "value at byte " + std::to_string(value) + " replaced by " + replacement};
            }
            case 5: {
                // Drops from 0 bytes up to what is left, and the max keeps the upper bound at 1 or
                // more. With 10 bytes and `at` 7 the length is 0 to 3. A length of 0 leaves the
                // text as it was.
                const std::size_t length = Pick(std::max<std::size_t>(1, text.size() - std::min(at, text.size())) + 1);
                return {text.substr(0, at) + text.substr(std::min(text.size(), at + length)),
                        std::to_string(length) + " bytes dropped at byte " + std::to_string(at)};
            }
            case 6: {
                // Two copies of the piece go in ahead of the original bytes: "abcd" at 1 with the
                // piece "bc" becomes "abcbcbcd". At the end of the text the piece is empty and
                // nothing changes.
                const std::string piece = text.substr(at, Pick(64) + 1);
                return {text.substr(0, at) + piece + piece + text.substr(at), "bytes doubled at byte " + std::to_string(at)};
            }
            // Ignores the input text: fifty thousand opening braces with a single closing one,
            // which isn't valid JSON.
            default: return {"{\"a\": " + std::string(50000, '{') + "}", "a deep object instead"};
        }
    }

    std::size_t Pick(std::size_t bound) {
        // Gives 0 to bound - 1. A bound of 0 is answered separately, since bound - 1 would wrap
        // and allow any index.
        return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
    }

private:
    // The start of the value after the first ':' at or past `at` (or `at` itself when there is none).
    static std::size_t ValueStart(const std::string& text, std::size_t at) {
        // In {"a": 5} with `at` 0 the colon is byte 4 and the value starts at byte 6, past the
        // space. The search knows nothing of strings, so a colon inside one counts as well.
        const std::size_t colon = text.find(':', at);
        if (colon == std::string::npos) return std::min(at, text.size());
        std::size_t start = colon + 1;
        while (start < text.size() && (text[start] == ' ' || text[start] == '\n')) ++start;
        return start;
    }
    // Roughly where that value ends: a scalar at the next separator, an object or array at its close.
    static std::size_t ValueEnd(const std::string& text, std::size_t start) {
        // Nothing follows the colon, so the value is empty and ends where the text does.
        if (start >= text.size()) return text.size();
        if (text[start] == '{' || text[start] == '[') {
            int depth = 0;
            for (std::size_t i = start; i < text.size(); ++i) {
                if (text[i] == '{' || text[i] == '[') ++depth;
                // Both kinds of bracket share one depth, and brackets inside strings count too, so
                // the end is approximate for such text. For [1,{"b":2}],3 the depth goes 1, 2, 1,
                // 0 and the result is the comma after the outer bracket.
                if ((text[i] == '}' || text[i] == ']') && --depth == 0) return i + 1;
            }
            return text.size();
        }
        // The separator stays in the text: in {"a": 5} the value ends at byte 7, and putting -1 in
        // its place gives {"a": -1}.
        const std::size_t end = text.find_first_of(",}]\n", start);
        return end == std::string::npos ? text.size() : end;
    }

    std::mt19937 m_random;
};

std::string ReadFile(const fs::path& path) {
    // Read as binary so that byte positions match the file and writing the text back restores it
    // exactly. A file that can't be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next step opens it.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Trace(std::size_t i, const std::string& what, const Mutant& mutant) {
    return "mutant " + std::to_string(i) + " (seed " + std::to_string(kSeed) + ") of " + what + ": " + mutant.how;
}

// Every error names a content file and says something.
void ExpectClear(const Engine::ContentErrors& errors) {
    for (const Engine::ContentError& error : errors.entries()) {
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.file.rfind("content/", 0), 0u) << error.ToString();
        EXPECT_FALSE(error.message.empty()) << error.ToString();
    }
}

class SeededMutationTest : public testing::Test {
protected:
    void SetUp() override { Engine::Log::SetConsoleLevel(Engine::LogLevel::Off); }
    void TearDown() override { Engine::Log::SetConsoleLevel(m_console); }

private:
    // Initialised when the fixture is built, before SetUp turns the console off, so it holds the
    // level that TearDown has to put back.
    Engine::LogLevel m_console = Engine::Log::consoleLevel();
};

// A copy of the shipped content with one file damaged at a time: the index, the layers, or one of the
// JSON assets, which is then loaded (and a prefab instantiated) as the game or the content check would.
TEST_F(SeededMutationTest, DamagedShippedContentFailsWithAnErrorNamingTheFileOrLoads) {
    const auto started = std::chrono::steady_clock::now();
    // The process id keeps test processes running side by side out of each other's copy; leftovers
    // under the same name are removed before copying.
    const fs::path root = fs::path(testing::TempDir()) / ("oddjobs-mutants-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(ODDJOBS_CONTENT_DIR, root, fs::copy_options::recursive);

    struct Target {
        std::string path;
        std::string guid;
        std::string type;
    };
    // The two index files have no guid. For them the test only opens the database, with no asset
    // to load afterwards.
    std::vector<Target> targets = {{"assets.json", "", "index"}, {"layers.json", "", "index"}};
    const nlohmann::json index = nlohmann::json::parse(ReadFile(root / "assets.json"));
    for (const auto& entry : index["assets"]) {
        const std::string type = entry["type"].get<std::string>();
        if (type == "prefab" || type == "config" || type == "scene" || type == "animator" || type == "clip") {
            targets.push_back({entry["path"].get<std::string>(), entry["guid"].get<std::string>(), type});
        }
    }
    // Guards the selection above: if the index listed few assets of these types, the loop would
    // damage the same handful again and again.
    ASSERT_GT(targets.size(), 20u);

    Engine::Application app(std::make_unique<Engine::HeadlessPlatform>());
    Engine::Scene& scratch = app.world().CreateScene("Mutants");
    Mutator mutator(kSeed);
    std::size_t refused = 0;
    constexpr std::size_t kMutants = 220;
    for (std::size_t i = 0; i < kMutants; ++i) {
        // The first 12 mutants alternate between the two index files, six each, so both are
        // certain to be covered. From then on any target may be drawn, the index files included.
        const Target& target = targets[i < 12 ? i % 2 : mutator.Pick(targets.size())];
        const fs::path file = root / target.path;
        const std::string original = ReadFile(file);
        const Mutant mutant = mutator.Make(original);
        SCOPED_TRACE(Trace(i, target.path, mutant));
        WriteFile(file, mutant.text);

        Engine::ContentErrors errors;
        Engine::LogCapture log;
        try {
            std::unique_ptr<Engine::AssetDatabase> assets =
                Engine::OpenEngineAssets(root.string(), errors, Engine::AssetDatabase::OpenMode::Lenient);
            if (assets && !target.guid.empty()) {
                // Declared after the database and inside its scope, so it is gone before the
                // database it refers to.
                const Engine::AssetServing serving(app, *assets);
                // Only prefabs are also instantiated. A scene is read as a PrefabAsset too, but
                // the test stops after loading it.
                if (target.type == "prefab") {
                    if (auto prefab = assets->LoadNow<Engine::PrefabAsset>(target.guid, errors)) {
                        Engine::InstantiateOptions options;
                        options.scene = &scratch;
                        options.assets = assets.get();
                        if (Engine::GameObject* made = Engine::PrefabInstantiator::Instantiate(*prefab, options, errors)) {
                            // Removed at once so that objects from damaged prefabs don't pile up
                            // in the scratch scene and affect later mutants.
                            Engine::DestroyImmediate(*made);
                        }
                    }
                } else if (target.type == "scene") {
                    (void)assets->LoadNow<Engine::PrefabAsset>(target.guid, errors);
                } else if (target.type == "config") {
                    (void)assets->LoadNow<Engine::ScriptableAsset>(target.guid, errors);
                } else if (target.type == "animator") {
                    (void)assets->LoadNow<Engine::AnimatorController>(target.guid, errors);
                } else {
                    (void)assets->LoadNow<Engine::AnimationClip>(target.guid, errors);
                }
            }
        } catch (const std::exception& error) {
            // The frame loop would catch it; what it says must still name what went wrong.
            EXPECT_GT(std::string(error.what()).size(), 10u) << error.what();
            // Added to the errors so that a thrown refusal counts below like a reported one.
            errors.Add("content/" + target.path, "", error.what());
        }
        app.world().FinishFrame();
        ExpectClear(errors);
        refused += !errors.empty();
        // Restored before the loop can stop or go on, so there is never more than one damaged file
        // in the copy.
        WriteFile(file, original);
        if (HasFailure()) break;
    }
    // More than 110 of the 220 must be refused. Without this, a loader that ignored damage would
    // pass.
    EXPECT_GT(refused, kMutants / 2) << "most damage is found";
    fs::remove_all(root);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

// The smallest container that can load and save a record: the storage over the given preferences
// and the factories of the two commands. The preferences are passed by reference and must outlive
// it.
struct Records {
    explicit Records(Engine::IPrefs& prefs) {
        container.BindInstance<Engine::IPrefs>(prefs);
        container.Bind<Core::IStorage>().To<Core::Storage>().AsSingle();
        container.BindFactory<Core::SaveDataCommand, Core::SaveDataCommand::Factory>();
        container.BindFactory<Core::LoadDataCommand, Core::LoadDataCommand::Factory>();
    }
    Engine::DiContainer container{"records"};
};

class PouchModel : public Core::DataModel<SaveTests::Pouch> {
public:
    // Must equal the key under which the test stores the pouch text. With another name the loader
    // would look elsewhere and the damaged text would never be read.
    std::string FullTypeName() const override { return "Zarvo.Meta.Tests.PouchModel"; }
};

bool RunLoader(Core::DataModel<>& model) {
    std::shared_ptr<Core::LoadDataCommand> loader = model.GetLoader();
    bool result = false;
    // Completion is reported during Execute, so the subscription has to exist before it and stay
    // alive through it. If the event never comes, the result stays false.
    Engine::Subscription subscription = loader->Completed().Subscribe([&](Core::ICommand&, bool ok) { result = ok; });
    loader->Execute();
    EXPECT_TRUE(loader->IsCompleted());
    return result;
}

// Damaged saved records: the level progress and a wallet-like record of tagged items. A load keeps what
// it can read; what it cannot is named in the log with the key, and the text is kept before the next
// save writes over it; the progress always resumes at a level that exists.
TEST_F(SeededMutationTest, DamagedSavedRecordsKeepWhatCanBeReadAndTheirText) {
    std::vector<std::pair<std::string, std::string>> bases;  // key, stored text
    {
        GameCore::Data progress;
        progress.CurrentLevelIndex.SetValue(6);
        progress.CurrentLevelNumber = 7;
        progress.CurrentSubLevel.SetValue(2);
        progress.AttemptsCount = 3;
        bases.emplace_back(GameCore::DataModel::kFullTypeName, Core::RecordSerializer::Write(progress));
        SaveTests::Pouch pouch;
        auto coins = std::make_shared<SaveTests::Coin>();
        coins->SetValue(250.0);
        auto hat = std::make_shared<SaveTests::Hat>();
        hat->Size = 2;
        pouch.Pieces = {coins, hat};
        pouch.Count = 2;
        pouch.Open.SetValue(true);
        bases.emplace_back("Zarvo.Meta.Tests.PouchModel", Core::RecordSerializer::Write(pouch));
    }
    // A generator of its own with a different seed: draws added to the content test don't change
    // the mutants here.
    Mutator mutator(kSeed + 1);
    constexpr std::size_t kMutants = 200;
    for (std::size_t i = 0; i < kMutants; ++i) {
        // Even numbers damage the progress record and odd ones the pouch, 100 mutants each.
        const auto& [key, base] = bases[i % bases.size()];
        const Mutant mutant = mutator.Make(base);
        SCOPED_TRACE(Trace(i, key, mutant));
        // New preferences for each mutant, so a copy kept for an earlier one can't satisfy the
        // check for this one.
        Engine::MemoryPrefs prefs;
        prefs.SetString(key, mutant.text);
        Records records(prefs);
        std::shared_ptr<Core::DataModel<>> model;
        if (key == GameCore::DataModel::kFullTypeName) {
            model = std::make_shared<GameCore::DataModel>();
        } else {
            model = std::make_shared<PouchModel>();
        }
        // The model gets its storage and commands from the container, so this has to come before
        // the first load.
        records.container.Inject(*model);

        Engine::LogCapture log;
        const bool loaded = RunLoader(*model);
        // Blank text, such as a cut at byte 0 leaves, holds nothing worth keeping and is left out
        // of the check for a kept copy.
        const bool blank = mutant.text.find_first_not_of(" \t\r\n") == std::string::npos;
        const std::vector<std::string> errors = log.Lines(Engine::LogLevel::Error);
        if (!loaded) {
            // A failed load logs one error and no more. The assertion is fatal because the next
            // line reads errors[0].
            ASSERT_EQ(errors.size(), 1u) << log.entries().size();
            EXPECT_EQ(errors[0].rfind("Error on load " + key + " by key '" + key + "': ", 0), 0u) << errors[0];
        } else {
            // The message is evaluated only when the check fails, so front() isn't called on an
            // empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        bool partly = false;
        for (const std::string& warning : log.Lines(Engine::LogLevel::Warning)) {
            // A warning that names a member means that field couldn't be read while the rest was.
            // Such a load succeeds, yet the original text has to be kept just as after a failed
            // one.
            partly = partly || warning.find("member '") != std::string::npos;
            EXPECT_NE(warning.find(key), std::string::npos) << warning;
        }
        if (!blank && (!loaded || partly)) {
            EXPECT_EQ(prefs.GetString(key + Core::Storage::kUnreadableSuffix), mutant.text) << "the text was kept";
        }
        // Null for the pouch, which has no level index to check.
        if (auto* progress = dynamic_cast<GameCore::DataModel*>(model.get())) {
            const GameCore::Data& data = progress->Data();
            EXPECT_GE(data.CurrentLevelIndex.Value(), 0);
            EXPECT_LE(data.CurrentLevelIndex.Value(), GameCore::DataModel::kMaxLevelIndex);
            EXPECT_GE(data.AttemptsCount, 0);
        }
        // Whatever was read is written back whole and reads again without a word.
        EXPECT_TRUE(model->Save()->IsCompleted());
        // Started after the save, so only what the second load says is captured. Any line at all
        // means the record just written wasn't fully readable.
        Engine::LogCapture again;
        EXPECT_TRUE(RunLoader(*model));
        EXPECT_TRUE(again.entries().empty()) << again.entries().front().text;
        if (HasFailure()) break;
    }
}

// Damaged remote configuration: it is refused naming its source, or applied; either way the catalogue
// the game then plays has a level with sub-levels the asset table can load at every index.
TEST_F(SeededMutationTest, DamagedRemoteConfigurationLeavesAPlayableCatalogue) {
    ShippedContent content(ShippedContent::Errors::Tolerated);
    const auto settings = content.Load<GameCore::GameCoreConfig>("Configs/GameCoreConfig");
    const Game::LevelsConfig& shipped = settings->LevelsConfig();
    std::shared_ptr<const Game::LevelsConfigAddressable> table = settings->m_levelsConfigAddressable;
    ASSERT_NE(table, nullptr);
    Engine::LogCapture quiet;
    // The undamaged text is itself a complete configuration, built from the shipped catalogue, so
    // a mutant differs from it by its damage alone.
    const std::string base = "{\"levels_config_list\": " + shipped.ToJson() +
                             ", \"repeat_levels_config\": [\"" + shipped.Levels.front().LevelId +
                             "\"], \"show_multiplier_each_level\": \"3\", \"show_accuracy_stage\": \"1\"}";
    Mutator mutator(kSeed + 2);
    std::size_t applied = 0;
    constexpr std::size_t kMutants = 200;
    for (std::size_t i = 0; i < kMutants; ++i) {
        const Mutant mutant = mutator.Make(base);
        SCOPED_TRACE(Trace(i, "a remote configuration", mutant));
        Engine::LogCapture log;
        Game::RemoteConfigValues values;
        // Only std::invalid_argument counts as a refusal. Any other exception leaves the loop and
        // fails the test.
        try {
            values = Game::RemoteConfigValues::FromJsonText(mutant.text, "remote.json");
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()).rfind("remote.json: ", 0), 0u) << error.what();
            continue;
        }
        // A new copy for each mutant, so what one configuration changed can't carry over to the
        // next.
        Game::LevelsConfig catalogue = shipped;
        catalogue.SetAssetTable(table);
        values.ApplyTo(catalogue);
        // Adds 1 when the mutant changed the list of levels. A configuration that was ignored, or
        // that repeats the shipped list, adds nothing.
        applied += catalogue.Levels != shipped.Levels;
        EXPECT_EQ(catalogue.FindCatalogueFault(catalogue.Levels), std::nullopt);
        // Goes three indices past the end, where the catalogue must still return a level with
        // sub-levels. With 10 levels this asks for 0 to 12.
        for (int index = 0; index < static_cast<int>(catalogue.Levels.size()) + 3; ++index) {
            EXPECT_FALSE(catalogue.GetLevelConfig(index).SubLevels.empty()) << index;
        }
        if (HasFailure()) break;
    }
    // If each mutant were refused or ignored, the checks above would only ever see the shipped
    // list.
    EXPECT_GT(applied, 0u) << "some damage still leaves a list that is taken";
}

}  // namespace
}  // namespace Tests::SeededMutation
