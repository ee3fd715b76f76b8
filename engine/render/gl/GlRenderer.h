#pragma once

#include <memory>
#include <string>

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
// Render and for its destruction.
class GlRenderer final : public IRenderer {
public:
    struct Options {
        std::string contentDir = "content";
    };

    explicit GlRenderer(Options options);
    ~GlRenderer() override;

    std::string_view name() const override { return "gl"; }
    void Render(World& world, int width, int height) override;
    const RenderStats& lastFrame() const override { return m_last; }
    std::uint64_t framesRendered() const override { return m_frames; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    RenderStats m_last;
    std::uint64_t m_frames = 0;
};

}  // namespace Engine
