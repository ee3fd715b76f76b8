#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/GpuSlot.h"

namespace Engine {

// Vertex arrays and a triangle list. Every attribute array is either empty or holds one entry per
// vertex: changing the vertex count resizes the others (new entries are zero, colours white) so the
// mesh never holds arrays of mismatched length. Triangles are three vertex indices each; a front face
// winds clockwise seen from the side its normal points to (left-handed), which makes
// cross(b - a, c - a) point out of the face.
//
// version() is bumped by every change so the renderer re-uploads the buffers when it moved on.
class Mesh {
public:
    static constexpr int kUvChannels = 4;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    std::size_t vertexCount() const { return m_vertices.size(); }
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    // Throws std::invalid_argument when a current triangle indexes past the new count.
    void SetVertices(std::vector<Vector3> vertices);

    // Empty, or one per vertex (else std::invalid_argument naming both counts).
    const std::vector<Vector3>& normals() const { return m_normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& tangents() const { return m_tangents; }
    void SetTangents(std::vector<Vector4> tangents);
    const std::vector<Color>& colors() const { return m_colors; }
    void SetColors(std::vector<Color> colors);

    // Texture coordinates in channels 0..3, stored as Vector4 (unused components zero). The Vector2
    // forms read and write x and y only. A channel outside 0..3 throws std::out_of_range.
    const std::vector<Vector4>& uv(int channel) const;
    void SetUVs(int channel, std::vector<Vector4> uvs);
    void SetUVs(int channel, const std::vector<Vector2>& uvs);
    std::vector<Vector2> GetUVs2D(int channel) const;

    // Three indices per triangle, each below vertexCount() (else std::invalid_argument naming the
    // first bad entry).
    const std::vector<std::uint32_t>& triangles() const { return m_triangles; }
    void SetTriangles(std::vector<std::uint32_t> triangles);
    std::size_t triangleCount() const { return m_triangles.size() / 3; }

    // Recalculated by RecalculateBounds (and by SetVertices).
    const Bounds& bounds() const { return m_bounds; }
    void RecalculateBounds();
    // Area-weighted average of the faces around each vertex; vertices in no triangle get (0, 1, 0).
    // Vertices are not welded: split vertices (hard edges) keep their own normals.
    void RecalculateNormals();

    void Clear();
    std::uint64_t version() const { return m_version; }
    GpuSlot& gpu() const { return m_gpu; }

private:
    void Touch() { ++m_version; }
    void CheckCount(const char* what, std::size_t count) const;

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector4> m_tangents;
    std::vector<Color> m_colors;
    std::array<std::vector<Vector4>, kUvChannels> m_uvs;
    std::vector<std::uint32_t> m_triangles;
    Bounds m_bounds;
    std::uint64_t m_version = 1;
    mutable GpuSlot m_gpu;
};

}  // namespace Engine
