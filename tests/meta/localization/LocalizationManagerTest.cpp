/*
 * Checks how the language manager picks, stores and announces a language, how it looks up terms,
 * and how scene labels follow it. Most tests use two small hand-made sources, English with two
 * terms and German with one, over preferences held in memory; one loads the shipped content
 * instead. The choice made by Start depends on both the LANG variable and the stored preference,
 * so the tests that call Start control both. The label test attaches a manager to a LocalizedText
 * and then changes the language under it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/localization/LanguageSource.h"
#include "meta/localization/LocalizationManager.h"
#include "meta/localization/LocalizedText.h"
#include "support/EngineFixture.h"

namespace Tests {
namespace {

using Zarvo::Meta::Core::LanguageSource;
using Zarvo::Meta::Core::LocalizationManager;
using Zarvo::Meta::Core::LocalizedText;

// Sets LANG for one test and puts the previous value back.
class ScopedLang {
public:
    // The old value is copied into a string before LANG changes, because the pointer from getenv
    // may be invalidated by setenv or unsetenv. A null value removes the variable, which is a
    // different case from setting it to "".
    explicit ScopedLang(const char* value) {
        if (const char* old = std::getenv("LANG")) m_old = old;
        if (value) {
            ::setenv("LANG", value, 1);
        } else {
            ::unsetenv("LANG");
        }
    }
    // Runs also when an ASSERT leaves the test early, so a failing test does not pass its LANG on
    // to the next.
    ~ScopedLang() {
        if (m_old) {
            ::setenv("LANG", m_old->c_str(), 1);
        } else {
            ::unsetenv("LANG");
        }
    }

private:
    // Empty when LANG was not set at all, so that the destructor removes it instead of leaving an
    // empty string behind.
    std::optional<std::string> m_old;
};

std::shared_ptr<LanguageSource> Source(const std::string& name, const std::string& code,
                                       std::vector<LanguageSource::Term> terms) {
    auto source = std::make_shared<LanguageSource>();
    source->m_languageName = name;
    source->m_languageCode = code;
    source->m_terms = std::move(terms);
    return source;
}

// The order of the two sources matters: tests take English as Sources()[0] and German as
// Sources()[1]. The term "only_english" is left out of German on purpose, to exercise the
// fallback.
class LocalizationManagerTest : public ::testing::Test {
protected:
    LocalizationManagerTest() : manager(&prefs) {
        manager.AddSource(Source("English", "en", {{"hello", "Hello"}, {"only_english", "Only in English"}}));
        manager.AddSource(Source("German", "de", {{"hello", "Hallo"}}));
    }
    // Declared before the manager, which keeps its address, so it is built first and destroyed
    // last.
    Engine::MemoryPrefs prefs;
    LocalizationManager manager;
    Engine::LogCapture log;
};

TEST_F(LocalizationManagerTest, StartPicksTheDeviceLanguageWhenSupportedAndEnglishOtherwise) {
    struct Case {
        const char* lang;
        const char* expected;
    } cases[] = {{"de_DE.UTF-8", "de"}, {"de", "de"}, {"fr_FR.UTF-8", "en"}, {"C", "en"}, {"POSIX", "en"},
                 {"", "en"},           {nullptr, "en"}, {"en_GB.UTF-8", "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        // Start stores what it picks. Without this, the "de" stored by the second case would win
        // over "fr_FR.UTF-8" in the third.
        prefs.DeleteAll();
        ScopedLang lang(c.lang);
        EXPECT_EQ(manager.Start(), c.expected);
        EXPECT_EQ(manager.CurrentLanguage(), c.expected);
        EXPECT_EQ(prefs.GetString(LocalizationManager::LanguagePrefsKey), c.expected) << "remembered for later runs";
    }
}

TEST_F(LocalizationManagerTest, ARememberedChoiceWinsOverTheDeviceLanguageUnlessItIsNoLongerSupported) {
    // The device asks for English, so a "de" from the next run can come from the stored choice
    // alone.
    ScopedLang lang("en_US.UTF-8");
    ASSERT_TRUE(manager.SetCurrentLanguage("German"));
    EXPECT_EQ(prefs.GetString(LocalizationManager::LanguagePrefsKey), "de");

    // A second manager over the same preferences plays the next launch. The choice was made by
    // name, "German", but is stored and read back as the code "de".
    LocalizationManager nextRun(&prefs);
    nextRun.AddSource(manager.Sources()[0]);
    nextRun.AddSource(manager.Sources()[1]);
    EXPECT_EQ(nextRun.Start(), "de");

    prefs.SetString(LocalizationManager::LanguagePrefsKey, "ja");
    LocalizationManager laterRun(&prefs);
    laterRun.AddSource(manager.Sources()[0]);
    laterRun.AddSource(manager.Sources()[1]);
    EXPECT_EQ(laterRun.Start(), "en") << "an unsupported remembered language falls back like an unknown device";
}

TEST_F(LocalizationManagerTest, TranslationFallsBackToEnglishThenToTheTermItself) {
    ASSERT_TRUE(manager.SetCurrentLanguage("de", false));
    EXPECT_FALSE(prefs.HasKey(LocalizationManager::LanguagePrefsKey)) << "not remembered when asked not to";
    // The three lookups take one step further each: found in German, missing there but found in
    // English, found nowhere and so returned unchanged. TryGetTranslation reports that last case
    // as a miss instead of echoing the term.
    EXPECT_EQ(manager.Translate("hello"), "Hallo");
    EXPECT_EQ(manager.Translate("only_english"), "Only in English");
    EXPECT_EQ(manager.Translate("Plain text."), "Plain text.");
    EXPECT_FALSE(manager.TryGetTranslation("Plain text."));

    // A refused language changes nothing: the call returns false, logs a warning and leaves German
    // current.
    EXPECT_FALSE(manager.SetCurrentLanguage("fr"));
    EXPECT_EQ(manager.CurrentLanguage(), "de");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Localization: language 'fr' is not supported"));
}

TEST_F(LocalizationManagerTest, SourcesAreAddedOnceAndChangesAreAnnounced) {
    // The German source is already registered, so adding it again must not give a third entry.
    manager.AddSource(manager.Sources()[1]);
    EXPECT_EQ(manager.Sources().size(), 2u);
    EXPECT_EQ(manager.Languages(), (std::vector<std::string>{"en", "de"}));
    std::vector<std::string> announced;
    manager.LanguageChanged.Add([&](const std::string& language) { announced.push_back(language); });
    // Three calls give two announcements, because choosing "de" while it is already current is no
    // change.
    manager.SetCurrentLanguage("de");
    manager.SetCurrentLanguage("de");
    manager.SetCurrentLanguage("en");
    EXPECT_EQ(announced, (std::vector<std::string>{"de", "en"}));
}

TEST_F(LocalizationManagerTest, ShippedSourcesHaveEveryTermInEveryLanguage) {
    Engine::ContentErrors errors;
    auto assets = Engine::OpenEngineAssets(ODDJOBS_CONTENT_DIR, errors);
    ASSERT_TRUE(assets) << errors.ToString();
    LocalizationManager shipped;
    shipped.LoadSources(*assets);
    ASSERT_GE(shipped.Languages().size(), 2u);
    EXPECT_EQ(shipped.Languages().front(), "en");
    // English is the yardstick: each of its terms must exist in each source. A term found in
    // another language alone is not noticed here.
    const auto& english = shipped.Sources().front();
    for (const auto& source : shipped.Sources()) {
        for (const LanguageSource::Term& term : english->Terms()) {
            EXPECT_TRUE(source->TryGetTranslation(term.m_term)) << source->LanguageName() << " lacks " << term.m_term;
        }
    }
    EXPECT_EQ(shipped.Translate("error_try_again_notification"), "Something went wrong. Please try again.");
}

// The manager outlives the Application: the labels still talk to it while the scene is torn down.
class LocalizedTextTest : public EngineFixture {
protected:
    LocalizationManager manager;
};

TEST_F(LocalizedTextTest, ShowsItsTermTranslatedAndFollowsLanguageChangesWhileEnabled) {
    manager.AddSource(Source("English", "en", {{"hello", "Hello"}}));
    manager.AddSource(Source("German", "de", {{"hello", "Hallo"}}));
    Engine::GameObject& object = Create("Label");
    auto& text = object.AddComponent<Engine::Text>();
    auto& localized = object.AddComponent<LocalizedText>();
    localized.SetManager(&manager);
    localized.SetTerm("hello");
    // No language has been chosen yet, and the label already shows the English text.
    EXPECT_EQ(text.text(), "Hello");
    manager.SetCurrentLanguage("de");
    EXPECT_EQ(text.text(), "Hallo");

    // A disabled label keeps "Hallo" while the manager moves to English, and translates its term
    // afresh when it is enabled.
    localized.SetEnabled(false);
    manager.SetCurrentLanguage("en");
    EXPECT_EQ(text.text(), "Hallo");
    localized.SetEnabled(true);
    EXPECT_EQ(text.text(), "Hello") << "catches up when enabled again";

    // SetLabel replaces the term of the LocalizedText beside the text, so LabelTerm returns the
    // new one. No source knows it, so it is shown as it stands.
    LocalizedText::SetLabel(text, "Not a term");
    EXPECT_EQ(text.text(), "Not a term");
    EXPECT_EQ(LocalizedText::LabelTerm(text), "Not a term");

    Engine::GameObject& plain = Create("Plain");
    auto& plainText = plain.AddComponent<Engine::Text>();
    LocalizedText::SetLabel(plainText, "hello");
    EXPECT_EQ(plainText.text(), "hello") << "a label without LocalizedText shows the term as it is";
    // The label goes before the manager it listens to (a local of this test).
    Engine::DestroyImmediate(object);
}

}  // namespace
}  // namespace Tests
