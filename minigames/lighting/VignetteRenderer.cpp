/*
 * Builds a frame mesh as a child object near the camera and keeps its material in step with the
 * component's settings. Awake makes the child, mesh and material, then pushes the settings through
 * the Update methods, which the two setters reuse for later changes. Those methods skip a material
 * that does not exist yet, so a setter called before Awake just stores its value for Awake to
 * apply. Tint and blend codes are pushed from Awake alone, so writing those fields later does not
 * reach the material.
 */
#include "minigames/lighting/VignetteRenderer.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/assets/ImageData.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game {

void VignetteRenderer::Reflect(Engine::TypeBuilder<VignetteRenderer>& builder) {
    builder
        .Property(
            "texture", [](const VignetteRenderer& v) { return v.m_image; },
            [](VignetteRenderer& v, std::shared_ptr<Engine::ImageData> image) {
                // The source image is kept beside the texture made from it because the getter
                // hands back the image. A null image clears both.
                v.m_image = image;
                v.texture = image ? std::make_shared<Engine::Texture2D>(Engine::Texture2D::FromImage(*image)) : nullptr;
            })
        // Shaders are known by name (Shader::Find), not as assets.
        .Property(
            "shader", [](const VignetteRenderer& v) { return v.shader ? v.shader->name() : std::string(); },
            [](VignetteRenderer& v, const std::string& name) {
                if (name.empty()) {
                    v.shader = nullptr;
                    return;
                }
                // An unknown name throws and leaves the shader null. With a null shader, Awake
                // falls back to the built-in vignette shader.
                v.shader = Engine::Shader::Find(name);
                if (!v.shader) throw std::invalid_argument("no shader is registered under the name '" + name + "'");
            })
        .Field("tint", &VignetteRenderer::tint)
        .Field("blendSrc", &VignetteRenderer::blendSrc)
        .Field("blendDst", &VignetteRenderer::blendDst)
        .Field("transparency", &VignetteRenderer::transparency)
        .Field("width", &VignetteRenderer::width)
        .Method("SetWidth", &VignetteRenderer::SetWidth)
        .Method("SetTransparency", &VignetteRenderer::SetTransparency);
}

Engine::Mesh VignetteRenderer::CreateMesh() {
    const std::vector<Engine::Vector3> corners = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector4> uvs;
    // Both vertices of a pair share the corner's position, so the frame has no area until the
    // shader moves them apart; the 0 or 1 in channel 0 distinguishes them. Corner i owns vertices
    // 2i and 2i + 1.
    for (const Engine::Vector3& corner : corners) {
        vertices.push_back(corner);
        uvs.emplace_back(0.0f);
        vertices.push_back(corner);
        uvs.emplace_back(1.0f);
    }
    Engine::Mesh mesh;
    mesh.SetName(kObjectName);
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::vector<Engine::Vector3>(8, Engine::Vector3(0, 0, 1)));
    mesh.SetUVs(0, std::move(uvs));
    // Each six indices join one corner's pair to the next: corners 0 and 1 use vertices 0 to 3.
    // The last six wrap from corner 3 back to corner 0 and close the frame, so a change in vertex
    // order must be carried into this list.
    mesh.SetTriangles({0, 1, 2, 1, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6, 6, 7, 1, 6, 1, 0});
    return mesh;
}

Engine::BlendFactor VignetteRenderer::ToBlendFactor(int code) {
    switch (code) {
        case 0: return Engine::BlendFactor::Zero;
        case 1: return Engine::BlendFactor::One;
        case 2: return Engine::BlendFactor::DstColor;
        case 3: return Engine::BlendFactor::SrcColor;
        case 4: return Engine::BlendFactor::OneMinusDstColor;
        case 5: return Engine::BlendFactor::SrcAlpha;
        case 6: return Engine::BlendFactor::OneMinusSrcColor;
        case 7: return Engine::BlendFactor::DstAlpha;
        case 8: return Engine::BlendFactor::OneMinusDstAlpha;
        case 9: return Engine::BlendFactor::SrcAlpha;
        case 10: return Engine::BlendFactor::OneMinusSrcAlpha;
        default:
            throw std::invalid_argument("blend factor code " + std::to_string(code) + " is outside 0..10");
    }
}

void VignetteRenderer::Awake() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera) camera = &gameObject().AddComponent<Engine::Camera>();  // the vignette needs one to sit in front of
    m_camera = camera;

    Engine::GameObject& object = gameObject().CreateChild(kObjectName);
    object.transform().SetLocalPosition({0.0f, 0.0f, camera->nearClipPlane() + 0.1f});
    m_root = &object.transform();
    object.AddComponent<Engine::MeshFilter>().SetMesh(CreateMesh());

    m_material = std::make_shared<Engine::Material>(shader ? shader : Engine::Shader::Find(Engine::BuiltinShaders::kVignette));
    m_material->SetName(kObjectName);
    m_material->SetMainTexture(texture);
    const float aspect = camera->aspect();
    m_material->SetFloat("_Ratio", aspect);
    // A square view counts as vertical: an aspect of 1.0 gives 1, while 16:9 (about 1.78) gives 0.
    m_material->SetInt("_Vertical", aspect <= 1.0f ? 1 : 0);
    m_material->SetZWrite(false);
    m_material->SetCullMode(Engine::CullMode::Off);
    UpdateTint();
    UpdateWidth();
    UpdateBlend();
    m_material->SetRenderQueue(kRenderQueue);
    object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(m_material);
    // Needs both m_root and m_material in place; a transparency of 0 switches the finished child
    // off here.
    UpdateTransparency();
}

void VignetteRenderer::SetWidth(float value) {
    width = value;
    UpdateWidth();
}

void VignetteRenderer::SetTransparency(float value) {
    transparency = value;
    UpdateTransparency();
}

void VignetteRenderer::UpdateTint() {
    if (m_material) m_material->SetColor("_Tint", tint);
}

void VignetteRenderer::UpdateWidth() {
    if (m_material) m_material->SetFloat("_Width", width);
}

void VignetteRenderer::UpdateBlend() {
    if (!m_material) return;
    m_material->SetInt("_BlendSrc", blendSrc);
    m_material->SetInt("_BlendDst", blendDst);
    try {
        // Both codes are converted before SetBlend is called, so one bad code replaces the pair:
        // source 1 with destination 11 ends as source alpha over one minus source alpha, not as
        // One with a substitute. The two integers set above still hold the raw codes.
        m_material->SetBlend(ToBlendFactor(blendSrc), ToBlendFactor(blendDst));
    } catch (const std::invalid_argument& error) {
        Engine::Log::Error("VignetteRenderer '" + gameObject().name() + "': " + error.what() +
                           "; keeping source alpha over one minus source alpha");
        m_material->SetBlend(Engine::BlendFactor::SrcAlpha, Engine::BlendFactor::OneMinusSrcAlpha);
    }
}

void VignetteRenderer::UpdateTransparency() {
    Engine::Transform* root = m_root.Get();
    if (root) {
        Engine::GameObject& object = root->gameObject();
        // The comparison is exact: 0.001 keeps the object active, and any nonzero value brings
        // back an object that 0 had hidden.
        if (transparency == 0.0f) {
            object.SetActive(false);
        } else if (!object.activeSelf()) {
            object.SetActive(true);
        }
    }
    if (m_material) m_material->SetFloat("_Transparency", transparency);
}

}  // namespace Game

ENGINE_COMPONENT(Game::VignetteRenderer)
