#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {
class AssetDatabase;
class DiContainer;
class IPrefs;
}  // namespace Engine

namespace Zarvo::Meta::Core {

class LanguageSource;

// The game's languages: the global list of language sources, the current language and the translation
// of terms into it.
//
// At start-up (Start) the language is the one remembered from an earlier run if it is still
// supported, otherwise the device's (from the LANG environment variable, "de_DE.UTF-8" meaning German)
// when a source supports it, otherwise English. The language set is remembered in the preferences for
// later runs; a remembered choice is never overridden by the device's language.
class LocalizationManager {
public:
    static constexpr const char* DefaultLanguage = "en";
    static constexpr const char* LanguagePrefsKey = "localization_language";
    // Content label of the language sources loaded at injection.
    static constexpr const char* SourcesLabel = "Localization";

    LocalizationManager();
    // `prefs` may be null: nothing is remembered then.
    explicit LocalizationManager(Engine::IPrefs* prefs);
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // Takes the container's preferences and, when it has an asset database, adds every source labelled
    // SourcesLabel.
    void Inject(Engine::DiContainer& container);
    // Synchronous loads of every source with the label; a source that does not load is logged and left out.
    void LoadSources(Engine::AssetDatabase& assets, std::string_view label = SourcesLabel);

    // Appends a source unless it is listed already (the same object, or another with its GUID).
    void AddSource(std::shared_ptr<const LanguageSource> source);
    const std::vector<std::shared_ptr<const LanguageSource>>& Sources() const { return m_sources; }
    // Rebuilds the language list from the sources (after sources changed their content).
    void RefreshSources();

    // Codes of the supported languages, in source order, each once.
    std::vector<std::string> Languages() const;
    // The supported language a code, locale ("de_DE.UTF-8") or language name ("German") stands for.
    std::optional<std::string> SupportedLanguage(std::string_view languageOrLocale) const;
    // The device's locale from LANG; none when unset, empty, "C" or "POSIX".
    static std::optional<std::string> DeviceLanguage();

    // Picks and sets the start language (see the class comment); returns it.
    std::string Start();
    // False (and a warning naming it) for a language no source supports. `remember` stores it in the
    // preferences. Raises LanguageChanged when the language is a different one.
    bool SetCurrentLanguage(std::string_view language, bool remember = true);
    const std::string& CurrentLanguage() const { return m_currentLanguage; }

    // The term in the current language, else in English, else none.
    std::optional<std::string> TryGetTranslation(std::string_view term) const;
    // The same, falling back to the term itself, so plain text passes through unchanged.
    std::string Translate(std::string_view term) const;

    Engine::Event<const std::string&> LanguageChanged;

private:
    std::optional<std::string> Lookup(std::string_view language, std::string_view term) const;

    Engine::IPrefs* m_prefs = nullptr;
    std::vector<std::shared_ptr<const LanguageSource>> m_sources;
    std::vector<std::string> m_languages;
    std::string m_currentLanguage = DefaultLanguage;
};

}  // namespace Zarvo::Meta::Core
