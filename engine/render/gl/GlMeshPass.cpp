/*
 * Draws a camera's mesh renderers in three stages: Collect filters them into m_items and sorts
 * them, MakeBatches joins neighbours with the same material and mesh into runs, and Draw sends the
 * runs to GL. Matrices of instanced runs are gathered in m_instanceData and uploaded as one buffer
 * before the first draw, and a batch finds its part by byte offset. ApplyRenderState and
 * UploadInputs compare what a material needs with what this Draw has already sent and send only
 * the difference. That record is dropped at the start of a Draw that has items, so nothing is
 * assumed about state left by other passes.
 */
#include "engine/render/gl/GlMeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/camera/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlBlendFactor.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// One instance: the object's matrix (4 columns) and its normal matrix (3 columns).
constexpr std::size_t kInstanceFloats = 16 + 9;
// 25 floats of 4 bytes make 100 bytes from one instance to the next.
constexpr GLsizei kInstanceStride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));

// The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale of
// (2, 1, 1) gives (0.5, 1, 1). The result is not normalised.
glm::mat3 NormalMatrix(const Matrix4x4& objectToWorld) { return glm::transpose(glm::inverse(glm::mat3(objectToWorld))); }

const Matrix4x4& ObjectToWorld(const DrawItem& item) { return item.renderer->gameObject().transform().localToWorldMatrix(); }

// Instance inputs live in the mesh's vertex array while a run draws and are switched off after it, so
// plain draws of that mesh never see them.
void SetInstanceInputs(bool on, std::size_t offset) {
    // A matrix attribute takes one location per column, so the object matrix fills four locations
    // in a row and the normal matrix three.
    for (int column = 0; column < 4; ++column) {
        const auto location = static_cast<GLuint>(GlProgram::kInstanceObjectToWorld + column);
        if (!on) {
            glDisableVertexAttribArray(location);
            continue;
        }
        glEnableVertexAttribArray(location);
        // The pointer argument is a byte offset into whatever buffer is bound to GL_ARRAY_BUFFER
        // at this moment, so the instance buffer must be bound before this function is called with
        // `on`. For a batch at offset 200, column 2 starts at 200 + 2 * 16 = 232.
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(offset + static_cast<std::size_t>(column) * 4 * sizeof(float)));
        // A divisor of 1 moves the input on once per instance rather than once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    for (int column = 0; column < 3; ++column) {
        const auto location = static_cast<GLuint>(GlProgram::kInstanceNormalMatrix + column);
        if (!on) {
            glDisableVertexAttribArray(location);
            continue;
        }
        glEnableVertexAttribArray(location);
        // The normal matrix follows the 16 floats of the object matrix, so its column 1 starts (16
        // + 3) * 4 = 76 bytes into the instance.
        glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(offset + (16 + static_cast<std::size_t>(column) * 3) * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    }
}

}  // namespace

// The three caches are held by reference and must outlive the pass.
GlMeshPass::GlMeshPass(GlProgramCache& programs, GlMeshCache& meshes, GlTextureCache& textures)
    : m_programs(programs), m_meshes(meshes), m_textures(textures) {}

GlMeshPass::~GlMeshPass() {
    if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
}

// Estimates the shape's radius in pixels at its nearest point and asks m_lods for a mesh to suit.
// Falls back to the renderer's own mesh when the shape is not a round primitive, reaches the near
// plane, or m_lods has nothing to offer.
const Mesh* GlMeshPass::MeshToDraw(const MeshRenderer& renderer, const Camera& camera, const Matrix4x4& viewProjection,
                                   float pixelsPerUnitAtOne) {
    const Mesh* own = renderer.mesh();
    const MeshFilter* filter = renderer.filter();
    if (!filter || !Primitives::IsRound(filter->primitive()) || !filter->drawsPrimitive()) return own;
    // The default primitives are round about their centre with radius 0.5; the largest axis scale
    // bounds the radius of the circle seen from any side.
    const Matrix4x4& m = renderer.gameObject().transform().localToWorldMatrix();
    // The first three columns are the object's axes in world space, so their lengths are the
    // scales along them. Lengths of 1, 3 and 2 give a scale of 3 and a radius of 1.5.
    const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
    const float radius = 0.5f * scale;
    // Clip w is the distance in front of the camera; the nearest point of the shape looks largest.
    const float nearest = (viewProjection * m[3]).w - radius;
    // Keeps the division below away from zero and negative distances; written as a negation so
    // that a NaN also ends up with the own mesh.
    if (!(nearest > camera.nearClipPlane())) return own;
    // With a projection [1][1] of 1 and a target 1080 pixels high, a unit spans 540 pixels at
    // distance one; a radius of 0.5 whose nearest point is 9 units away then comes to 30 pixels.
    const Mesh* coarse = m_lods.For(filter->primitive(), radius * pixelsPerUnitAtOne / nearest);
    return coarse ? coarse : own;
}

// Rebuilds m_items from scratch for this camera. The cheap layer test comes before the bounds are
// asked for, and only renderers that fail the frustum test are counted as culled, not those off
// the camera's mask.
void GlMeshPass::Collect(const std::vector<MeshRenderer*>& renderers, const Camera& camera,
                         const Matrix4x4& viewProjection, int targetHeight, RenderStats& stats) {
    const Vector3 cameraPosition = camera.gameObject().transform().position();
    // Pixels a unit spans one unit in front of the camera.
    const float pixelsPerUnitAtOne = camera.projectionMatrix()[1][1] * 0.5f * static_cast<float>(targetHeight);
    const LayerMask cullingMask = camera.cullingMask();
    const Frustum frustum(viewProjection);
    m_items.clear();
    for (MeshRenderer* renderer : renderers) {
        if (!cullingMask.Contains(renderer->gameObject().layer())) continue;
        const Bounds bounds = renderer->bounds();
        if (!frustum.Intersects(bounds)) {
            ++stats.culled;
            continue;
        }
        // Only the first material is drawn, and it is dereferenced below, so a renderer must have
        // one.
        Material* material = renderer->sharedMaterials().front().get();
        const GlProgramCache::Entry* entry = m_programs.For(*material);
        // Items that pass have a program entry with a plain variant, which MakeBatches relies on
        // when it dereferences the entry for the same material without a check.
        if (!entry || !entry->plain) continue;  // logged when it failed
        DrawItem item;
        item.renderer = renderer;
        item.mesh = MeshToDraw(*renderer, camera, viewProjection, pixelsPerUnitAtOne);
        item.material = material;
        item.distance = glm::length(bounds.center - cameraPosition);
        item.program = entry->id;
        m_items.push_back(item);
    }
    // MakeBatches joins only neighbours, so the order set here decides how long the runs become.
    RenderList::RankMaterialsAndMeshes(m_items, m_scratch);
    RenderList::Sort(m_items);
}

// Walks the sorted items once and cuts them where material or mesh changes: items with meshes A A
// A B and one material give a batch of 3 and a batch of 1. Mesh here means the one MeshToDraw
// picked, so renderers of the same primitive at different levels of detail do not share a run.
void GlMeshPass::MakeBatches() {
    m_batches.clear();
    m_instanceData.clear();
    const auto count = static_cast<std::uint32_t>(m_items.size());
    for (std::uint32_t first = 0; first < count;) {
        const DrawItem& head = m_items[first];
        std::uint32_t end = first + 1;
        while (end < count && m_items[end].material == head.material && m_items[end].mesh == head.mesh) ++end;
        GlProgramCache::Entry& entry = *m_programs.For(*head.material);
        Batch batch;
        batch.first = first;
        batch.count = end - first;
        const std::uint64_t unset = GlProgramCache::UnsetInputs(entry, *head.material);
        // The plain variant is the starting choice and stays when the run is too short or the
        // shader has no instanced form; the run is then drawn one by one.
        batch.variant = m_programs.VariantFor(entry, unset, false);
        if (batch.count >= kMinInstances) {
            if (const GlProgramCache::Variant* instanced = m_programs.VariantFor(entry, unset, true)) {
                batch.variant = instanced;
                batch.instanced = true;
                // Taken before this run's matrices are appended, so it marks where they begin:
                // after an earlier run of 3 instances it is 75 floats, or 300 bytes.
                batch.instanceOffset = m_instanceData.size() * sizeof(float);
                for (std::uint32_t i = first; i < end; ++i) {
                    const Matrix4x4& objectToWorld = ObjectToWorld(m_items[i]);
                    const glm::mat3 normal = NormalMatrix(objectToWorld);
                    const float* m = glm::value_ptr(objectToWorld);
                    const float* n = glm::value_ptr(normal);
                    // The order, object matrix and then normal matrix, and the column-major layout
                    // must match the offsets in SetInstanceInputs and the size in kInstanceFloats.
                    m_instanceData.insert(m_instanceData.end(), m, m + 16);
                    m_instanceData.insert(m_instanceData.end(), n, n + 9);
                }
            }
        }
        m_batches.push_back(batch);
        first = end;
    }
}

// Returns before touching any GL state when nothing is visible. Otherwise the instance data must
// be complete and uploaded before the loop, because batches refer into it by offset.
void GlMeshPass::Draw(const std::vector<MeshRenderer*>& renderers, const Camera& camera,
                      const Matrix4x4& viewProjection, int targetHeight, std::uint64_t frame, RenderStats& stats) {
    Collect(renderers, camera, viewProjection, targetHeight, stats);
    if (m_items.empty()) return;
    MakeBatches();
    m_sent = SentState{};
    // A new number makes the values in m_sentValues out of date at once, without walking the map.
    // It is raised before use, so the first Draw is number 1 and a fresh entry, numbered 0, never
    // passes for current.
    ++m_draw;
    if (!m_instanceData.empty()) {
        if (!m_instanceBuffer) glGenBuffers(1, &m_instanceBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        // Fresh storage each time rather than writing into the old: draws of an earlier camera may still
        // be reading it, and a driver would have to wait for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceData.size() * sizeof(float)),
                     m_instanceData.data(), GL_STREAM_DRAW);
    }

    const Vector3 cameraPosition = camera.gameObject().transform().position();
    const GlProgramCache::Variant* currentVariant = nullptr;
    const Material* currentMaterial = nullptr;
    const Mesh* currentMesh = nullptr;
    const GlMeshCache::Binding* mesh = nullptr;
    std::int64_t unflushed = 0;
    for (const Batch& batch : m_batches) {
        const DrawItem& head = m_items[batch.first];
        const GlProgramCache::Variant& variant = *batch.variant;
        // Uniforms are program state: a program taken up again needs them all again.
        if (&variant != currentVariant) {
            currentVariant = &variant;
            // Forces the material's inputs to be checked against the new program even if the
            // material is the same, as when its plain and instanced variants follow each other.
            // Its render state is compared again too, but m_sent keeps that from being resent.
            currentMaterial = nullptr;
            glUseProgram(variant.program->handle());
            ++stats.programBinds;
            // A negative location means the program has no such uniform, so neither the upload nor
            // the tally happens.
            if (variant.matrixVP >= 0) {
                glUniformMatrix4fv(variant.matrixVP, 1, GL_FALSE, glm::value_ptr(viewProjection));
                ++stats.uniformUploads;
            }
            if (variant.cameraPosition >= 0) {
                glUniform3fv(variant.cameraPosition, 1, glm::value_ptr(cameraPosition));
                ++stats.uniformUploads;
            }
        }
        if (head.material != currentMaterial) {
            currentMaterial = head.material;
            ApplyRenderState(*head.material, stats);
            UploadInputs(variant, *head.material, frame, stats);
        }
        if (head.mesh != currentMesh) {
            currentMesh = head.mesh;
            bool uploaded = false;
            // The vertex array stays bound until the mesh changes, and SetInstanceInputs below
            // writes into it.
            mesh = &m_meshes.Bind(*head.mesh, frame, uploaded);
            if (uploaded) ++stats.meshUploads;
            // Current attribute values are context state, not vertex-array state: reset the ones this
            // mesh lacks (other passes set them too).
            if (!mesh->hasNormals) glVertexAttrib4f(GlProgram::kNormal, 0.0f, 1.0f, 0.0f, 0.0f);
            if (!mesh->hasTangents) glVertexAttrib4f(GlProgram::kTangent, 1.0f, 0.0f, 0.0f, 1.0f);
            // White leaves the result unchanged in a shader that multiplies by vertex colour.
            if (!mesh->hasColors) glVertexAttrib4f(GlProgram::kColor, 1.0f, 1.0f, 1.0f, 1.0f);
            if (!mesh->hasTexCoord0) glVertexAttrib4f(GlProgram::kTexCoord0, 0.0f, 0.0f, 0.0f, 0.0f);
            if (!mesh->hasTexCoord1) glVertexAttrib4f(GlProgram::kTexCoord1, 0.0f, 0.0f, 0.0f, 0.0f);
        }
        if (batch.instanced) {
            // Bound again for each instanced batch, since binding or uploading a mesh may have
            // left another array buffer current, and the attribute pointers take the one bound
            // now.
            glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
            SetInstanceInputs(true, batch.instanceOffset);
            glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.count));
            // Must run while this mesh's vertex array is still bound, as the enabled flags belong
            // to it.
            SetInstanceInputs(false, 0);
            ++stats.instancedDraws;
            ++stats.glDrawCalls;
        } else {
            for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
                const Matrix4x4& objectToWorld = ObjectToWorld(m_items[i]);
                if (variant.objectToWorld >= 0) {
                    glUniformMatrix4fv(variant.objectToWorld, 1, GL_FALSE, glm::value_ptr(objectToWorld));
                    ++stats.uniformUploads;
                }
                // The inverse is worked out only for programs that use it.
                if (variant.normalMatrix >= 0) {
                    const glm::mat3 normal = NormalMatrix(objectToWorld);
                    glUniformMatrix3fv(variant.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
                    ++stats.uniformUploads;
                }
                glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats.glDrawCalls;
            }
        }
        // drawCalls counts renderers drawn, glDrawCalls the calls sent: an instanced run of 5 adds
        // 5 to the first and 1 to the second.
        stats.drawCalls += static_cast<int>(batch.count);
        // Widened before multiplying, so a large run cannot overflow an int. A mesh of 36 indices
        // drawn 10 times counts 12 * 10 = 120 triangles.
        const std::int64_t triangles = static_cast<std::int64_t>(mesh->indexCount / 3) * batch.count;
        stats.triangles += triangles;
        unflushed += triangles;
        // Checked between batches, so a batch is never split: three batches of 3000 triangles
        // flush once, after the third, at 9000.
        if (m_flushInParts && unflushed >= kFlushTriangles) {
            glFlush();
            unflushed = 0;
        }
    }
}

// Sends only what differs from m_sent. Its fields start at -1, which equals none of the values
// computed here, so the first material of a Draw sets its state in full.
void GlMeshPass::ApplyRenderState(const Material& material, RenderStats& stats) {
    const int blend = material.blendEnabled() ? 1 : 0;
    if (m_sent.blend != blend) {
        if (blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        m_sent.blend = blend;
        ++stats.blendChanges;
    }
    // Factors have no effect while blending is off, so they are left alone. What m_sent holds for
    // them stays true, and turning blending on again with the same factors costs only the
    // glEnable.
    if (blend) {
        const int src = static_cast<int>(ToGlBlendFactor(material.srcBlend()));
        const int dst = static_cast<int>(ToGlBlendFactor(material.dstBlend()));
        if (m_sent.srcBlend != src || m_sent.dstBlend != dst) {
            glBlendFunc(static_cast<GLenum>(src), static_cast<GLenum>(dst));
            m_sent.srcBlend = src;
            m_sent.dstBlend = dst;
            ++stats.blendChanges;
        }
    }
    const int depthWrite = material.zWrite() ? 1 : 0;
    if (m_sent.depthWrite != depthWrite) {
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
        m_sent.depthWrite = depthWrite;
        ++stats.depthChanges;
    }
    const int cull = static_cast<int>(material.cullMode()) + 1;
    if (m_sent.cull != cull) {
        // Front and Back switch culling on as well as choosing the face, because the state before
        // may be Off or unknown. RenderStats gets no count for these changes.
        switch (material.cullMode()) {
            case CullMode::Off: glDisable(GL_CULL_FACE); break;
            case CullMode::Front: glEnable(GL_CULL_FACE); glCullFace(GL_FRONT); break;
            case CullMode::Back: glEnable(GL_CULL_FACE); glCullFace(GL_BACK); break;
        }
        m_sent.cull = cull;
    }
}

// Goes through the variant's inputs and takes a value from the material first, then from the
// shader globals, then from the defaults. Textures are compared by unit in m_sent, since units are
// shared between programs; other values are compared per variant in m_sentValues.
void GlMeshPass::UploadInputs(const GlProgramCache::Variant& variant, const Material& material, std::uint64_t frame,
                              RenderStats& stats) {
    const ShaderProperties& props = material.properties();
    const ShaderProperties& globals = Shader::globals().properties();
    SentValues& sent = m_sentValues[&variant];
    // First use of this variant in the current Draw: what it held counts as unknown, and the list
    // is sized to the inputs so that `index` below fits.
    if (sent.draw != m_draw) {
        sent.draw = m_draw;
        sent.values.assign(variant.inputs.size(), SentValue{});
    }
    for (std::size_t index = 0; index < variant.inputs.size(); ++index) {
        const GlProgram::Uniform& u = *variant.inputs[index];
        const ShaderProperties* source = props.Has(u.name) ? &props : globals.Has(u.name) ? &globals : nullptr;
        if (u.type == GL_SAMPLER_2D) {
            const ShaderValue* value = source ? source->Find(u.name) : nullptr;
            const auto* texture = value ? std::get_if<std::shared_ptr<Texture2D>>(value) : nullptr;
            // A texture with no width or height counts as missing, so white is bound for it as
            // well.
            const bool drawable = texture && *texture && (*texture)->width() > 0 && (*texture)->height() > 0;
            Texture2D* bind = drawable ? texture->get() : nullptr;
            // The unit holds it already, uploaded as it is now: nothing to send.
            const bool tracked = u.textureUnit >= 0 && u.textureUnit < SentState::kUnits;
            if (tracked && m_sent.unitKnown[u.textureUnit] && m_sent.unitTexture[u.textureUnit] == bind &&
                (!bind || bind->gpu().uploadedVersion == bind->version())) {
                continue;
            }
            // A unit outside the 16 that m_sent records has nothing to compare with and is bound
            // again each time.
            m_textures.BindOrWhite(bind, u.textureUnit, frame, stats);
            if (tracked) {
                m_sent.unitKnown[u.textureUnit] = true;
                m_sent.unitTexture[u.textureUnit] = bind;
            }
            continue;
        }
        // Remains zero when no source has the input and DefaultInput does not change it.
        Vector4 v(0.0f);
        if (source) {
            v = source->GetVector(u.name);
            // Scalar inputs take their x from GetFloat, replacing whatever GetVector gave.
            if (u.type == GL_FLOAT || u.type == GL_INT || u.type == GL_BOOL) v.x = source->GetFloat(u.name);
        } else {
            GlProgramCache::DefaultInput(u.name, v);
        }
        const bool integer = u.type == GL_INT || u.type == GL_BOOL;
        // Integers are compared as integers because a float cannot tell all of them apart:
        // 16777217 would round to 16777216 and a change between the two would be missed.
        const int asInteger = integer && source ? source->GetInt(u.name) : 0;
        SentValue& held = sent.values[index];
        if (held.known && (integer ? held.integer == asInteger : held.value == v)) continue;
        // The value is recorded and counted only when SetUniform reports success; otherwise `held`
        // stays as it was.
        if (GlProgram::SetUniform(u, v, source)) {
            ++stats.uniformUploads;
            held = SentValue{v, asInteger, true};
        }
    }
}

}  // namespace Engine
