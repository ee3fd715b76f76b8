#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/gl/IRenderer.h"

namespace Engine {

// The forward renderer on OpenGL 3.3 core. For each camera (by depth) it clears as the camera's clear
// flags say, then draws every MeshRenderer on a layer of its culling mask whose world bounds reach into
// its view, with its first material: queues below Transparent first, then the transparent ones back
// to front with the material's blend factors (see GlMeshPass for grouping and instancing). The UI goes
// on top (see GlUiRenderer): camera-space canvases after their camera, overlays after the last one.
//
// Uniforms the renderer supplies:
//   mat4 _ObjectToWorld, mat4 _MatrixVP, mat3 _NormalMatrix, vec3 _WorldSpaceCameraPos
// and defaults for the lighting globals while Shader::SetGlobal* has not set them:
//   vec4 _LightDirection (the direction the light travels, world space), vec4 _LightColor,
//   vec4 _AmbientColor.
// Every other uniform comes from the material, then the globals; samplers nobody set read white and
// "_Color" defaults to white. Vertex inputs are in_Position, in_Normal, in_Tangent, in_Color,
// in_TexCoord0 and in_TexCoord1 (vec4, uv in xy); missing ones read (0, 1, 0), (1, 0, 0, 1), white and
// zero.
//
// A vertex stage may also offer an instanced form under "#ifdef INSTANCING", taking
// `in mat4 in_ObjectToWorld` (location 6) and `in mat3 in_NormalMatrix` (location 10) per instance in
// place of the two uniforms; runs of renderers sharing a mesh and a material then share one draw.
//
// Shaders are read from the content folder and compiled on first use per keyword set; a shader that
// fails to load or compile is logged once and its renderers are skipped. Needs its context current for
// Render and for its destruction (and for its construction, which asks the context what draws).
class GlRenderer final : public IRenderer {
public:
    struct Options {
        std::string contentDir = "content";
        // Hands the driver the meshes in parts of about GlMeshPass::kFlushTriangles triangles as they
        // are sent, so that a rasteriser on the CPU's other cores already draws them while this one
        // prepares the rest. Unset: on for a software rasteriser, off for a GPU (a tiled one may
        // pay for a flush in the middle of a frame with a store and reload of the whole target).
        std::optional<bool> submitInParts;
    };

    // Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
    static bool IsSoftwareRasteriser(std::string_view rendererName);

    explicit GlRenderer(Options options);
    ~GlRenderer() override;

    std::string_view name() const override { return "gl"; }
    void Render(World& world, int width, int height) override;
    void Render(World& world, const PlayArea& area) override;
    const RenderStats& lastFrame() const override { return m_last; }
    std::uint64_t framesRendered() const override { return m_frames; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    RenderStats m_last;
    std::uint64_t m_frames = 0;
};

}  // namespace Engine
