/*
 * Holds the enabled keywords and a version that rises only when the set really changes: enabling a
 * keyword twice, disabling an absent one or clearing an empty set leaves it alone.
 */
#include "engine/render/ShaderGlobals.h"

namespace Engine {

void ShaderGlobals::EnableKeyword(std::string_view keyword) {
    if (m_keywords.emplace(keyword).second) ++m_keywordVersion;
}

void ShaderGlobals::DisableKeyword(std::string_view keyword) {
    auto it = m_keywords.find(keyword);
    if (it == m_keywords.end()) return;
    m_keywords.erase(it);
    ++m_keywordVersion;
}

bool ShaderGlobals::IsKeywordEnabled(std::string_view keyword) const { return m_keywords.contains(keyword); }

void ShaderGlobals::Clear() {
    m_properties.Clear();
    if (!m_keywords.empty()) {
        m_keywords.clear();
        ++m_keywordVersion;
    }
}

}  // namespace Engine
