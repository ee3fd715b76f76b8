#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class Texture2D;
struct ImageData;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Content's way to dress a stain surface: on Awake it gives the MeshRenderer on the same object a
// material on the stain shader. The surface (surfaceColor x surfaceTexture) is what shows once wiped;
// the stain (stainColor x stainTexture) lies on top wherever the mask is still up.
//
// surfaceTexture doubles as the mask's initialisation source (its main texture), so its alpha says
// where there is dirt to count: authored white, it leaves the colour to surfaceColor and puts the dirt
// shape in alpha alone. maskTexture, when set, is the "_MaskTexture" a MaskableStain counts its target
// from. List this component before the TextureDrawer and the stain, whose creation reads the material.
class StainMaterial : public Engine::Component {
public:
    static constexpr const char* kStainTexture = "_StainTex";
    static constexpr const char* kStainColor = "_StainColor";

    static void Reflect(Engine::TypeBuilder<StainMaterial>& builder);

    Engine::Color surfaceColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color stainColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Engine::Texture2D> surfaceTexture;
    std::shared_ptr<Engine::Texture2D> stainTexture;
    std::shared_ptr<Engine::Texture2D> maskTexture;

protected:
    void Awake() override;

private:
    // The authored images, kept so that the fields read back as the assets they were set from.
    std::shared_ptr<Engine::ImageData> m_surfaceImage;
    std::shared_ptr<Engine::ImageData> m_stainImage;
    std::shared_ptr<Engine::ImageData> m_maskImage;
};

}  // namespace Game
