/*
 * Stores each shader input as one variant under its name and reads it back with limited
 * conversion. The header's setters all funnel into Set and the typed getters look values up
 * through Find. A getter whose type the stored value cannot turn into gives the same default as
 * for a missing name.
 */
#include "engine/render/ShaderProperties.h"

#include <type_traits>

#include "engine/render/Texture2D.h"

namespace Engine {

// The pointer aims into the map's node: adding other names leaves it valid, but removing this name
// or clearing the map does not.
const ShaderValue* ShaderProperties::Find(std::string_view name) const {
    auto it = m_values.find(name);
    return it == m_values.end() ? nullptr : &it->second;
}

// A new value may hold a different type from the old one, and the version rises even when the two
// are equal.
void ShaderProperties::Set(std::string_view name, ShaderValue value) {
    auto it = m_values.find(name);
    if (it == m_values.end()) {
        m_values.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
    ++m_version;
}

bool ShaderProperties::Remove(std::string_view name) {
    auto it = m_values.find(name);
    if (it == m_values.end()) return false;
    m_values.erase(it);
    ++m_version;
    return true;
}

// Unlike Remove, this raises the version even when there was nothing to drop.
void ShaderProperties::Clear() {
    m_values.clear();
    ++m_version;
}

float ShaderProperties::GetFloat(std::string_view name) const {
    const ShaderValue* value = Find(name);
    if (!value) return 0.0f;
    if (const float* f = std::get_if<float>(value)) return *f;
    if (const int* i = std::get_if<int>(value)) return static_cast<float>(*i);
    return 0.0f;
}

int ShaderProperties::GetInt(std::string_view name) const {
    const ShaderValue* value = Find(name);
    if (!value) return 0;
    if (const int* i = std::get_if<int>(value)) return *i;
    // The cast drops the fraction: a stored 2.9f reads as 2, and -2.9f as -2.
    if (const float* f = std::get_if<float>(value)) return static_cast<int>(*f);
    return 0;
}

Vector4 ShaderProperties::GetVector(std::string_view name) const {
    const ShaderValue* value = Find(name);
    if (!value) return Vector4(0.0f);
    if (const Vector4* v = std::get_if<Vector4>(value)) return *v;
    if (const Color* c = std::get_if<Color>(value)) return Vector4(c->r, c->g, c->b, c->a);
    return Vector4(0.0f);
}

Color ShaderProperties::GetColor(std::string_view name) const {
    const ShaderValue* value = Find(name);
    if (!value) return Color::clear;
    if (const Color* c = std::get_if<Color>(value)) return *c;
    if (const Vector4* v = std::get_if<Vector4>(value)) return Color(v->x, v->y, v->z, v->w);
    return Color::clear;
}

std::shared_ptr<Texture2D> ShaderProperties::GetTexture(std::string_view name) const {
    const ShaderValue* value = Find(name);
    if (!value) return nullptr;
    if (const auto* t = std::get_if<std::shared_ptr<Texture2D>>(value)) return *t;
    return nullptr;
}

}  // namespace Engine
