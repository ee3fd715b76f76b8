// The preferences contract (tests/engine/prefs/PrefsContractTest.cpp) in a browser page, over the
// page's localStorage, plus the one thing a page must show across two loads: a write that returned
// true is there after a reload. The page's address picks the half of that test this load runs:
// ?phase=write stores the values, ?phase=read (the next load) reads them back and clears them.
// The result goes to the console and to window.oddjobsTestResult for the browser test to read.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/web/WebStoragePrefs.h"

namespace {

// clang-format off
EM_JS(char*, oddjobs_test_phase, (), {
    const phase = new URLSearchParams(window.location.search).get("phase") || "";
    const size = lengthBytesUTF8(phase) + 1;
    const out = _malloc(size);
    stringToUTF8(phase, out, size);
    return out;
});
EM_JS(void, oddjobs_test_report, (int failed, int passed, int skipped), {
    window.oddjobsTestResult = { failed: failed, passed: passed, skipped: skipped };
});
// clang-format on

std::string g_phase;

// A save document with every byte value in it, as the game's own records could hold.
std::string Document() {
    std::string text = "{\"level\": 4, \"name\": \"caf\xc3\xa9\"}";
    for (int i = 0; i < 256; ++i) text += static_cast<char>(i);
    return text;
}

TEST(WebStoragePrefsReload, ACompletedWriteSurvivesAReload) {
    if (g_phase != "write" && g_phase != "read") GTEST_SKIP() << "needs ?phase=write, then a reload with ?phase=read";
    auto prefs = Engine::WebStoragePrefs::Open("reload-test/");
    ASSERT_TRUE(prefs);
    if (g_phase == "write") {
        ASSERT_TRUE(prefs->DeleteAll());
        ASSERT_TRUE(prefs->SetString("Zarvo.Meta.GameCore.DataModel", Document()));
        ASSERT_TRUE(prefs->SetInt("coins", 1234));
        ASSERT_TRUE(prefs->SetFloat("music", 0.25f));
        ASSERT_TRUE(prefs->SetInt("deleted", 1));
        ASSERT_TRUE(prefs->DeleteKey("deleted"));
        return;
    }
    EXPECT_EQ(prefs->GetString("Zarvo.Meta.GameCore.DataModel"), Document());
    EXPECT_EQ(prefs->GetInt("coins"), 1234);
    EXPECT_EQ(prefs->GetFloat("music"), 0.25f);
    EXPECT_FALSE(prefs->HasKey("deleted"));
    EXPECT_TRUE(prefs->DeleteAll());
    EXPECT_FALSE(prefs->HasKey("coins"));
}

}  // namespace

int main(int argc, char** argv) {
    char* phase = oddjobs_test_phase();
    g_phase = phase;
    std::free(phase);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    oddjobs_test_report(unit.failed_test_count(), unit.successful_test_count(), unit.skipped_test_count());
    return status;
}
