/*
 * Collects language sources, derives a list of lower-case codes from them, and answers
 * translations from the sources whose code matches the current language. Sources enter through
 * AddSource, which rebuilds the code list that SupportedLanguage checks. Start picks a language
 * and hands it to SetCurrentLanguage, which stores it and then raises LanguageChanged. Preferences
 * and sources have to be in place before Start, since it chooses from what it finds at that
 * moment.
 */
#include "meta/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/IPrefs.h"
#include "meta/localization/LanguageSource.h"

namespace Zarvo::Meta::Core {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 can
    // be negative, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "de_DE.UTF-8" -> "de", "pt-BR" -> "pt", "en" -> "en".
std::string LanguagePart(std::string_view locale) {
    // Without a separator this is npos, and substr then takes the whole text.
    const std::size_t end = locale.find_first_of("_-.@");
    return Lower(locale.substr(0, end));
}

}  // namespace

LocalizationManager::LocalizationManager() = default;
LocalizationManager::LocalizationManager(Engine::IPrefs* prefs) : m_prefs(prefs) {}
LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::Inject(Engine::DiContainer& container) {
    // Only a raw pointer is kept, so something else must own the preferences while this manager
    // uses them. If the container has none, the pointer given to the constructor stays.
    if (std::shared_ptr<Engine::IPrefs> prefs = container.TryResolve<Engine::IPrefs>()) m_prefs = prefs.get();
    if (std::shared_ptr<Engine::AssetDatabase> assets = container.TryResolve<Engine::AssetDatabase>()) {
        LoadSources(*assets);
    }
}

void LocalizationManager::LoadSources(Engine::AssetDatabase& assets, std::string_view label) {
    for (const Engine::AssetEntry* entry : assets.LoadLocations(label)) {
        std::shared_ptr<LanguageSource> source = assets.LoadNow<LanguageSource>(entry->guid);
        if (!source) {
            Engine::Log::Error("Localization: language source " + entry->guid + " did not load");
            continue;
        }
        AddSource(std::move(source));
    }
    // AddSource returns early for a source already listed, so this pass picks up a code that
    // changed in one of those.
    RefreshSources();
}

void LocalizationManager::AddSource(std::shared_ptr<const LanguageSource> source) {
    if (!source) return;
    const bool listed = std::any_of(m_sources.begin(), m_sources.end(), [&](const auto& known) {
        // Empty GUIDs are not compared; otherwise two different sources without one would count as
        // duplicates.
        return known == source || (!source->guid().empty() && known->guid() == source->guid());
    });
    if (listed) return;
    m_sources.push_back(std::move(source));
    RefreshSources();
}

void LocalizationManager::RefreshSources() {
    m_languages.clear();
    for (const auto& source : m_sources) {
        const std::string code = Lower(source->LanguageCode());
        // A source without a code stays in m_sources but offers no language.
        if (code.empty()) continue;
        if (std::find(m_languages.begin(), m_languages.end(), code) == m_languages.end()) m_languages.push_back(code);
    }
}

std::vector<std::string> LocalizationManager::Languages() const { return m_languages; }

std::optional<std::string> LocalizationManager::SupportedLanguage(std::string_view languageOrLocale) const {
    if (languageOrLocale.empty()) return std::nullopt;
    // Codes are tried before names: "de_DE.UTF-8" is cut to "de" and found in the list, while
    // "German" becomes "german", matches no code and goes on to the name comparison, which uses
    // the uncut text.
    const std::string code = LanguagePart(languageOrLocale);
    if (std::find(m_languages.begin(), m_languages.end(), code) != m_languages.end()) return code;
    const std::string name = Lower(languageOrLocale);
    for (const auto& source : m_sources) {
        if (Lower(source->LanguageName()) == name && !source->LanguageCode().empty()) {
            return Lower(source->LanguageCode());
        }
    }
    return std::nullopt;
}

std::optional<std::string> LocalizationManager::DeviceLanguage() {
    const char* lang = std::getenv("LANG");
    if (!lang) return std::nullopt;
    const std::string value = lang;
    // "C.UTF-8" is caught by the "C." prefix test and, like plain "C", names no language.
    if (value.empty() || value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0) return std::nullopt;
    return value;
}

std::string LocalizationManager::Start() {
    RefreshSources();
    std::optional<std::string> language;
    if (m_prefs && m_prefs->HasKey(LanguagePrefsKey)) {
        // A remembered language that no source supports any more leaves this empty, so the
        // device's locale gets its turn.
        language = SupportedLanguage(m_prefs->GetString(LanguagePrefsKey));
    }
    if (!language) {
        if (std::optional<std::string> device = DeviceLanguage()) language = SupportedLanguage(*device);
    }
    if (!language) language = DefaultLanguage;
    // This call remembers by default, so a language taken from the device is stored too and the
    // next run finds it as the remembered one.
    if (!SetCurrentLanguage(*language)) {
        // Not even English is supported: terms show as they are.
        m_currentLanguage = *language;
    }
    return m_currentLanguage;
}

bool LocalizationManager::SetCurrentLanguage(std::string_view language, bool remember) {
    std::optional<std::string> supported = SupportedLanguage(language);
    if (!supported) {
        Engine::Log::Warning("Localization: language '" + std::string(language) + "' is not supported");
        return false;
    }
    // Stored before the equality check, so choosing the language already in use still records it.
    if (remember && m_prefs) m_prefs->SetString(LanguagePrefsKey, *supported);
    if (*supported == m_currentLanguage) return true;
    // Assigned before the event, so handlers that call Translate already get the new language. A
    // first start in English raises no event, because the member begins as "en".
    m_currentLanguage = *supported;
    LanguageChanged.Invoke(m_currentLanguage);
    return true;
}

std::optional<std::string> LocalizationManager::Lookup(std::string_view language, std::string_view term) const {
    for (const auto& source : m_sources) {
        // Several sources may share a language; the search goes on past one that lacks the term,
        // and the earliest that has it wins. `language` must already be lower case, since only the
        // source's code is lowered here.
        if (Lower(source->LanguageCode()) != language) continue;
        if (std::optional<std::string> text = source->TryGetTranslation(term)) return text;
    }
    return std::nullopt;
}

std::optional<std::string> LocalizationManager::TryGetTranslation(std::string_view term) const {
    if (std::optional<std::string> text = Lookup(m_currentLanguage, term)) return text;
    if (m_currentLanguage != DefaultLanguage) return Lookup(DefaultLanguage, term);
    return std::nullopt;
}

std::string LocalizationManager::Translate(std::string_view term) const {
    std::optional<std::string> text = TryGetTranslation(term);
    return text ? *text : std::string(term);
}

}  // namespace Zarvo::Meta::Core
