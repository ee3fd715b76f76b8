/*
 * Turns the root canvases into batches of textured quads and draws them in groups, one per camera
 * and a last one for the overlays. Prepare runs first in a frame: it sorts, groups and builds on
 * the CPU, leaving the result in m_builder, m_groups and m_projection. Draw then picks one group;
 * the first Draw with something to show creates the program and buffers, and the first after a new
 * build uploads the vertices of all groups at once. Batches that belong to a layer take a detour
 * through an offscreen texture. Draw sets the GL state it needs and leaves depth test and depth
 * writes on and blending off.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/assets/ContentFiles.h"
#include "engine/core/Log.h"
#include "engine/camera/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSource.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/IRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine {

namespace {

constexpr const char* kVertexPath = "shaders/UI.vert";
constexpr const char* kFragmentPath = "shaders/UI.frag";

}  // namespace

// Does no GL work: the program and buffers wait for the first Draw with something to show, the
// layer target for the first layer.
GlUiRenderer::GlUiRenderer(std::filesystem::path contentDir) : m_contentDir(std::move(contentDir)) {}

// Names stay 0 until they are made, so a renderer that drew nothing has nothing to delete here.
GlUiRenderer::~GlUiRenderer() {
    if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
    if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
    if (m_layerFramebuffer) glDeleteFramebuffers(1, &m_layerFramebuffer);
    if (m_layerTexture) glDeleteTextures(1, &m_layerTexture);
}

// Makes the target, or gives the same texture new storage when the screen size has changed. It
// binds on whichever texture unit is active, so callers must treat that unit's binding as lost.
// After a failure the framebuffer name is 0 again, so the next layer makes another attempt.
bool GlUiRenderer::EnsureLayerTarget(RenderStats& stats) {
    if (m_layerFramebuffer && m_layerWidth == m_width && m_layerHeight == m_height) return true;
    if (!m_layerTexture) glGenTextures(1, &m_layerTexture);
    if (!m_layerFramebuffer) glGenFramebuffers(1, &m_layerFramebuffer);
    glBindTexture(GL_TEXTURE_2D, m_layerTexture);
    ++stats.textureBinds;
    // Storage without contents: DrawLayer clears the target before each use.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter wants mipmaps, and without them this one-level texture would be
    // incomplete. Nearest is enough, as texels land one to one on pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint previous = 0;
    // The UI may be going into a framebuffer other than the default, so the binding is read and
    // put back instead of assumed to be 0.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_layerFramebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_layerTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        Log::Error("Renderer: no framebuffer for fading UI groups; they fade part by part");
        glDeleteFramebuffers(1, &m_layerFramebuffer);
        m_layerFramebuffer = 0;
        return false;
    }
    m_layerWidth = m_width;
    m_layerHeight = m_height;
    return true;
}

// Succeeds once and fails once: m_programFailed stops later calls from reading the files and
// logging again. The vertex array and buffers are made after the program, so a true result means
// that all of them exist.
bool GlUiRenderer::EnsureProgram() {
    if (m_program) return true;
    if (m_programFailed) return false;
    try {
        std::string vertexText, fragmentText, error;
        // Read failures are thrown so that they end in the same catch as a version line refused by
        // Compose or an exception from GlProgram.
        if (!ContentFiles::ReadText(m_contentDir / kVertexPath, vertexText, error)) {
            throw std::runtime_error(std::string("cannot read '") + kVertexPath + "': " + error);
        }
        if (!ContentFiles::ReadText(m_contentDir / kFragmentPath, fragmentText, error)) {
            throw std::runtime_error(std::string("cannot read '") + kFragmentPath + "': " + error);
        }
        m_program = std::make_unique<GlProgram>(GlShaderSource::Compose(vertexText, {}, kVertexPath),
                                                GlShaderSource::Compose(fragmentText, {}, kFragmentPath), "UI");
    } catch (const std::exception& e) {
        Log::Error(std::string("Renderer: the UI shader cannot be built, so no UI is drawn: ") + e.what());
        m_programFailed = true;
        return false;
    }
    for (const GlProgram::Uniform& u : m_program->uniforms()) {
        // Without a _MatrixVP uniform the location stays -1 and Draw skips the matrix. With
        // several 2D samplers the last one listed sets the unit.
        if (u.name == "_MatrixVP") m_matrixLocation = u.location;
        if (u.type == GL_SAMPLER_2D) m_textureUnit = u.textureUnit;
    }

    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(GlProgram::kPosition);
    // Two floats per position; GL fills in z as 0 and w as 1.
    glVertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(GlProgram::kTexCoord0);
    glVertexAttribPointer(GlProgram::kTexCoord0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(GlProgram::kColor);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);  // recorded in the vertex array
    // Unbound so that an index buffer bound later by other code is not recorded in this vertex
    // array.
    glBindVertexArray(0);
    return true;
}

// Makes no GL call itself. It ends in one of two ways: the early return, which keeps the batches
// and the uploaded buffer, or a new build, which clears m_uploaded so that the next Draw sends it.
void GlUiRenderer::Prepare(World& world, const std::vector<Camera*>& cameras, int width, int height,
                           RenderStats& stats) {
    // Draw looks its camera up in this copy, and the position found is also the index into
    // m_groups.
    m_cameras.assign(cameras.begin(), cameras.end());

    GraphicRaycaster::CollectRootCanvases(world, m_canvases);
    // Insertion sort: stable, in place, and the list is a handful long.
    for (std::size_t i = 1; i < m_canvases.size(); ++i) {
        Canvas* c = m_canvases[i];
        std::size_t j = i;
        // Strictly greater, so equal orders do not pass each other: orders 2, 0 (first), 0
        // (second) end as 0 (first), 0 (second), 2.
        for (; j > 0 && m_canvases[j - 1]->sortingOrder() > c->sortingOrder(); --j) m_canvases[j] = m_canvases[j - 1];
        m_canvases[j] = c;
    }
    m_canvasGroup.resize(m_canvases.size());
    for (std::size_t i = 0; i < m_canvases.size(); ++i) {
        // Stays -1 in three cases: another render mode, no worldCamera, or a worldCamera that is
        // not in this frame's list.
        int group = -1;
        if (m_canvases[i]->renderMode() == RenderMode::ScreenSpaceCamera) {
            if (const Camera* camera = m_canvases[i]->worldCamera()) {
                const auto it = std::find(m_cameras.begin(), m_cameras.end(), camera);
                if (it != m_cameras.end()) group = static_cast<int>(it - m_cameras.begin());
            }
        }
        m_canvasGroup[i] = group;
    }

    // At least 1, so a window of size zero gives neither a division by zero here and in Upload nor
    // a layer target without area.
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    // Screen pixels, bottom-left origin, to clip space.
    std::fill(std::begin(m_projection), std::end(m_projection), 0.0f);
    // Column-major, with the translation in elements 12 and 13. At width 800, x 0 goes to -1, 400
    // to 0 and 800 to 1.
    m_projection[0] = 2.0f / static_cast<float>(std::max(width, 1));
    m_projection[5] = 2.0f / static_cast<float>(std::max(height, 1));
    m_projection[10] = -1.0f;
    m_projection[12] = -1.0f;
    m_projection[13] = -1.0f;
    m_projection[15] = 1.0f;

    // A UI that looks as it did last frame keeps last frame's batches and vertex buffer. The check
    // walks it once more (placing its quads, no ordering or upload); a UI that changed last frame is
    // likely to change again and is built straight away, so one that changes every frame is walked
    // once a frame, as it always was.
    if (m_built && !m_changedLastFrame) {
        m_builder.BeginCheck();
        BuildGroups(false);
        // m_uploaded is left as it is: if the last build has reached the buffer, Draw uses it
        // without another upload.
        if (m_builder.Unchanged()) {
            m_builder.EndBuild();
            return;
        }
    }
    m_builder.Clear();
    BuildGroups(true);
    // Decides whether the next Prepare tries the cheap check. A single change in frame 10 fails
    // the check and builds; frame 11 builds without checking and finds nothing new; from frame 12
    // the check alone is enough.
    m_changedLastFrame = !m_builder.Unchanged();
    m_builder.EndBuild();
    m_built = true;
    m_uploaded = false;
    ++stats.uiBatchBuilds;
}

// Both modes feed the builder the same calls in the same order, as a check compares against what
// the build recorded; a step added for one mode must be added for the other. The screen size is
// recorded too, since Upload derives the layers' texture coordinates from it.
void GlUiRenderer::BuildGroups(bool build) {
    m_builder.RecordExtra(&m_width, sizeof m_width);
    m_builder.RecordExtra(&m_height, sizeof m_height);
    if (build) m_groups.assign(m_cameras.size() + 1, Group{});
    for (std::size_t g = 0; g < m_cameras.size() + 1; ++g) {
        // With two cameras, g 0 and 1 take the canvases of those cameras and g 2 takes the ones
        // marked -1.
        const int wanted = g < m_cameras.size() ? static_cast<int>(g) : -1;
        if (build) m_groups[g].firstBatch = m_builder.batches().size();
        m_builder.BeginGroup();
        for (std::size_t i = 0; i < m_canvases.size(); ++i) {
            if (m_canvasGroup[i] == wanted) m_builder.AddCanvas(*m_canvases[i]);
        }
        m_builder.EndGroup();
        // Taken after EndGroup, so the half-open range covers whatever closing the group adds. A
        // group that added no batches has equal ends, and Draw skips it.
        if (build) m_groups[g].endBatch = m_builder.batches().size();
    }
}

// Needs the vertex array and buffers from EnsureProgram. The buffer holds the builder's vertices
// first and one quad per layer after them, so layer n is quad quadCount() + n, which DrawLayer
// relies on.
void GlUiRenderer::Upload() {
    m_uploaded = true;
    const std::vector<UiVertex>& vertices = m_builder.vertices();
    // Each layer's quad follows the builder's: its own place on screen, sampling the layer target
    // there, tinted by the group's opacity (premultiplied, as the target holds it).
    m_layerQuads.clear();
    for (const UiLayer& layer : m_builder.layers()) {
        // Alpha is clamped before scaling so that it fits a byte: 0.5 gives 127.5, rounded to 128.
        const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(layer.alpha, 0.0f, 1.0f) * 255.0f));
        const Color32 tint(a, a, a, a);
        const Rect& r = layer.bounds;
        const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
        // Corners run bottom left, top left, top right, bottom right, to match the index pattern
        // below. Dividing by the screen size gives the texture coordinate: x 200 on a screen 800
        // wide samples at 0.25.
        m_layerQuads.push_back({r.xMin(), r.yMin(), r.xMin() / w, r.yMin() / h, tint});
        m_layerQuads.push_back({r.xMin(), r.yMax(), r.xMin() / w, r.yMax() / h, tint});
        m_layerQuads.push_back({r.xMax(), r.yMax(), r.xMax() / w, r.yMax() / h, tint});
        m_layerQuads.push_back({r.xMax(), r.yMin(), r.xMax() / w, r.yMin() / h, tint});
    }
    const std::size_t total = vertices.size() + m_layerQuads.size();
    const std::size_t quads = total / 4;
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // At least doubles, so a slowly growing UI does not enlarge the buffer each time: from 100, a
    // need of 120 gives 200 and a need of 500 gives 500.
    if (total > m_vertexCapacity) m_vertexCapacity = std::max(total, m_vertexCapacity * 2);
    // Orphaned every frame, so the driver need not wait for last frame's draws to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexCapacity * sizeof(UiVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data());
    if (!m_layerQuads.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertices.size() * sizeof(UiVertex)),
                        static_cast<GLsizeiptr>(m_layerQuads.size() * sizeof(UiVertex)), m_layerQuads.data());
    }
    if (quads > m_quadCapacity) {
        // The same two triangles per quad for ever: written once per growth, never per frame.
        m_quadCapacity = std::max(quads, m_quadCapacity * 2);
        m_indices.resize(m_quadCapacity * 6);
        for (std::size_t q = 0; q < m_quadCapacity; ++q) {
            // Quad 1 has vertices 4 to 7 and gets the indices 4, 5, 6 and 6, 7, 4.
            const auto base = static_cast<std::uint32_t>(q * 4);
            std::uint32_t* i = &m_indices[q * 6];
            i[0] = base;
            i[1] = base + 1;
            i[2] = base + 2;
            i[3] = base + 2;
            i[4] = base + 3;
            i[5] = base;
        }
        // Goes into m_indexBuffer through the vertex array bound above, which holds that binding.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(std::uint32_t)),
                     m_indices.data(), GL_STATIC_DRAW);
    }
}

void GlUiRenderer::Draw(const Camera* camera, GlTextureCache& textures, std::uint64_t frame, RenderStats& stats) {
    // The overlays' group sits after the last camera's. A camera that was not passed to Prepare
    // draws nothing.
    std::size_t g = m_cameras.size();
    if (camera) {
        const auto it = std::find(m_cameras.begin(), m_cameras.end(), camera);
        if (it == m_cameras.end()) return;
        g = static_cast<std::size_t>(it - m_cameras.begin());
    }
    if (g >= m_groups.size()) return;
    const Group& group = m_groups[g];
    // The order matters: an empty group does not load the shader, and Upload needs the buffers
    // that EnsureProgram makes.
    if (group.firstBatch == group.endBatch || !EnsureProgram()) return;
    if (!m_uploaded) Upload();

    glUseProgram(m_program->handle());
    ++stats.programBinds;
    if (m_matrixLocation >= 0) {
        glUniformMatrix4fv(m_matrixLocation, 1, GL_FALSE, m_projection);
        ++stats.uniformUploads;
    }
    glBindVertexArray(m_vertexArray);
    // Without depth, the order of the batches alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    stats.depthChanges += 2;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha over the picture; the target's alpha accumulates coverage the usual way.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    stats.blendChanges += 2;

    Texture2D* bound = nullptr;
    // A null texture is a real value here, meaning the white one, so a separate flag has to say
    // that nothing is bound yet.
    bool anyBound = false;
    const std::vector<UiBatch>& batches = m_builder.batches();
    for (std::size_t b = group.firstBatch; b < group.endBatch;) {
        if (batches[b].layer >= 0) {
            // Returns the index after the layer's last batch, so the loop goes on from there
            // without its own increment.
            b = DrawLayer(b, group.endBatch, textures, frame, stats);
            anyBound = false;  // the layer's own texture took the unit
            continue;
        }
        DrawBatch(batches[b], textures, frame, stats, bound, anyBound);
        ++b;
    }

    glBindVertexArray(0);
    // Fixed values, not the ones found on entry. Culling stays off and the program stays in use,
    // so whatever draws next must set those itself.
    glDisable(GL_BLEND);
    ++stats.blendChanges;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    stats.depthChanges += 2;
}

// Relies on the caller for program, vertex array and blending. The caller owns `bound` and
// `anyBound` and passes them from batch to batch, so neighbours with the same texture share one
// bind.
void GlUiRenderer::DrawBatch(const UiBatch& batch, GlTextureCache& textures, std::uint64_t frame, RenderStats& stats,
                             Texture2D*& bound, bool& anyBound) {
    if (!anyBound || batch.texture != bound) {
        textures.BindOrWhite(batch.texture, m_textureUnit, frame, stats);
        bound = batch.texture;
        anyBound = true;
    }
    // The last argument is a byte offset into the index buffer: quad 10 starts at 10 * 6 * 4 =
    // 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++stats.uiDrawCalls;
    ++stats.glDrawCalls;
    stats.uiQuads += static_cast<int>(batch.quadCount);
}

// Two passes: the batches go into the cleared layer target, then one quad puts the result onto the
// framebuffer that was bound on entry. Framebuffer, viewport, scissor test and Draw's blending are
// put back; the texture unit is left holding the layer texture.
std::size_t GlUiRenderer::DrawLayer(std::size_t first, std::size_t end, GlTextureCache& textures, std::uint64_t frame,
                                    RenderStats& stats) {
    const std::vector<UiBatch>& batches = m_builder.batches();
    const int layer = batches[first].layer;
    // The batches of a layer lie next to each other. The first one matches itself, so `last` moves
    // on by at least one and the loop in Draw always advances.
    std::size_t last = first;
    while (last < end && batches[last].layer == layer) ++last;
    // Starts with nothing known about the unit, since EnsureLayerTarget may bind its own texture.
    Texture2D* bound = nullptr;
    bool anyBound = false;
    if (!EnsureLayerTarget(stats)) {
        // Without a target the group still shows, fading part by part.
        for (std::size_t b = first; b < last; ++b) DrawBatch(batches[b], textures, frame, stats, bound, anyBound);
        return last;
    }

    GLint previous = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_layerFramebuffer);
    // The target is as large as the screen, so m_projection puts each quad at the same pixel here
    // as it would on the picture.
    glViewport(0, 0, m_width, m_height);
    // glClear obeys the scissor test too; left on, it could keep pixels of an earlier layer
    // outside the box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Straight alpha in, premultiplied colour and coverage out.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ++stats.blendChanges;
    for (std::size_t b = first; b < last; ++b) DrawBatch(batches[b], textures, frame, stats, bound, anyBound);

    // Must come before the quad is drawn: the layer texture cannot be sampled while it is also the
    // target.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    // The batches left their own textures on this unit, which is the one the shader samples.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(m_textureUnit));
    glBindTexture(GL_TEXTURE_2D, m_layerTexture);
    ++stats.textureBinds;
    // The colours in the target are already multiplied by their coverage, so the source factor is
    // one; GL_SRC_ALPHA would apply alpha a second time and darken soft edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ++stats.blendChanges;
    // With 40 quads from the builder, layer 2 is quad 42, at byte 42 * 24 = 1008.
    const std::size_t quad = m_builder.quadCount() + static_cast<std::size_t>(layer);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(quad) * 6 * sizeof(std::uint32_t)));
    ++stats.uiDrawCalls;
    ++stats.uiQuads;
    ++stats.glDrawCalls;
    // Back to the blending Draw set up, which the batches after this layer expect.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ++stats.blendChanges;
    return last;
}

}  // namespace Engine
