#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {

// One language's string table, a content asset: the language's name and code and the translation of
// each term.
//   {"type": "LanguageSource", "m_languageName": "German", "m_languageCode": "de",
//    "m_terms": [{"m_term": "error_try_again_notification", "m_translation": "..."}]}
class LanguageSource : public Engine::ScriptableAsset {
public:
    struct Term {
        static void Reflect(Engine::TypeBuilder<Term>& builder);
        std::string m_term;
        std::string m_translation;
    };

    static void Reflect(Engine::TypeBuilder<LanguageSource>& builder);

    const std::string& LanguageName() const { return m_languageName; }
    // Lower case, two letters ("en", "de").
    const std::string& LanguageCode() const { return m_languageCode; }
    const std::vector<Term>& Terms() const { return m_terms; }
    // The first entry of `term`, if the table has one.
    std::optional<std::string> TryGetTranslation(std::string_view term) const;

    std::string m_languageName;
    std::string m_languageCode;
    std::vector<Term> m_terms;
};

}  // namespace Zarvo::Meta::Core
