/*
 * Builds a stain material from authored colours and images and gives it to the MeshRenderer on the
 * same object. The property setters turn images into textures as content is read, and Awake then
 * copies the values into a new material, so fields changed after that do not reach it.
 */
#include "minigames/painting/StainMaterial.h"

#include "engine/assets/ImageData.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/scene/GameObject.h"
#include "minigames/painting/MaskableStain.h"

namespace Game {
namespace {

std::shared_ptr<Engine::Texture2D> TextureOf(const std::shared_ptr<Engine::ImageData>& image) {
    return image ? std::make_shared<Engine::Texture2D>(Engine::Texture2D::FromImage(*image)) : nullptr;
}

}  // namespace

void StainMaterial::Reflect(Engine::TypeBuilder<StainMaterial>& builder) {
    builder.Field("surfaceColor", &StainMaterial::surfaceColor)
        .Field("stainColor", &StainMaterial::stainColor)
        .Property(
            "surfaceTexture", [](const StainMaterial& m) { return m.m_surfaceImage; },
            [](StainMaterial& m, std::shared_ptr<Engine::ImageData> image) {
                // The image is kept beside the texture because the getter has to hand back the
                // authored asset, not the texture made from it.
                m.m_surfaceImage = image;
                m.surfaceTexture = TextureOf(image);
            })
        .Property(
            "stainTexture", [](const StainMaterial& m) { return m.m_stainImage; },
            [](StainMaterial& m, std::shared_ptr<Engine::ImageData> image) {
                m.m_stainImage = image;
                m.stainTexture = TextureOf(image);
            })
        .Property(
            "maskTexture", [](const StainMaterial& m) { return m.m_maskImage; },
            [](StainMaterial& m, std::shared_ptr<Engine::ImageData> image) {
                m.m_maskImage = image;
                m.maskTexture = TextureOf(image);
            });
}

void StainMaterial::Awake() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) {
        Engine::Log::Error("StainMaterial on '" + gameObject().path() + "': the object has no MeshRenderer to give it to");
        return;
    }
    // Headless runs register no shaders: the material still carries the textures the stain counts.
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::BuiltinShaders::kStain));
    material->SetName(gameObject().name());
    material->SetColor(surfaceColor);
    // PaintingStain counts every pixel of this texture as its target, so its resolution sets how
    // many cleaned pixels a given progress takes.
    material->SetMainTexture(surfaceTexture);
    material->SetColor(kStainColor, stainColor);
    material->SetTexture(kStainTexture, stainTexture);
    // The mask slot is touched only when a mask was authored, unlike the two textures above, which
    // are passed on even when null.
    if (maskTexture) material->SetTexture(MaskableStain::kMaskTexture, maskTexture);
    // MaskableStain counts its target once, from the material the renderer holds at that moment;
    // if that one has no mask, the target stays 0 and so does its progress.
    renderer->SetSharedMaterial(std::move(material));
}

}  // namespace Game

ENGINE_COMPONENT(Game::StainMaterial)
