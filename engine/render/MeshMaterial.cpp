/*
 * Builds a Material from the authored shader name, colours, shininess and transparency when the
 * object awakes, and hands it to the MeshRenderer on the same object. The fields are read at that
 * point only, so they must be set before Awake to show up in the material.
 */
#include "engine/render/MeshMaterial.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// Stores the value for Awake to copy; a material already built keeps its old exponent. The negated
// test refuses NaN as well.
void MeshMaterial::SetShininess(float exponent) {
    if (!(exponent >= 1.0f)) {
        throw std::invalid_argument("MeshMaterial: shininess must be 1 or more, got " + std::to_string(exponent));
    }
    m_shininess = exponent;
}

void MeshMaterial::Awake() {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) {
        Log::Error("MeshMaterial on '" + gameObject().path() + "': the object has no MeshRenderer to give it to");
        return;
    }
    std::shared_ptr<Shader> shader = Shader::Find(m_shader);
    // A missing shader is reported only if the built-in unlit one can be found; when that is
    // absent too, the lookup fails silently. Either way the material is still built, with a null
    // shader.
    if (!shader && Shader::Find(BuiltinShaders::kUnlit)) {
        Log::Error("MeshMaterial on '" + gameObject().path() + "': no shader named '" + m_shader +
                   "'; the mesh is not drawn");
    }
    auto material = std::make_shared<Material>(std::move(shader));
    material->SetName(gameObject().name());
    material->SetColor(m_color);
    material->SetColor("_SpecularColor", m_specularColor);
    material->SetFloat("_Shininess", m_shininess);
    // Transparent surfaces draw after opaque ones and leave depth untouched, so they do not hide
    // what is drawn behind them later. An alpha of 0.25 mixes a quarter of the surface with three
    // quarters of the background. Otherwise Material's opaque defaults stay.
    if (m_transparent) {
        material->SetRenderQueue(RenderQueue::Transparent);
        material->SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
        material->SetZWrite(false);
    }
    renderer->SetSharedMaterial(std::move(material));
}

void MeshMaterial::Reflect(TypeBuilder<MeshMaterial>& builder) {
    builder.Property("shader", &MeshMaterial::shader, &MeshMaterial::SetShader)
        .Property("color", &MeshMaterial::color, &MeshMaterial::SetColor)
        .Property("specularColor", &MeshMaterial::specularColor, &MeshMaterial::SetSpecularColor)
        .Property("shininess", &MeshMaterial::shininess, &MeshMaterial::SetShininess)
        .Property("transparent", &MeshMaterial::transparent, &MeshMaterial::SetTransparent);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::MeshMaterial)
