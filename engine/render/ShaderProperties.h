#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Engine {

class Texture2D;

using ShaderValue = std::variant<float, int, Vector4, Color, std::shared_ptr<Texture2D>>;

// A bag of named shader inputs (uniform name -> value), used by materials and by the global set.
// Getters of a missing name give the default of their type (0, zero vector, clear, null); numbers
// convert between float and int, and colours between Color and Vector4, as uniforms of either shape
// take both. Textures are shared, not copied.
class ShaderProperties {
public:
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetInt(std::string_view name, int value) { Set(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
    void SetColor(std::string_view name, const Color& value) { Set(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) { Set(name, std::move(texture)); }

    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;

    bool Has(std::string_view name) const { return m_values.find(name) != m_values.end(); }
    const ShaderValue* Find(std::string_view name) const;
    bool Remove(std::string_view name);
    void Clear();

    const std::map<std::string, ShaderValue, std::less<>>& values() const { return m_values; }
    // Bumped by every change, so a renderer can cache uniform uploads.
    std::uint64_t version() const { return m_version; }

private:
    void Set(std::string_view name, ShaderValue value);

    std::map<std::string, ShaderValue, std::less<>> m_values;
    std::uint64_t m_version = 1;
};

}  // namespace Engine
