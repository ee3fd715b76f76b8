/*
 * Turns live particles into quads on the CPU and draws them with one indexed draw per system.
 * Render orders the non-empty systems by depth, then for each one picks a material, looks up its
 * program, rebuilds the sorted vertices, uploads them and lets BindUniforms fill the program's
 * inputs. The vertex array, both buffers and the scratch vectors are shared by the systems, so one
 * system's upload and draw must be finished before the next one starts. The GL objects appear on
 * the first Render that has something to draw, and the buffers only ever grow.
 */
#include "engine/render/gl/GlParticleRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlBlendFactor.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Material first, then the globals; "_Color" white and samplers white when neither has them.
void BindUniforms(const GlProgram& program, const Material& material, const Matrix4x4& viewProjection,
                  const Vector3& cameraPosition, GlTextureCache& textures, std::uint64_t frame, RenderStats& stats) {
    const ShaderProperties& props = material.properties();
    const ShaderProperties& globals = Shader::globals().properties();
    static const Matrix4x4 identity(1.0f);
    for (const GlProgram::Uniform& u : program.uniforms()) {
        if (u.name == "_MatrixVP") {
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(viewProjection));
            ++stats.uniformUploads;
            continue;
        }
        if (u.name == "_ObjectToWorld") {
            // Particle vertices are built in world space.
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(identity));
            ++stats.uniformUploads;
            continue;
        }
        if (u.name == "_WorldSpaceCameraPos") {
            glUniform3fv(u.location, 1, glm::value_ptr(cameraPosition));
            ++stats.uniformUploads;
            continue;
        }
        const ShaderProperties* source = props.Has(u.name) ? &props : globals.Has(u.name) ? &globals : nullptr;
        if (u.type == GL_SAMPLER_2D) {
            std::shared_ptr<Texture2D> texture = source ? source->GetTexture(u.name) : nullptr;
            // A texture with no width or height counts as unset, so the sampler reads white.
            const bool drawable = texture && texture->width() > 0 && texture->height() > 0;
            // The sampler was pointed at this unit when the program was linked, so only the
            // texture binding changes and no uniform upload is counted here.
            textures.BindOrWhite(drawable ? texture.get() : nullptr, u.textureUnit, frame, stats);
            continue;
        }
        Vector4 v(0.0f);
        if (source) {
            v = source->GetVector(u.name);
            // SetUniform sends value.x for a GL_FLOAT, so the number is fetched with the float
            // getter and placed there.
            if (u.type == GL_FLOAT) v.x = source->GetFloat(u.name);
        } else if (u.name == Material::kColor) {
            v = Vector4(1.0f);
        }
        // Ints and bools ignore v and are read from source inside SetUniform. It returns false for
        // types it does not handle, which keeps them out of the count.
        if (GlProgram::SetUniform(u, v, source)) ++stats.uniformUploads;
    }
}

}  // namespace

GlParticleRenderer::GlParticleRenderer() = default;

// Records the vertex layout in the vertex array, so that Render only has to bind that one object.
// Each glVertexAttribPointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so
// m_vertexBuffer must be bound before them.
void GlParticleRenderer::CreateBuffers() {
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Nine floats make a stride of 36 bytes: position at 0, color at 12, uv at 28.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(GlProgram::kPosition);
    glVertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(GlProgram::kColor);
    glVertexAttribPointer(GlProgram::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(GlProgram::kTexCoord0);
    glVertexAttribPointer(GlProgram::kTexCoord0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // The element buffer binding is part of the vertex array's state, so it has to be made while
    // the array is still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBindVertexArray(0);
}

GlParticleRenderer::~GlParticleRenderer() {
    // Zero means CreateBuffers never ran, so there is nothing to delete and no GL call is made.
    if (m_vertexArray == 0) return;
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
}

// Returns a pointer owned by m_defaultMaterial, or null when the built-in shader is not found, in
// which case Render skips the system.
const Material* GlParticleRenderer::DefaultMaterial() {
    std::shared_ptr<Shader> shader = Shader::Find(BuiltinShaders::kParticles);
    if (!shader) return nullptr;
    // The shader is looked up on each call, and the material is rebuilt when a different shader
    // object comes back, so it does not stay tied to a replaced one.
    if (!m_defaultMaterial || shader != m_defaultShader) {
        m_defaultShader = shader;
        m_defaultMaterial = std::make_shared<Material>(shader);
        m_defaultMaterial->SetRenderQueue(RenderQueue::Transparent);
        m_defaultMaterial->SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
        m_defaultMaterial->SetZWrite(false);
        m_defaultMaterial->SetCullMode(CullMode::Off);
        // Without a texture of its own a particle is a soft round dot, not a hard square.
        m_defaultMaterial->EnableKeyword("SOFT_DISC");
    }
    return m_defaultMaterial.get();
}

// Makes the index buffer cover at least this many quads. The index pattern is the same for every
// system, so it is rewritten only when it has to grow.
void GlParticleRenderer::EnsureIndices(std::size_t quads) {
    if (quads <= m_indexQuads) return;
    // Doubles from at least 256: a first request for 300 quads gives 512, which is 3072 indices.
    std::size_t capacity = std::max<std::size_t>(256, m_indexQuads);
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity * 6);
    for (std::uint32_t q = 0; q < capacity; ++q) {
        const std::uint32_t base = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6, 4, 6,
        // 7.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
    // This binding lands in whichever vertex array is current, so Render binds m_vertexArray
    // before calling here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    m_indexQuads = capacity;
}

void GlParticleRenderer::Render(const std::vector<ParticleSystem*>& systems, const Camera& camera,
                                const Matrix4x4& viewProjection, GlTextureCache& textures, std::uint64_t frame,
                                const ProgramLookup& programFor, RenderStats& stats) {
    const Transform& eye = camera.gameObject().transform();
    const Vector3 cameraPosition = eye.position();
    const Vector3 forward = eye.forward();
    const Vector3 right = eye.right();
    const Vector3 up = eye.up();

    std::vector<std::pair<float, ParticleSystem*>> ordered;
    for (ParticleSystem* system : systems) {
        if (system->particleCount() == 0) continue;
        // Depth is measured along the view direction, not as distance from the eye, so larger
        // means farther into the view.
        ordered.emplace_back(glm::dot(system->transform().position() - cameraPosition, forward), system);
    }
    // Systems at equal depth keep their incoming order, so ties do not swap from frame to frame.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (ordered.empty()) return;

    if (m_vertexArray == 0) CreateBuffers();
    glBindVertexArray(m_vertexArray);
    // Fixed for the whole pass; of a material's render state only the blending is read below. With
    // depth writes off, a quad cannot hide another one through the depth buffer.
    glDepthMask(GL_FALSE);
    ++stats.depthChanges;
    glDisable(GL_CULL_FACE);
    for (const auto& [depth, system] : ordered) {
        // The fallback also covers a material without a shader, so material->shader() can be
        // dereferenced below.
        const Material* material = system->material() && system->material()->shader() ? system->material().get()
                                                                                      : DefaultMaterial();
        if (!material) continue;
        GlProgram* program = programFor(*material->shader(), *material);
        // A variant that cannot be built costs only this system its draw; the others go on.
        if (!program) continue;

        // Back to front inside the system too, so alpha blending sees what lies behind each quad.
        const auto& particles = system->particles();
        // Clearing keeps the capacity, so later systems and frames reuse the memory.
        m_order.clear();
        for (std::uint32_t i = 0; i < particles.size(); ++i) {
            m_order.emplace_back(glm::dot(system->WorldPosition(particles[i]) - cameraPosition, forward), i);
        }
        std::stable_sort(m_order.begin(), m_order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        m_vertices.clear();
        for (const auto& [d, index] : m_order) {
            const ParticleSystem::Particle& p = particles[index];
            const Vector3 centre = system->WorldPosition(p);
            const Vector3 r = right * (p.size * 0.5f);
            const Vector3 u = up * (p.size * 0.5f);
            // Corners run bottom left, top left, top right, bottom right as the camera sees them.
            // The uvs below and the index pattern in EnsureIndices rely on this order.
            const Vector3 corners[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
            const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int k = 0; k < 4; ++k) {
                m_vertices.push_back(Vertex{{corners[k].x, corners[k].y, corners[k].z},
                                            {p.color.r, p.color.g, p.color.b, p.color.a},
                                            {uvs[k][0], uvs[k][1]}});
            }
        }
        const std::size_t quads = m_order.size();
        EnsureIndices(quads);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        const std::size_t bytes = m_vertices.size() * sizeof(Vertex);
        // Storage at least doubles when it runs out: with room for 25 quads (3600 bytes), 30 quads
        // need 4320 and get 7200. The null data only reserves space; the upload below fills the
        // part in use.
        if (bytes > m_vertexCapacity) {
            m_vertexCapacity = std::max(bytes, m_vertexCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());

        // Must come before BindUniforms, because glUniform calls write to the program in use.
        glUseProgram(program->handle());
        ++stats.programBinds;
        BindUniforms(*program, *material, viewProjection, cameraPosition, textures, frame, stats);
        // Both branches set the blend state outright, since the previous system or pass may have
        // left it either way.
        if (material->blendEnabled()) {
            glEnable(GL_BLEND);
            glBlendFunc(ToGlBlendFactor(material->srcBlend()), ToGlBlendFactor(material->dstBlend()));
            stats.blendChanges += 2;
        } else {
            glDisable(GL_BLEND);
            ++stats.blendChanges;
        }
        // The vertex layout has no normal array, so a shader that reads the normal gets this
        // constant at each vertex.
        glVertexAttrib4f(GlProgram::kNormal, 0.0f, 0.0f, -1.0f, 0.0f);
        // The buffer may hold indices for more quads than this, so the count comes from this
        // system. The null pointer is an offset of zero into the bound index buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.glDrawCalls;
    }
    glBindVertexArray(0);
    // Depth writes come back on for whatever draws next; culling stays off and blending stays as
    // the last drawn system set it.
    glDepthMask(GL_TRUE);
    ++stats.depthChanges;
}

}  // namespace Engine
