#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class Material;
class Shader;
class Texture2D;
struct ImageData;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// A dark frame around the screen, drawn after everything else. On creation it puts a child "Vignette"
// just past the camera's near plane with a frame mesh whose inner rim the vignette shader pulls in by
// the width. The aspect is taken once, at creation.
//
// The frame is an ordinary mesh of the scene rather than a post-processing pass: the renderer already
// draws queue 4000 last with the material's blending, so nothing else in the engine has to know of it.
class VignetteRenderer : public Engine::Component {
public:
    static constexpr const char* kObjectName = "Vignette";
    static constexpr int kRenderQueue = 4000;

    static void Reflect(Engine::TypeBuilder<VignetteRenderer>& builder);

    void SetWidth(float value);
    void SetTransparency(float value);
    // 8 vertices, an outer and an inner one per screen corner, and the 8 triangles of the frame.
    static Engine::Mesh CreateMesh();

    // Graphics blend factor codes (0 zero ... 10 one minus source alpha) in the engine's terms;
    // source-alpha-saturate (9), which the engine has no factor for, maps to source alpha.
    static Engine::BlendFactor ToBlendFactor(int code);

    const std::shared_ptr<Engine::Material>& material() const { return m_material; }
    Engine::Camera* camera() const { return m_camera.Get(); }
    Engine::Transform* root() const { return m_root.Get(); }

    // Content names the image by GUID; it becomes a texture as it is read.
    std::shared_ptr<Engine::Texture2D> texture;
    std::shared_ptr<Engine::Shader> shader;
    Engine::Color tint{0.0f, 0.0f, 0.0f, 0.0f};
    int blendSrc = 5;
    int blendDst = 10;
    float transparency = 1.0f;  // 0 to 1; 0 hides the vignette object
    float width = 0.0f;         // 0 to 1

protected:
    void Awake() override;

private:
    void UpdateTint();
    void UpdateWidth();
    void UpdateBlend();
    void UpdateTransparency();

    std::shared_ptr<Engine::ImageData> m_image;
    std::shared_ptr<Engine::Material> m_material;
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Ref<Engine::Transform> m_root;
};

}  // namespace Game
