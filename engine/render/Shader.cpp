/*
 * Keeps shaders in a process-wide map keyed by name, and forwards global values and keywords to a
 * single shared ShaderGlobals. Constructing a shader only records its name, paths and keywords;
 * Find sees it once Register has stored it. Both shared objects are function-local statics built
 * on first use, and clearing the registry leaves the globals as they are.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/render/Texture2D.h"

namespace Engine {

namespace {
// std::less<> lets find compare a string_view directly, without building a std::string for each
// lookup.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    return shaders;
}
}  // namespace

Shader::Shader(std::string name, std::string vertexPath, std::string fragmentPath, std::vector<std::string> keywords)
    : m_name(std::move(name)),
      m_vertexPath(std::move(vertexPath)),
      m_fragmentPath(std::move(fragmentPath)),
      m_keywords(std::move(keywords)) {
    // Tests the member because the name parameter has already been moved from.
    if (m_name.empty()) throw std::invalid_argument("Shader: a shader needs a name");
}

bool Shader::HasKeyword(std::string_view keyword) const {
    return std::find(m_keywords.begin(), m_keywords.end(), keyword) != m_keywords.end();
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) throw std::invalid_argument("Shader::Register: null shader");
    // A shader already stored under this name is replaced. std::move is only a cast here: the
    // pointer is emptied inside the assignment, after shader->name() has been read.
    Registry()[shader->name()] = std::move(shader);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& shaders = Registry();
    auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second;
}

// Drops just the registry's references, so a shader held elsewhere lives on but can no longer be
// found by name.
void Shader::UnregisterAll() { Registry().clear(); }

ShaderGlobals& Shader::globals() {
    static ShaderGlobals instance;
    return instance;
}

void Shader::SetGlobalFloat(std::string_view name, float value) { globals().properties().SetFloat(name, value); }
void Shader::SetGlobalInt(std::string_view name, int value) { globals().properties().SetInt(name, value); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
    globals().properties().SetVector(name, value);
}
void Shader::SetGlobalColor(std::string_view name, const Color& value) { globals().properties().SetColor(name, value); }
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    globals().properties().SetTexture(name, std::move(texture));
}
float Shader::GetGlobalFloat(std::string_view name) { return globals().properties().GetFloat(name); }
int Shader::GetGlobalInt(std::string_view name) { return globals().properties().GetInt(name); }
Vector4 Shader::GetGlobalVector(std::string_view name) { return globals().properties().GetVector(name); }
Color Shader::GetGlobalColor(std::string_view name) { return globals().properties().GetColor(name); }
std::shared_ptr<Texture2D> Shader::GetGlobalTexture(std::string_view name) {
    return globals().properties().GetTexture(name);
}
void Shader::EnableKeyword(std::string_view keyword) { globals().EnableKeyword(keyword); }
void Shader::DisableKeyword(std::string_view keyword) { globals().DisableKeyword(keyword); }
bool Shader::IsKeywordEnabled(std::string_view keyword) { return globals().IsKeywordEnabled(keyword); }

}  // namespace Engine
