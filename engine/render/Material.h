#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/ShaderProperties.h"

namespace Engine {

class Shader;
class Texture2D;

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

enum class CullMode { Off, Front, Back };

// Draw order buckets: lower queues draw first; queues from Transparent up draw back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

// A shader plus its inputs: named properties (floats, ints, vectors, colours, textures such as
// "_MainTex" or "_AlphaMap"), render queue, blending, depth write, culling and local keywords.
// Copying a material copies its properties; textures stay shared. Clone() makes the per-object copy a
// renderer gets when its material is changed for that object alone.
class Material {
public:
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr const char* kColor = "_Color";

    explicit Material(std::shared_ptr<Shader> shader = nullptr);

    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return m_shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetColor(std::string_view name, const Color& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    float GetFloat(std::string_view name) const { return m_properties.GetFloat(name); }
    int GetInt(std::string_view name) const { return m_properties.GetInt(name); }
    Vector4 GetVector(std::string_view name) const { return m_properties.GetVector(name); }
    Color GetColor(std::string_view name) const { return m_properties.GetColor(name); }
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const { return m_properties.GetTexture(name); }
    bool HasProperty(std::string_view name) const { return m_properties.Has(name); }
    const ShaderProperties& properties() const { return m_properties; }

    // "_Color" and "_MainTex"; color() is white while unset.
    Color color() const;
    void SetColor(const Color& value) { SetColor(kColor, value); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(kMainTexture, std::move(texture)); }

    int renderQueue() const { return m_renderQueue; }
    void SetRenderQueue(int queue);
    BlendFactor srcBlend() const { return m_srcBlend; }
    BlendFactor dstBlend() const { return m_dstBlend; }
    void SetBlend(BlendFactor src, BlendFactor dst);
    // One/Zero is "no blending".
    bool blendEnabled() const { return !(m_srcBlend == BlendFactor::One && m_dstBlend == BlendFactor::Zero); }
    bool zWrite() const { return m_zWrite; }
    void SetZWrite(bool write);
    CullMode cullMode() const { return m_cull; }
    void SetCullMode(CullMode mode);

    // Keywords of this material alone; the renderer combines them with the global ones.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& keywords() const { return m_keywords; }

    // Bumped by every change of any of the above.
    std::uint64_t version() const { return m_version; }

private:
    void Touch() { ++m_version; }

    std::string m_name;
    std::shared_ptr<Shader> m_shader;
    ShaderProperties m_properties;
    std::set<std::string, std::less<>> m_keywords;
    int m_renderQueue = RenderQueue::Geometry;
    BlendFactor m_srcBlend = BlendFactor::One;
    BlendFactor m_dstBlend = BlendFactor::Zero;
    bool m_zWrite = true;
    CullMode m_cull = CullMode::Back;
    std::uint64_t m_version = 1;
};

}  // namespace Engine
