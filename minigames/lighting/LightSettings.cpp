/*
 * Copies the component's fields into global shader values, keywords and the skybox, once in Awake
 * and again whenever Apply is called. Changing a field alone has no effect on rendering until it
 * is published. The smaller setters push a single part, so that fog or the highlight direction can
 * change without a full Apply.
 */
#include "minigames/lighting/LightSettings.h"

#include "engine/assets/ImageData.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

namespace Game {

void LightSettings::Reflect(Engine::TypeBuilder<LightSettings>& builder) {
    builder.Field("useCustomSpecDir", &LightSettings::useCustomSpecDir)
        .Field("screenSpaceFog", &LightSettings::screenSpaceFog)
        .Field("fogTopColor", &LightSettings::fogTopColor)
        .Field("fogBottomColor", &LightSettings::fogBottomColor)
        .Field("fogStart", &LightSettings::fogStart)
        .Field("fogLength", &LightSettings::fogLength)
        .Field("skybox", &LightSettings::skybox)
        .Property(
            "lut", [](const LightSettings& s) { return s.m_lutImage; },
            [](LightSettings& s, std::shared_ptr<Engine::ImageData> image) {
                // The source image is kept beside the texture so the getter can hand back what was
                // set. A null image clears both.
                s.m_lutImage = image;
                s.lut = image ? std::make_shared<Engine::Texture2D>(Engine::Texture2D::FromImage(*image)) : nullptr;
            })
        .Field("lutIntensity", &LightSettings::lutIntensity)
        .Field("lutColors", &LightSettings::lutColors)
        .Method("Apply", &LightSettings::Apply)
        .Method("UpdateSpecDir", &LightSettings::UpdateSpecDir);
}

void LightSettings::Awake() { Apply(); }

void LightSettings::Apply() {
    Engine::Shader::SetGlobalInt(kUseCustomSpecDir, useCustomSpecDir ? 1 : 0);
    UpdateSpecDir();
    Engine::Shader::SetGlobalColor(kFogTopColor, fogTopColor);
    Engine::Shader::SetGlobalColor(kFogBottomColor, fogBottomColor);
    Engine::Shader::SetGlobalInt(kLutColors, lutColors);
    Engine::Shader::SetGlobalFloat(kLutIntensity, lutIntensity);
    Engine::Shader::SetGlobalTexture(kColorGradeLut, lut);
    Engine::RenderSettings::SetSkybox(skybox);
    // The keyword follows the texture, so settings without a table also switch off a keyword left
    // on by earlier ones.
    SetKeywordEnabled(kLutKeyword, lut != nullptr);
    SetFogSettings(screenSpaceFog, fogStart, fogLength);
}

// Reads the transform at the moment of the call, so it has to run again after the object turns.
void LightSettings::UpdateSpecDir() {
    // With forward at (0, 0, 1) the shader gets (0, 0, -1, 0); the final 0 marks a direction, not
    // a point.
    const Engine::Vector3 back = -transform().forward();
    Engine::Shader::SetGlobalVector(kSpecDir, Engine::Vector4(back, 0.0f));
}

// Publishes its arguments without storing them; a later Apply goes back to the field values.
void LightSettings::SetFogSettings(bool enabled, float start, float length) {
    SetKeywordEnabled(kScreenSpaceFogKeyword, enabled);
    SetFogValues(start, length);
}

void LightSettings::SetFogValues(float start, float length) {
    Engine::Shader::SetGlobalFloat(kFogStart, start);
    Engine::Shader::SetGlobalFloat(kFogLength, length);
}

void LightSettings::SetKeywordEnabled(std::string_view key, bool value) {
    if (value) {
        Engine::Shader::EnableKeyword(key);
    } else {
        Engine::Shader::DisableKeyword(key);
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::LightSettings)
