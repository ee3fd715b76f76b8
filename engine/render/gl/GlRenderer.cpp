#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <set>

#include "engine/assets/ContentFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlParticleRenderer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSource.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiRenderer.h"
#include "engine/render/gl/RenderList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

using KeywordSet = std::set<std::string, std::less<>>;

GLenum ToGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

void Clear(const Camera& camera) {
    switch (camera.clearFlags()) {
        case CameraClearFlags::SolidColor: {
            const Color& bg = camera.backgroundColor();
            glDepthMask(GL_TRUE);
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing: break;
    }
}

const Vector4 kDefaultLightDirection{-0.3f, -0.8f, 0.5f, 0.0f};
const Vector4 kDefaultLightColor{1.0f, 1.0f, 1.0f, 1.0f};
const Vector4 kDefaultAmbient{0.25f, 0.25f, 0.25f, 1.0f};

}  // namespace

struct GlRenderer::Impl {
    std::filesystem::path contentDir;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlParticleRenderer particles;
    std::unique_ptr<GlUiRenderer> ui;
    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs;  // null: failed, logged once
    std::uint64_t frame = 0;

    // The shader's variant for the keywords the material and the globals enable (only those the
    // shader declares), or null when it cannot be built.
    GlProgram* Program(const Shader& shader, const Material& material) {
        KeywordSet enabled;
        for (const std::string& k : shader.keywords()) {
            if (material.IsKeywordEnabled(k) || Shader::IsKeywordEnabled(k)) enabled.insert(k);
        }
        std::string key = shader.name() + "|" + shader.vertexPath() + "|" + shader.fragmentPath();
        for (const std::string& k : enabled) key += "|" + k;
        if (auto it = programs.find(key); it != programs.end()) return it->second.get();
        std::unique_ptr<GlProgram> program;
        try {
            program = Build(shader, enabled);
        } catch (const std::exception& e) {
            Log::Error(std::string("Renderer: ") + e.what());
        }
        return programs.emplace(std::move(key), std::move(program)).first->second.get();
    }

    std::unique_ptr<GlProgram> Build(const Shader& shader, const KeywordSet& keywords) {
        std::string vertexText, fragmentText, error;
        if (!ContentFiles::ReadText(contentDir / shader.vertexPath(), vertexText, error)) {
            throw std::runtime_error("shader '" + shader.name() + "': cannot read '" + shader.vertexPath() + "': " + error);
        }
        if (!ContentFiles::ReadText(contentDir / shader.fragmentPath(), fragmentText, error)) {
            throw std::runtime_error("shader '" + shader.name() + "': cannot read '" + shader.fragmentPath() + "': " +
                                     error);
        }
        return std::make_unique<GlProgram>(GlShaderSource::Compose(vertexText, keywords, shader.vertexPath()),
                                           GlShaderSource::Compose(fragmentText, keywords, shader.fragmentPath()),
                                           shader.name());
    }
};

GlRenderer::GlRenderer(Options options) : m_impl(std::make_unique<Impl>()) {
    m_impl->contentDir = options.contentDir;
    m_impl->ui = std::make_unique<GlUiRenderer>(m_impl->contentDir);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(World& world, int width, int height) {
    Impl& impl = *m_impl;
    m_last = RenderStats{};
    ++impl.frame;
    ++m_frames;
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise, and neither the view nor the projection mirrors.
    glFrontFace(GL_CW);

    const auto cameras = RenderList::Cameras(world);
    impl.ui->Prepare(world, cameras, width, height);
    if (cameras.empty()) {
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        impl.ui->Draw(nullptr, impl.textures, impl.frame, m_last);
        return;
    }
    const auto renderers = RenderList::Renderers(world);
    const auto particleSystems = RenderList::ParticleSystems(world);
    const GlParticleRenderer::ProgramLookup programFor = [&impl](const Shader& shader, const Material& material) {
        return impl.Program(shader, material);
    };
    const ShaderProperties& globals = Shader::globals().properties();
    for (Camera* camera : cameras) {
        ++m_last.cameras;
        Clear(*camera);

        const Vector3 cameraPosition = camera->gameObject().transform().position();
        const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        const LayerMask cullingMask = camera->cullingMask();
        for (const DrawItem& item : RenderList::Sort(renderers, cameraPosition)) {
            if (!cullingMask.Contains(item.renderer->gameObject().layer())) continue;
            const Material& material = *item.material;
            GlProgram* program = impl.Program(*material.shader(), material);
            if (!program) continue;
            glUseProgram(program->handle());

            if (material.blendEnabled()) {
                glEnable(GL_BLEND);
                glBlendFunc(ToGl(material.srcBlend()), ToGl(material.dstBlend()));
            } else {
                glDisable(GL_BLEND);
            }
            glDepthMask(material.zWrite() ? GL_TRUE : GL_FALSE);
            switch (material.cullMode()) {
                case CullMode::Off: glDisable(GL_CULL_FACE); break;
                case CullMode::Front: glEnable(GL_CULL_FACE); glCullFace(GL_FRONT); break;
                case CullMode::Back: glEnable(GL_CULL_FACE); glCullFace(GL_BACK); break;
            }

            const Matrix4x4& objectToWorld = item.renderer->gameObject().transform().localToWorldMatrix();
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(objectToWorld)));
            const ShaderProperties& props = material.properties();
            for (const GlProgram::Uniform& u : program->uniforms()) {
                if (u.name == "_ObjectToWorld") {
                    glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(objectToWorld));
                    continue;
                }
                if (u.name == "_MatrixVP") {
                    glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(viewProjection));
                    continue;
                }
                if (u.name == "_NormalMatrix") {
                    glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(normalMatrix));
                    continue;
                }
                if (u.name == "_WorldSpaceCameraPos") {
                    glUniform3fv(u.location, 1, glm::value_ptr(cameraPosition));
                    continue;
                }
                const ShaderProperties* source = props.Has(u.name) ? &props : globals.Has(u.name) ? &globals : nullptr;
                if (u.type == GL_SAMPLER_2D) {
                    std::shared_ptr<Texture2D> texture = source ? source->GetTexture(u.name) : nullptr;
                    if (texture && texture->width() > 0 && texture->height() > 0) {
                        const auto upload = impl.textures.Bind(*texture, u.textureUnit, impl.frame);
                        if (upload.happened) {
                            ++m_last.textureUploads;
                            m_last.texelsUploaded += upload.texels;
                        }
                    } else {
                        impl.textures.BindWhite(u.textureUnit);
                    }
                    continue;
                }
                Vector4 v(0.0f);
                if (source) {
                    v = source->GetVector(u.name);
                    if (u.type == GL_FLOAT || u.type == GL_INT || u.type == GL_BOOL) v.x = source->GetFloat(u.name);
                } else if (u.name == Material::kColor) {
                    v = Vector4(1.0f);
                } else if (u.name == "_LightDirection") {
                    v = kDefaultLightDirection;
                } else if (u.name == "_LightColor") {
                    v = kDefaultLightColor;
                } else if (u.name == "_AmbientColor") {
                    v = kDefaultAmbient;
                }
                switch (u.type) {
                    case GL_FLOAT: glUniform1f(u.location, v.x); break;
                    case GL_INT:
                    case GL_BOOL: glUniform1i(u.location, source ? source->GetInt(u.name) : 0); break;
                    case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
                    case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
                    case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
                    default: break;
                }
            }

            bool uploaded = false;
            const GlMeshCache::Binding& mesh = impl.meshes.Bind(*item.mesh, impl.frame, uploaded);
            if (uploaded) ++m_last.meshUploads;
            // Current attribute values are context state, not vertex-array state: reset the ones this
            // mesh lacks on every draw.
            if (!mesh.hasNormals) glVertexAttrib4f(GlProgram::kNormal, 0.0f, 1.0f, 0.0f, 0.0f);
            if (!mesh.hasTangents) glVertexAttrib4f(GlProgram::kTangent, 1.0f, 0.0f, 0.0f, 1.0f);
            if (!mesh.hasColors) glVertexAttrib4f(GlProgram::kColor, 1.0f, 1.0f, 1.0f, 1.0f);
            if (!mesh.hasTexCoord0) glVertexAttrib4f(GlProgram::kTexCoord0, 0.0f, 0.0f, 0.0f, 0.0f);
            if (!mesh.hasTexCoord1) glVertexAttrib4f(GlProgram::kTexCoord1, 0.0f, 0.0f, 0.0f, 0.0f);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++m_last.drawCalls;
        }
        impl.particles.Render(particleSystems, *camera, viewProjection, impl.textures, impl.frame, programFor, m_last);
        impl.ui->Draw(camera, impl.textures, impl.frame, m_last);
    }
    impl.ui->Draw(nullptr, impl.textures, impl.frame, m_last);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (impl.frame % 60 == 0) {
        impl.meshes.EvictUnused(impl.frame);
        impl.textures.EvictUnused(impl.frame);
    }
}

}  // namespace Engine
