/*
 * Builds a material from the component's fields when the object awakes and hands it to the
 * MeshRenderer beside it. The mark picture arrives earlier through reflection, which turns image
 * data into a texture. Afterwards UltravioletItem moves the light by writing the same vector
 * property that is given its starting value here.
 */
#include "minigames/money/UltravioletMaterial.h"

#include "engine/assets/ImageData.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/scene/GameObject.h"
#include "minigames/money/UltravioletItem.h"

namespace Game {

void UltravioletMaterial::Reflect(Engine::TypeBuilder<UltravioletMaterial>& builder) {
    builder.Field("color", &UltravioletMaterial::color)
        .Field("specularColor", &UltravioletMaterial::specularColor)
        .Field("shininess", &UltravioletMaterial::shininess)
        .Field("markColor", &UltravioletMaterial::markColor)
        .Field("glowColor", &UltravioletMaterial::glowColor)
        .Field("radius", &UltravioletMaterial::radius)
        .Property(
            "markTexture", [](const UltravioletMaterial& m) { return m.m_markImage; },
            [](UltravioletMaterial& m, std::shared_ptr<Engine::ImageData> image) {
                // The source image is kept beside the texture because the getter has to return
                // image data; a null image clears both.
                m.m_markImage = image;
                m.markTexture = image ? std::make_shared<Engine::Texture2D>(Engine::Texture2D::FromImage(*image)) : nullptr;
            });
}

// The fields are read into the material once, here, so changing them later does not alter a
// material already built.
void UltravioletMaterial::Awake() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) {
        Engine::Log::Error("UltravioletMaterial on '" + gameObject().path() + "': the object has no MeshRenderer to give it to");
        return;
    }
    // Headless runs register no shaders: the material still carries what the lamp writes.
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::BuiltinShaders::kUltraviolet));
    material->SetName(gameObject().name());
    material->SetColor(color);
    material->SetColor("_SpecularColor", specularColor);
    material->SetFloat("_Shininess", shininess);
    material->SetColor(kMarkColor, markColor);
    material->SetColor(kGlowColor, glowColor);
    material->SetFloat(kRadius, radius);
    // With no mark picture the property is not set at all.
    if (markTexture) material->SetTexture(kMarkTexture, markTexture);
    // The starting light point is about 17,300 units from the origin, against a default radius of
    // 0.6, so a bundle near the origin starts unlit.
    material->SetVector(UltravioletItem::kUltravioletPos, Engine::Vector4(1.0e4f, -1.0e4f, 1.0e4f, 0.0f));
    // Assigned last, so the renderer receives a fully set up material.
    renderer->SetSharedMaterial(std::move(material));
}

}  // namespace Game

ENGINE_COMPONENT(Game::UltravioletMaterial)
