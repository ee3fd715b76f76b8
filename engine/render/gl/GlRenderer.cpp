/*
 * Runs a whole frame: sets the viewport and base GL state, collects cameras, mesh renderers and
 * particle systems from the world, then clears and draws for each camera in turn. Impl holds the
 * caches and passes that live across frames, and its frame number is handed to the passes and to
 * cache eviction. The counters in m_last start from zero each frame and are added to by each step.
 * Passes leave GL state changed behind them, so later steps set what they depend on again.
 */
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlParticleRenderer.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiRenderer.h"
#include "engine/render/gl/RenderList.h"

namespace Engine {

namespace {

// The sky is cleared to one flat colour: the skybox material's "_Tint" if it has one, else its
// main colour, else the camera's background when no skybox is set.
Color SkyColor(const Camera& camera) {
    const std::shared_ptr<Material>& sky = RenderSettings::skybox();
    if (!sky) return camera.backgroundColor();
    return sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : sky->color();
}

void Clear(const Camera& camera, RenderStats& stats) {
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color bg = camera.clearFlags() == CameraClearFlags::Skybox ? SkyColor(camera) : camera.backgroundColor();
            // glClear obeys the depth mask, so with writes left off by an earlier pass the depth
            // buffer would keep its old contents.
            glDepthMask(GL_TRUE);
            ++stats.depthChanges;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Colour is kept, so this camera draws over what earlier ones left without being hidden by
        // their depth.
        case CameraClearFlags::Depth:
            glDepthMask(GL_TRUE);
            ++stats.depthChanges;
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing: break;
    }
}

}  // namespace

struct GlRenderer::Impl {
    explicit Impl(const std::filesystem::path& contentDir)
        : programs(contentDir), meshPass(programs, meshes, textures), ui(std::make_unique<GlUiRenderer>(contentDir)) {}

    // Members are built in declaration order, whatever the initialiser list says. The caches must
    // stay above meshPass, which receives them in its constructor and is destroyed before them.
    GlMeshCache meshes;
    GlTextureCache textures;
    GlProgramCache programs;
    GlMeshPass meshPass;
    GlParticleRenderer particles;
    std::unique_ptr<GlUiRenderer> ui;
    std::uint64_t frame = 0;
    // Kept from frame to frame so that a steady frame allocates nothing.
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> particleSystems;
};

GlRenderer::GlRenderer(Options options) : m_impl(std::make_unique<Impl>(options.contentDir)) {
    bool inParts = false;
    // An explicit option wins. Otherwise the driver's name decides, and when GL gives no name the
    // flag stays false.
    if (options.submitInParts) {
        inParts = *options.submitInParts;
    } else if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        inParts = IsSoftwareRasteriser(name);
    }
    m_impl->meshPass.SetFlushInParts(inParts);
}

bool GlRenderer::IsSoftwareRasteriser(std::string_view rendererName) {
    for (const std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"}) {
        // A match anywhere in the name is enough, since drivers add details around it; the
        // comparison is case-sensitive.
        if (rendererName.find(software) != std::string_view::npos) return true;
    }
    return false;
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(World& world, int width, int height) {
    Render(world, PlayArea::Fit(width, height, std::nullopt));
}

void GlRenderer::Render(World& world, const PlayArea& area) {
    Impl& impl = *m_impl;
    m_last = RenderStats{};
    ++impl.frame;
    ++m_frames;
    const int width = area.width;
    const int height = area.height;
    // The scissor also limits glClear, so it must be off before the bars are cleared across the
    // whole surface.
    glDisable(GL_SCISSOR_TEST);
    if (!area.fillsSurface()) {
        // The bars, then a scissor so that no camera's clear reaches past the play area.
        glViewport(0, 0, area.surfaceWidth, area.surfaceHeight);
        glDepthMask(GL_TRUE);
        ++m_last.depthChanges;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, width, height);
    }
    glViewport(area.x, area.y, width, height);
    glEnable(GL_DEPTH_TEST);
    // A fragment at exactly the stored depth passes, so a surface drawn again at the same depth is
    // not rejected.
    glDepthFunc(GL_LEQUAL);
    m_last.depthChanges += 2;
    // Front faces wind clockwise, and neither the view nor the projection mirrors.
    glFrontFace(GL_CW);

    RenderList::Cameras(world, impl.cameras);
    // Runs before the check for cameras because the UI is drawn in that case too.
    impl.ui->Prepare(world, impl.cameras, width, height, m_last);
    // Without a camera nothing else would clear the target, so it is cleared to black here and
    // only the UI drawn without a camera follows.
    if (impl.cameras.empty()) {
        glDepthMask(GL_TRUE);
        ++m_last.depthChanges;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        impl.ui->Draw(nullptr, impl.textures, impl.frame, m_last);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    RenderList::Renderers(world, impl.renderers);
    RenderList::ParticleSystems(world, impl.particleSystems);
    // The shader argument is ignored because the cache takes the shader from the material itself.
    // The lambda holds impl by reference and is used only within this call.
    const GlParticleRenderer::ProgramLookup programFor = [&impl](const Shader&, const Material& material) {
        return impl.programs.Program(material);
    };
    for (Camera* camera : impl.cameras) {
        ++m_last.cameras;
        Clear(*camera, m_last);
        // The right-hand matrix applies first: world to camera, then projection.
        const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        // Meshes go first so that their depth is in place when the particles are tested against
        // it; the camera's UI then covers both.
        impl.meshPass.Draw(impl.renderers, *camera, viewProjection, height, impl.frame, m_last);
        impl.particles.Render(impl.particleSystems, *camera, viewProjection, impl.textures, impl.frame, programFor,
                              m_last);
        impl.ui->Draw(camera, impl.textures, impl.frame, m_last);
    }
    impl.ui->Draw(nullptr, impl.textures, impl.frame, m_last);
    // Unbinds and resets state so that GL code running after the frame does not inherit it.
    glBindVertexArray(0);
    glUseProgram(0);
    ++m_last.programBinds;
    glDisable(GL_BLEND);
    ++m_last.blendChanges;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    ++m_last.depthChanges;
    // The frame number is raised before use, so this first happens on frame 60, then 120. Frames
    // without a camera return earlier and do not evict.
    if (impl.frame % 60 == 0) {
        impl.meshes.EvictUnused(impl.frame);
        impl.textures.EvictUnused(impl.frame);
    }
}

}  // namespace Engine
