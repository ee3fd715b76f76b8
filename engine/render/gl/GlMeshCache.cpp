/*
 * Keeps vertex arrays and buffers for meshes and uploads a mesh again when its version changes.
 * Bind finds the entry through the handle in the mesh's GpuSlot, creates it if the slot does not
 * lead to one owned by that mesh, and calls Upload while the vertex array is bound. EvictUnused
 * relies on the frame number that Bind stamps on each entry, so both must be given the same
 * counter. The GL context that owns the objects has to be current for all of this, destruction
 * included.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlProgram.h"

namespace Engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [handle, entry] : m_entries) Free(entry);
}

void GlMeshCache::Free(Entry& entry) {
    glDeleteVertexArrays(1, &entry.binding.vertexArray);
    glDeleteBuffers(1, &entry.buffer);
    glDeleteBuffers(1, &entry.indexBuffer);
}

const GlMeshCache::Binding& GlMeshCache::Bind(const Mesh& mesh, std::uint64_t frame, bool& uploaded) {
    GpuSlot& slot = mesh.gpu();
    uploaded = false;
    // The handle is looked up only when the slot says it was allocated; otherwise its value means
    // nothing here.
    auto it = slot.allocated ? m_entries.find(slot.handle) : m_entries.end();
    if (it == m_entries.end() || it->second.owner != &mesh) {
        Entry entry;
        entry.owner = &mesh;
        glGenVertexArrays(1, &entry.binding.vertexArray);
        glGenBuffers(1, &entry.buffer);
        glGenBuffers(1, &entry.indexBuffer);
        // The slot is written through a const mesh: it is bookkeeping for the GPU copy, not part
        // of the mesh's data.
        slot.handle = entry.binding.vertexArray;
        slot.allocated = true;
        // Forgets the version uploaded under the old handle, since the new buffers are still
        // empty.
        slot.uploadedVersion = 0;
        it = m_entries.insert_or_assign(entry.binding.vertexArray, entry).first;
    }
    Entry& entry = it->second;
    entry.lastUsed = frame;
    // Must come before Upload, which sets attribute pointers and the index buffer on whichever
    // vertex array is bound.
    glBindVertexArray(entry.binding.vertexArray);
    if (slot.uploadedVersion != mesh.version()) {
        Upload(mesh, entry);
        slot.uploadedVersion = mesh.version();
        uploaded = true;
    }
    return entry.binding;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    // One buffer, one block per attribute: simpler to rebuild than an interleaved layout and just as
    // fast for meshes of this game's size.
    struct Block {
        int location;
        int components;
        const void* data;
        std::size_t bytes;
    };
    const std::size_t n = mesh.vertexCount();
    std::vector<Block> blocks;
    blocks.push_back({GlProgram::kPosition, 3, mesh.vertices().data(), n * sizeof(Vector3)});
    if (!mesh.normals().empty()) blocks.push_back({GlProgram::kNormal, 3, mesh.normals().data(), n * sizeof(Vector3)});
    if (!mesh.tangents().empty()) blocks.push_back({GlProgram::kTangent, 4, mesh.tangents().data(), n * sizeof(Vector4)});
    static_assert(sizeof(Color) == 4 * sizeof(float));
    if (!mesh.colors().empty()) blocks.push_back({GlProgram::kColor, 4, mesh.colors().data(), n * sizeof(Color)});
    if (!mesh.uv(0).empty()) blocks.push_back({GlProgram::kTexCoord0, 4, mesh.uv(0).data(), n * sizeof(Vector4)});
    if (!mesh.uv(1).empty()) blocks.push_back({GlProgram::kTexCoord1, 4, mesh.uv(1).data(), n * sizeof(Vector4)});

    std::size_t total = 0;
    for (const Block& b : blocks) total += b.bytes;
    glBindBuffer(GL_ARRAY_BUFFER, entry.buffer);
    // Only reserves the storage; the loop below fills it block by block. With 100 vertices,
    // positions take bytes 0 to 1199 and normals, if present, start at 1200.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, GL_STATIC_DRAW);
    // The vertex array is reused across versions, so an attribute the mesh no longer has would
    // otherwise stay enabled with an offset into the old layout.
    for (int location = GlProgram::kPosition; location <= GlProgram::kTexCoord1; ++location) {
        glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
    std::size_t offset = 0;
    Binding& binding = entry.binding;
    binding.hasNormals = binding.hasTangents = binding.hasColors = binding.hasTexCoord0 = binding.hasTexCoord1 = false;
    for (const Block& b : blocks) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(b.bytes), b.data);
        glEnableVertexAttribArray(static_cast<GLuint>(b.location));
        // Stride 0 means tightly packed. The call also records the buffer now bound to
        // GL_ARRAY_BUFFER, so drawing later needs only the vertex array.
        glVertexAttribPointer(static_cast<GLuint>(b.location), b.components, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(offset));
        offset += b.bytes;
        switch (b.location) {
            case GlProgram::kNormal: binding.hasNormals = true; break;
            case GlProgram::kTangent: binding.hasTangents = true; break;
            case GlProgram::kColor: binding.hasColors = true; break;
            case GlProgram::kTexCoord0: binding.hasTexCoord0 = true; break;
            case GlProgram::kTexCoord1: binding.hasTexCoord1 = true; break;
            default: break;
        }
    }
    // This binding is stored in the vertex array, so it must not be changed to another buffer
    // while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    const auto& triangles = mesh.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    binding.indexCount = static_cast<int>(triangles.size());
}

void GlMeshCache::EvictUnused(std::uint64_t frame) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // An entry last used in frame 100 is kept through frame 400 and freed in frame 401. A
        // Binding reference taken from it is invalid after that.
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            Free(it->second);
            // Erasing returns the next entry, so the loop advances only in the other branch.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
