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

// Content's way to dress a banknote bundle: on Awake it gives the MeshRenderer on the same object a
// material on the ultraviolet shader, lit like any other surface in the bundle's colour. Under the
// lamp (within radius of "_UltravioletPos") it glows in glowColor and shows markTexture in markColor;
// a clear bundle has a mark colour of alpha 0. Until the lamp first lights it the lamp's point lies far
// off the table, so nothing shows.
class UltravioletMaterial : public Engine::Component {
public:
    static constexpr const char* kMarkTexture = "_MarkTex";
    static constexpr const char* kMarkColor = "_MarkColor";
    static constexpr const char* kGlowColor = "_GlowColor";
    static constexpr const char* kRadius = "_UltravioletRadius";

    static void Reflect(Engine::TypeBuilder<UltravioletMaterial>& builder);

    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color specularColor{0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 16.0f;
    Engine::Color markColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color glowColor{0.7f, 0.45f, 1.0f, 0.75f};
    float radius = 0.6f;  // world units
    std::shared_ptr<Engine::Texture2D> markTexture;

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::ImageData> m_markImage;
};

}  // namespace Game
