/*
 * Holds a shader with its inputs and draw state, and counts changes so that a reader can compare
 * version() with the one it last saw. The property setters forward to m_properties and the state
 * setters store directly, then both bump the count even when the value is the same. Keyword calls
 * bump it only when the set really changes.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace Engine {

Material::Material(std::shared_ptr<Shader> shader) : m_shader(std::move(shader)) {
    // Reads m_shader because the parameter has been moved from. Without a shader the name stays
    // empty, and SetShader does not fill it in later.
    if (m_shader) m_name = m_shader->name();
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->m_name = m_name + " (Instance)";
    // The copy constructor brought the source's count along; the clone counts its own changes from
    // the start.
    copy->m_version = 1;
    return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    m_shader = std::move(shader);
    Touch();
}

void Material::SetFloat(std::string_view name, float value) {
    m_properties.SetFloat(name, value);
    Touch();
}
void Material::SetInt(std::string_view name, int value) {
    m_properties.SetInt(name, value);
    Touch();
}
void Material::SetVector(std::string_view name, const Vector4& value) {
    m_properties.SetVector(name, value);
    Touch();
}
void Material::SetColor(std::string_view name, const Color& value) {
    m_properties.SetColor(name, value);
    Touch();
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    m_properties.SetTexture(name, std::move(texture));
    Touch();
}

// The presence test tells an unset colour from a stored one, whatever its value.
Color Material::color() const { return HasProperty(kColor) ? GetColor(kColor) : Color::white; }

void Material::SetRenderQueue(int queue) {
    m_renderQueue = queue;
    Touch();
}

void Material::SetBlend(BlendFactor src, BlendFactor dst) {
    m_srcBlend = src;
    m_dstBlend = dst;
    Touch();
}

void Material::SetZWrite(bool write) {
    m_zWrite = write;
    Touch();
}

void Material::SetCullMode(CullMode mode) {
    m_cull = mode;
    Touch();
}

void Material::EnableKeyword(std::string_view keyword) {
    if (m_keywords.emplace(keyword).second) Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = m_keywords.find(keyword);
    if (it == m_keywords.end()) return;
    m_keywords.erase(it);
    Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return m_keywords.contains(keyword); }

}  // namespace Engine
