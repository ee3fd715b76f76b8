#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/ShaderProperties.h"

namespace Engine {

// Shader inputs and keywords that apply to every draw: the renderer reads properties() for uniforms a
// material does not set, and keywords() for the #define variants it compiles. Shader::SetGlobal* and
// Shader::EnableKeyword write the one process-wide instance (Shader::globals()).
class ShaderGlobals {
public:
    ShaderProperties& properties() { return m_properties; }
    const ShaderProperties& properties() const { return m_properties; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& keywords() const { return m_keywords; }

    // Bumped by every keyword change (properties keep their own version).
    std::uint64_t keywordVersion() const { return m_keywordVersion; }

    void Clear();

private:
    ShaderProperties m_properties;
    std::set<std::string, std::less<>> m_keywords;
    std::uint64_t m_keywordVersion = 1;
};

}  // namespace Engine
