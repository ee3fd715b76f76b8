/*
 * Exposes the table's fields to reflection and looks terms up by walking the entries in stored
 * order.
 */
#include "meta/localization/LanguageSource.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Core {

void LanguageSource::Term::Reflect(Engine::TypeBuilder<Term>& builder) {
    builder.Field("m_term", &Term::m_term).Field("m_translation", &Term::m_translation);
}

void LanguageSource::Reflect(Engine::TypeBuilder<LanguageSource>& builder) {
    builder.Field("m_languageName", &LanguageSource::m_languageName)
        .Field("m_languageCode", &LanguageSource::m_languageCode)
        .Field("m_terms", &LanguageSource::m_terms);
}

std::optional<std::string> LanguageSource::TryGetTranslation(std::string_view term) const {
    // The match is exact and case-sensitive, and of two entries with the same term the earlier one
    // wins. An entry whose translation is empty still counts as found and gives empty text, not
    // nullopt.
    for (const Term& entry : m_terms) {
        if (entry.m_term == term) return entry.m_translation;
    }
    return std::nullopt;
}

}  // namespace Zarvo::Meta::Core

ENGINE_RECORD_AS(Zarvo::Meta::Core::LanguageSource::Term, "LanguageSource.Term")
ENGINE_ASSET(Zarvo::Meta::Core::LanguageSource)
