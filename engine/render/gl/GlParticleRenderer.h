#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Camera;
class GlProgram;
class GlTextureCache;
class Material;
class ParticleSystem;
class Shader;
struct RenderStats;

// Draws particle systems as camera-facing quads through one shared dynamic vertex buffer: each system
// is one draw with its material (or a default alpha-blended "Particles" material), its particles
// sorted back to front. Systems are drawn farthest first after the camera's meshes, without writing
// depth. Needs the renderer's context current for Render and for its destruction.
class GlParticleRenderer {
public:
    // The compiled variant of a shader for a material, or null when it cannot be built.
    using ProgramLookup = std::function<GlProgram*(const Shader&, const Material&)>;

    GlParticleRenderer();
    ~GlParticleRenderer();
    GlParticleRenderer(const GlParticleRenderer&) = delete;
    GlParticleRenderer& operator=(const GlParticleRenderer&) = delete;

    // Draws `systems` for one camera; adds its draws and uploads to `stats`.
    void Render(const std::vector<ParticleSystem*>& systems, const Camera& camera, const Matrix4x4& viewProjection,
                GlTextureCache& textures, std::uint64_t frame, const ProgramLookup& programFor, RenderStats& stats);

private:
    struct Vertex {
        float position[3];
        float color[4];
        float uv[2];
    };

    // On first use, so the renderer can be made before its context is current.
    void CreateBuffers();
    const Material* DefaultMaterial();
    void EnsureIndices(std::size_t quads);

    std::uint32_t m_vertexArray = 0;
    std::uint32_t m_vertexBuffer = 0;
    std::uint32_t m_indexBuffer = 0;
    std::size_t m_vertexCapacity = 0;  // bytes
    std::size_t m_indexQuads = 0;
    std::vector<Vertex> m_vertices;
    std::vector<std::pair<float, std::uint32_t>> m_order;  // (depth, particle index)
    std::shared_ptr<Shader> m_defaultShader;
    std::shared_ptr<Material> m_defaultMaterial;
};

}  // namespace Engine
