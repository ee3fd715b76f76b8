/*
 * Runs one set of checks on each preference store of the build, through the IPrefs interface
 * alone. A small struct per store supplies a name and a Make function; the PrefsContract fixture
 * calls Make for every test, so no test sees another's keys. Values travel as PrefValue: Set picks
 * the setter from the kind held, and ExpectReadsAs and ExpectAbsent read a key back through all
 * three getters with unlikely defaults, which shows both the value and the kind that was stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/prefs/IPrefs.h"
#include "engine/prefs/MemoryPrefs.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebStoragePrefs.h"
#else
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#endif

// What every store behind Engine::IPrefs must do alike; the tests run once per store. The web build
// runs them in a browser page (tests/web/), over the page's localStorage instead of SQLite.

#ifdef __EMSCRIPTEN__
namespace PrefsTests {
struct TempDir {};  // the browser's store needs no folder
}  // namespace PrefsTests
#endif

namespace {

using Engine::IPrefs;
using Engine::PrefValue;
using PrefsTests::TempDir;

// A store type for the typed suite needs just these two static members: kName for the test's name
// and Make, which takes the folder even if it has no use for it.
struct MemoryStore {
    static constexpr const char* kName = "Memory";
    static std::unique_ptr<IPrefs> Make(const TempDir&) { return std::make_unique<Engine::MemoryPrefs>(); }
};

#ifdef __EMSCRIPTEN__
struct WebStorageStore {
    static constexpr const char* kName = "WebStorage";
    // Every test starts from an empty store: what an earlier test left under the prefix goes first.
    static std::unique_ptr<IPrefs> Make(const TempDir&) {
        auto prefs = Engine::WebStoragePrefs::Open("contract-test/");
        // The pointer is tested first, so a failed Open is reported here without calling DeleteAll
        // through null.
        EXPECT_TRUE(prefs && prefs->DeleteAll());
        return prefs;
    }
};
#else
struct SqliteStore {
    static constexpr const char* kName = "Sqlite";
    static std::unique_ptr<IPrefs> Make(const TempDir& dir) {
        auto prefs = Engine::SqlitePrefs::Open(dir.path().string());
        // Open can fall back to a store that keeps changes in memory only. Without this check the
        // whole contract could pass without SQLite writing anything to disk.
        EXPECT_TRUE(prefs->persistent());
        return prefs;
    }
};
#endif

template <typename Store>
class PrefsContract : public ::testing::Test {
protected:
    PrefsContract() : prefs(Store::Make(dir)) {}

    // The order of these members matters. The folder must exist before Make opens a store in it,
    // and the log must be capturing by then; destruction runs in reverse, so the store is closed
    // before its folder is removed.
    TempDir dir;
    Engine::LogCapture log;
    std::unique_ptr<IPrefs> prefs;
};

#ifdef __EMSCRIPTEN__
using Stores = ::testing::Types<MemoryStore, WebStorageStore>;
#else
using Stores = ::testing::Types<MemoryStore, SqliteStore>;
#endif
// gtest asks this class for each type's suffix, giving PrefsContract/Memory in place of a bare
// index.
class StoreNames {
public:
    template <typename T>
    static std::string GetName(int) {
        return T::kName;
    }
};
TYPED_TEST_SUITE(PrefsContract, Stores, StoreNames);

// Defaults no store would answer by accident, so "answered the default" is told apart from "answered 0".
constexpr int kIntDefault = -7777;
// 12.25 is exact in binary, so it can be compared with plain equality.
constexpr float kFloatDefault = 12.25f;
const std::string kStringDefault = "<default>";

// Stricter than == for zeros and looser for NaN: 0.0 and -0.0 count as different, while two NaNs
// count as the same whatever their payload.
bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// Reads `key` as every kind and checks that exactly `expected`'s kind answers it, the others their default.
void ExpectReadsAs(const IPrefs& prefs, const std::string& key, const PrefValue& expected) {
    // No getter may convert: with int 25 stored, GetInt answers 25, GetString answers "<default>"
    // and GetFloat answers 12.25, not 25.0.
    const std::string text = prefs.GetString(key, kStringDefault);
    const int number = prefs.GetInt(key, kIntDefault);
    const float real = prefs.GetFloat(key, kFloatDefault);
    if (const auto* s = std::get_if<std::string>(&expected)) {
        EXPECT_EQ(text, *s) << key;
    } else {
        EXPECT_EQ(text, kStringDefault) << key;
    }
    if (const auto* i = std::get_if<int>(&expected)) {
        EXPECT_EQ(number, *i) << key;
    } else {
        EXPECT_EQ(number, kIntDefault) << key;
    }
    if (const auto* f = std::get_if<float>(&expected)) {
        EXPECT_TRUE(SameFloat(real, *f)) << key << ": " << real << " vs " << *f;
    } else {
        EXPECT_EQ(real, kFloatDefault) << key;
    }
}

void ExpectAbsent(const IPrefs& prefs, const std::string& key) {
    EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.GetString(key, kStringDefault), kStringDefault) << key;
    EXPECT_EQ(prefs.GetInt(key, kIntDefault), kIntDefault) << key;
    EXPECT_EQ(prefs.GetFloat(key, kFloatDefault), kFloatDefault) << key;
}

// Answers the store's own success flag. A value that is neither string nor int must be a float, or
// std::get throws.
bool Set(IPrefs& prefs, const std::string& key, const PrefValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return prefs.SetString(key, *s);
    if (const auto* i = std::get_if<int>(&value)) return prefs.SetInt(key, *i);
    return prefs.SetFloat(key, std::get<float>(value));
}

const std::vector<std::pair<std::string, PrefValue>>& ValuesOfEveryKind() {
    using namespace std::string_literals;
    // Edge cases for each kind. The s suffix keeps all 12 bytes of "before\0after", where a plain
    // literal would end at the NUL. Among the floats, 0.1f and the denormal suffer if a store
    // writes too few digits, SQLite turns a bound NaN into NULL, and "f.infinity" holds the
    // negative infinity.
    static const std::vector<std::pair<std::string, PrefValue>> values = {
        {"s.plain", "hello"s},
        {"s.empty", ""s},
        {"s.nul", "before\0after"s},
        {"s.unicode", "h\u00e9llo \u4e16\u754c \U0001F3AE"s},
        {"s.json", R"({"level": 3, "name": "O'Brien; \"quoted\"", "list": [1, 2]})"s},
        {"i.zero", 0},
        {"i.negative", -1},
        {"i.min", std::numeric_limits<int>::min()},
        {"i.max", std::numeric_limits<int>::max()},
        {"f.zero", 0.0f},
        {"f.negativeZero", -0.0f},
        {"f.tenth", 0.1f},
        {"f.max", std::numeric_limits<float>::max()},
        {"f.denormal", std::numeric_limits<float>::denorm_min()},
        {"f.infinity", -std::numeric_limits<float>::infinity()},
        {"f.nan", std::numeric_limits<float>::quiet_NaN()},
    };
    return values;
}

TYPED_TEST(PrefsContract, EachKindRoundTripsAndOtherKindsReadTheDefault) {
    for (const auto& [key, value] : ValuesOfEveryKind()) {
        ExpectAbsent(*this->prefs, key);
        EXPECT_TRUE(Set(*this->prefs, key, value)) << key;
        EXPECT_TRUE(this->prefs->HasKey(key)) << key;
    }
    // Read back only after all the writes, so a write that disturbs an earlier key is noticed.
    for (const auto& [key, value] : ValuesOfEveryKind()) ExpectReadsAs(*this->prefs, key, value);

    // The built-in defaults are the empty string and zero.
    EXPECT_EQ(this->prefs->GetString("i.max"), "");
    EXPECT_EQ(this->prefs->GetInt("s.plain"), 0);
    EXPECT_EQ(this->prefs->GetFloat("i.max"), 0.0f);
    EXPECT_EQ(this->prefs->GetInt("missing"), 0);
    // Reading a missing key or the wrong kind is normal use and must not log anything.
    EXPECT_TRUE(this->log.entries().empty());
}

TYPED_TEST(PrefsContract, DeleteRemovesOnlyThatKey) {
    for (const auto& [key, value] : ValuesOfEveryKind()) Set(*this->prefs, key, value);

    EXPECT_TRUE(this->prefs->DeleteKey("i.max"));
    EXPECT_TRUE(this->prefs->DeleteKey("s.plain"));
    EXPECT_TRUE(this->prefs->DeleteKey("never.written"));  // nothing to remove is still a success
    ExpectAbsent(*this->prefs, "i.max");
    ExpectAbsent(*this->prefs, "s.plain");
    for (const auto& [key, value] : ValuesOfEveryKind()) {
        if (key != "i.max" && key != "s.plain") ExpectReadsAs(*this->prefs, key, value);
    }

    EXPECT_TRUE(this->prefs->DeleteAll());
    for (const auto& [key, value] : ValuesOfEveryKind()) ExpectAbsent(*this->prefs, key);
    // Clearing must leave a store that still accepts writes.
    EXPECT_TRUE(this->prefs->SetInt("after.clear", 3));
    EXPECT_EQ(this->prefs->GetInt("after.clear"), 3);
}

TYPED_TEST(PrefsContract, OverwriteReplacesTheValueAndTheKind) {
    IPrefs& prefs = *this->prefs;
    ASSERT_TRUE(prefs.SetInt("coins", 10));
    ASSERT_TRUE(prefs.SetInt("coins", 25));
    ExpectReadsAs(prefs, "coins", 25);

    // The int must vanish along with its kind: GetInt has to answer -7777 again, not 25.
    ASSERT_TRUE(prefs.SetString("coins", "many"));
    ExpectReadsAs(prefs, "coins", std::string("many"));
    ASSERT_TRUE(prefs.SetFloat("coins", 2.5f));
    ExpectReadsAs(prefs, "coins", 2.5f);
    ASSERT_TRUE(prefs.SetString("coins", ""));  // an empty string is a value, not a deletion
    EXPECT_TRUE(prefs.HasKey("coins"));
    ExpectReadsAs(prefs, "coins", std::string());
}

TYPED_TEST(PrefsContract, KeysAreStoredExactlyAndKeptApart) {
    using namespace std::string_literals;
    // Quotes, SQL fragments, wildcards, case and byte-level differences: a store that built SQL from
    // keys, trimmed them, folded case or stopped at a NUL would mix these up or fail outright.
    const std::vector<std::string> keys = {
        "Zarvo.Meta.GameCore.DataModel",
        "no_ads",
        "it's",
        "\"double\"",
        "a'; DROP TABLE prefs; --",
        "' OR '1'='1",
        "%",
        "_",
        "*",
        "?1",
        "",
        " ",
        "no_ads ",
        "NO_ADS",
        "line\nbreak\ttab",
        "nul\0inside"s,
        "nul",
        "\u043a\u043b\u044e\u0447",
        "\u65e5\u672c\u8a9e\u30ad\u30fc",
        "cafe\u0301",
        "caf\u00e9",
        "\U0001F3AE controller",
        std::string(2000, 'k'),
    };
    IPrefs& prefs = *this->prefs;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The value carries the key's index, so merged keys give themselves away: if case were
        // folded, "no_ads" (#1) would read "value 13", written last under "NO_ADS".
        ASSERT_TRUE(prefs.SetString(keys[i], "value " + std::to_string(i))) << i;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(prefs.GetString(keys[i]), "value " + std::to_string(i)) << "key #" << i;
    }

    // These two would remove far more than themselves if the first were spliced into SQL or the
    // second matched as a LIKE pattern.
    ASSERT_TRUE(prefs.DeleteKey("' OR '1'='1"));
    ASSERT_TRUE(prefs.DeleteKey("%"));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool deleted = keys[i] == "' OR '1'='1" || keys[i] == "%";
        EXPECT_EQ(prefs.HasKey(keys[i]), !deleted) << "key #" << i;
    }
    // A default-constructed view is the empty key too, though its data pointer is null.
    EXPECT_EQ(prefs.GetString(std::string_view()), prefs.GetString(""));
    // Replaces the string stored under the empty key, so reading 77 through "" shows that both
    // spellings reach one entry.
    ASSERT_TRUE(prefs.SetInt(std::string_view(), 77));
    EXPECT_EQ(prefs.GetInt(""), 77);
    // These four bytes are longer than "nul" and a prefix of "nul\0inside", so neither stored key
    // may answer.
    EXPECT_FALSE(prefs.HasKey("nul\0"s));
    EXPECT_FALSE(prefs.HasKey("zarvo.meta.gamecore.datamodel"));
}

TYPED_TEST(PrefsContract, LargeValuesRoundTripExactly) {
    // A save document of a few megabytes with every byte value in it, NUL included.
    std::string blob(2 * 1024 * 1024, '\0');
    // Multiplying by 131 alone would repeat every 256 bytes; adding i / 7 shifts the pattern, so
    // misplaced blocks show up. For example, i = 7 gives 917 + 1 = 918, and its low byte is 150.
    for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    std::string document = R"({"$type": "Zarvo.Meta.GameCore.DataModel", "blob": ")" + blob + "\"}";
    ASSERT_TRUE(this->prefs->SetString("Zarvo.Meta.GameCore.DataModel", document));
    // Compared with == inside EXPECT_TRUE so that a failure does not print two strings of 2 MiB.
    EXPECT_TRUE(this->prefs->GetString("Zarvo.Meta.GameCore.DataModel") == document);

    // The blob starts at offset 52, so this changes one byte inside it and keeps the length. A
    // store that skipped the write because the size matched would return the old text.
    document[100] = 'x';
    ASSERT_TRUE(this->prefs->SetString("Zarvo.Meta.GameCore.DataModel", document));
    EXPECT_TRUE(this->prefs->GetString("Zarvo.Meta.GameCore.DataModel") == document);
}

}  // namespace
