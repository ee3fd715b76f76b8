/*
 * Publishes one directional light to the shaders as global properties. Apply reads the transform
 * and the stored colours and writes four globals; it runs on enable and again on each LateUpdate,
 * so the setters only store, and a new value reaches the shaders at the next Apply. OnDisable
 * removes the same four names.
 */
#include "engine/render/DirectionalLight.h"

#include <stdexcept>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
constexpr const char* kLightDirection = "_LightDirection";
constexpr const char* kLightColor = "_LightColor";
constexpr const char* kAmbientColor = "_AmbientColor";
constexpr const char* kSpecularDirection = "_SpecularDirection";
}  // namespace

void DirectionalLight::SetIntensity(float intensity) {
    // Written as a negated >= so that NaN is rejected too; a plain intensity < 0 test would let it
    // through.
    if (!(intensity >= 0.0f)) {
        throw std::invalid_argument("DirectionalLight: intensity must be 0 or more, got " + std::to_string(intensity));
    }
    m_intensity = intensity;
}

void DirectionalLight::Apply() const {
    const Vector3 direction = transform().forward();
    Shader::SetGlobalVector(kLightDirection, Vector4(direction, 0.0f));
    Shader::SetGlobalVector(kSpecularDirection, Vector4(direction, 0.0f));
    // Intensity scales r, g and b but not alpha: (1, 0.5, 0, 1) at intensity 2 is passed on as (2,
    // 1, 0, 1).
    Shader::SetGlobalColor(kLightColor, Color(m_color.r * m_intensity, m_color.g * m_intensity,
                                              m_color.b * m_intensity, m_color.a));
    Shader::SetGlobalColor(kAmbientColor, m_ambientColor);
}

void DirectionalLight::OnDisable() {
    ShaderProperties& globals = Shader::globals().properties();
    // Must list each name Apply writes, or a leftover value would outlive the light.
    for (const char* name : {kLightDirection, kSpecularDirection, kLightColor, kAmbientColor}) globals.Remove(name);
}

void DirectionalLight::Reflect(TypeBuilder<DirectionalLight>& builder) {
    builder.Property("color", &DirectionalLight::color, &DirectionalLight::SetColor)
        .Property("intensity", &DirectionalLight::intensity, &DirectionalLight::SetIntensity)
        .Property("ambientColor", &DirectionalLight::ambientColor, &DirectionalLight::SetAmbientColor);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::DirectionalLight)
