/*
 * Stores vertex attributes and triangle indices and keeps them consistent: the setters check sizes
 * and indices before they store anything, so a rejected call leaves the mesh as it was. Indices
 * are checked from both sides, by SetTriangles against the current vertices and by SetVertices
 * against the current triangles. A mesh is therefore filled vertices first, then attributes and
 * triangles. Changes to the data end in Touch, which moves version() on for the renderer.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
template <class T>
void ResizeIfUsed(std::vector<T>& values, std::size_t count, const T& fill) {
    // An empty array means the attribute is absent, so it stays empty instead of being filled with
    // defaults.
    if (!values.empty()) values.resize(count, fill);
}

void CheckChannel(int channel) {
    if (channel < 0 || channel >= Mesh::kUvChannels) {
        throw std::out_of_range("Mesh: UV channel " + std::to_string(channel) + " is not in 0.." +
                                std::to_string(Mesh::kUvChannels - 1));
    }
}
}  // namespace

void Mesh::CheckCount(const char* what, std::size_t count) const {
    // Zero is accepted for any vertex count, which is how a caller drops an attribute.
    if (count != 0 && count != m_vertices.size()) {
        throw std::invalid_argument(std::string("Mesh '") + m_name + "': " + std::to_string(count) + " " + what +
                                    " for " + std::to_string(m_vertices.size()) + " vertices");
    }
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // Shrinking below an index in use is refused: with triangles 0, 1, 2 and 0, 2, 3, passing
    // three vertices throws at entry 5, whose value is 3. Set smaller triangles or call Clear
    // first.
    for (std::size_t i = 0; i < m_triangles.size(); ++i) {
        if (m_triangles[i] >= vertices.size()) {
            throw std::invalid_argument("Mesh '" + m_name + "': triangle index " + std::to_string(i) + " is " +
                                        std::to_string(m_triangles[i]) + ", past the new vertex count " +
                                        std::to_string(vertices.size()));
        }
    }
    m_vertices = std::move(vertices);
    const std::size_t count = m_vertices.size();
    // Existing entries are kept, not recomputed, so after moving vertices the old normals remain
    // until RecalculateNormals or SetNormals.
    ResizeIfUsed(m_normals, count, Vector3(0.0f));
    ResizeIfUsed(m_tangents, count, Vector4(0.0f));
    ResizeIfUsed(m_colors, count, Color::white);
    for (auto& channel : m_uvs) ResizeIfUsed(channel, count, Vector4(0.0f));
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    CheckCount("normals", normals.size());
    m_normals = std::move(normals);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    CheckCount("tangents", tangents.size());
    m_tangents = std::move(tangents);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    CheckCount("colours", colors.size());
    m_colors = std::move(colors);
    Touch();
}

const std::vector<Vector4>& Mesh::uv(int channel) const {
    CheckChannel(channel);
    return m_uvs[static_cast<std::size_t>(channel)];
}

void Mesh::SetUVs(int channel, std::vector<Vector4> uvs) {
    CheckChannel(channel);
    CheckCount("UVs", uvs.size());
    m_uvs[static_cast<std::size_t>(channel)] = std::move(uvs);
    Touch();
}

void Mesh::SetUVs(int channel, const std::vector<Vector2>& uvs) {
    std::vector<Vector4> wide;
    wide.reserve(uvs.size());
    for (const Vector2& uv : uvs) wide.emplace_back(uv.x, uv.y, 0.0f, 0.0f);
    // The move selects the Vector4 overload, which checks channel and count; (0.5, 1) arrives
    // there as (0.5, 1, 0, 0).
    SetUVs(channel, std::move(wide));
}

// Returns a copy without z and w, so writing it back through the Vector2 overload sets both to
// zero.
std::vector<Vector2> Mesh::GetUVs2D(int channel) const {
    const auto& wide = uv(channel);
    std::vector<Vector2> narrow;
    narrow.reserve(wide.size());
    for (const Vector4& uv : wide) narrow.emplace_back(uv.x, uv.y);
    return narrow;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("Mesh '" + m_name + "': " + std::to_string(triangles.size()) +
                                    " triangle indices is not a multiple of 3");
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] >= m_vertices.size()) {
            throw std::invalid_argument("Mesh '" + m_name + "': triangle index " + std::to_string(i) + " is " +
                                        std::to_string(triangles[i]) + " but there are " +
                                        std::to_string(m_vertices.size()) + " vertices");
        }
    }
    m_triangles = std::move(triangles);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = m_vertices.front();
    Vector3 hi = lo;
    for (const Vector3& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(m_vertices.size(), Vector3(0.0f));
    // Adding to t instead of subtracting from the unsigned size avoids wrap-around when there are
    // no triangles. The indices need no check here, as both setters keep them in range.
    for (std::size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
        const std::uint32_t a = m_triangles[t];
        const std::uint32_t b = m_triangles[t + 1];
        const std::uint32_t c = m_triangles[t + 2];
        // Twice the area, pointing out of the front face: larger faces weigh more.
        const Vector3 face = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& n : sums) {
        const float length = glm::length(n);
        // A zero sum also comes from degenerate triangles or from faces that cancel out; the
        // fallback avoids dividing by zero.
        n = length > 0.0f ? n / length : Vector3(0.0f, 1.0f, 0.0f);
    }
    // Stored without CheckCount, since sums was created with one entry per vertex.
    m_normals = std::move(sums);
    Touch();
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_tangents.clear();
    m_colors.clear();
    for (auto& channel : m_uvs) channel.clear();
    m_triangles.clear();
    m_bounds = Bounds();
    // The version keeps rising rather than restarting, so the emptied mesh still differs from the
    // last upload. The name is kept.
    Touch();
}

}  // namespace Engine
