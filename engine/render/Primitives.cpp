/*
 * Builds vertex and index lists for the basic shapes and turns them into Mesh objects. A shape
 * function clamps its counts, appends vertices to a MeshBuilder through Grid or its own loops,
 * joins them into triangles and finishes with Build, which moves lists out, so a builder serves
 * one mesh. Winding is settled in Triangle from the vertex normals, so shape code may list corners
 * in either direction but must supply normals that point out of the visible side. Create maps a
 * type and a single segment count onto these functions.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <vector>

namespace Engine {

namespace {

// Collects vertex arrays; triangles are turned so that their front matches the vertex normals, and
// triangles with no area (the poles of a sphere, a zero radius) are dropped.
struct MeshBuilder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        const float scale = glm::length(positions[b] - positions[a]) * glm::length(positions[c] - positions[a]);
        // The cross product's length is the two side lengths times the sine of the angle between
        // them, so comparing it with scale tests the angle alone and slivers are dropped at any
        // mesh size. The negated comparison also drops triangles with NaN positions.
        if (!(glm::length(face) > 1e-6f * scale) || scale <= 0.0f) return;
        const Vector3 wanted = normals[a] + normals[b] + normals[c];
        // Only the sign matters, so the summed normals need no normalizing. In Plane, with
        // positive sizes, columns run along +X and rows along +Z; X cross Z is -Y, against the +Y
        // normals, so b and c are swapped.
        if (glm::dot(face, wanted) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // a--b on one row, d--c on the next.
    void QuadIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    Mesh Build(const char* name) {
        Mesh mesh;
        mesh.SetName(name);
        mesh.SetVertices(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUVs(0, uvs);
        mesh.SetTriangles(std::move(indices));
        return mesh;
    }
};

// A rows x columns grid of vertices from a point function over (s, t) in [0, 1]^2.
template <class PointFn>
void Grid(MeshBuilder& b, int columns, int rows, PointFn point) {
    // Indices are offset by the vertices already in the builder, so a grid can follow other
    // geometry.
    const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
    for (int r = 0; r <= rows; ++r) {
        // Both bounds are inclusive: 24 columns by 12 rows give 25 x 13 = 325 vertices. On a
        // closed shape the last column repeats the first one's positions, so that s can reach 1 at
        // the seam instead of jumping back to 0.
        for (int c = 0; c <= columns; ++c) {
            const float s = static_cast<float>(c) / static_cast<float>(columns);
            const float t = static_cast<float>(r) / static_cast<float>(rows);
            auto [position, normal] = point(s, t);
            b.Vertex(position, normal, Vector2(s, t));
        }
    }
    const auto at = [&](int r, int c) {
        return first + static_cast<std::uint32_t>(r * (columns + 1) + c);
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) b.QuadIndices(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
    }
}

struct PointAndNormal {
    Vector3 position;
    Vector3 normal;
};

// Unit vector of each axis, and two tangent axes for the face whose normal is `axis` * sign.
Vector3 Axis(int axis) {
    Vector3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}

}  // namespace

namespace Primitives {

// With no radius each face is a grid of four vertices of its own, 24 vertices and 12 triangles in
// total, with flat normals.
Mesh Cube(Vector3 size) { return RoundedBox(size, 0.0f, 1); }

// The first and last rows collapse onto the poles, where one triangle of each quad has no area and
// is dropped: 24 x 12 segments leave 576 - 48 = 528 triangles.
Mesh Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    longitudeSegments = std::max(3, longitudeSegments);
    latitudeSegments = std::max(2, latitudeSegments);
    MeshBuilder b;
    Grid(b, longitudeSegments, latitudeSegments, [&](float s, float t) {
        const float theta = Mathf::PI * t;  // from the bottom pole up
        const float phi = 2.0f * Mathf::PI * s;
        const Vector3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
        return PointAndNormal{n * radius, n};
    });
    return b.Build("Sphere");
}

Mesh Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    MeshBuilder b;
    const float half = height * 0.5f;
    Grid(b, segments, 1, [&](float s, float t) {
        const float phi = 2.0f * Mathf::PI * s;
        const Vector3 n(std::cos(phi), 0.0f, std::sin(phi));
        return PointAndNormal{n * radius + Vector3(0.0f, -half + height * t, 0.0f), n};
    });
    // The caps repeat the rim with vertical normals, because sharing the wall's vertices would
    // shade the hard edge as if it were round. Each is a fan about its centre vertex, and the
    // opposite normals make Triangle wind the two fans in opposite directions.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 normal(0.0f, side, 0.0f);
        const std::uint32_t centre = b.Vertex(normal * half, normal, Vector2(0.5f));
        // Read after the centre is added, so first is the rim's vertex 0.
        const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
        for (int i = 0; i <= segments; ++i) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            const Vector2 ring(std::cos(phi), std::sin(phi));
            b.Vertex(Vector3(ring.x * radius, side * half, ring.y * radius), normal, ring * 0.5f + Vector2(0.5f));
        }
        for (int i = 0; i < segments; ++i) {
            b.Triangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i + 1));
        }
    }
    return b.Build("Cylinder");
}

Mesh Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // Keeps straight from going negative, which would push the half spheres into each other. At
    // exactly 2 * radius the two equator rows coincide and the band between them is dropped as
    // having no area.
    height = std::max(height, 2.0f * radius);
    const float straight = height * 0.5f - radius;  // half the length of the cylindrical middle
    MeshBuilder b;
    // Rings 0..capRings are the bottom half sphere, capRings+1..2*capRings+1 the top one; the band
    // between the two equators is the straight part.
    const int rings = 2 * capRings + 1;
    const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
    for (int r = 0; r <= rings; ++r) {
        const bool top = r > capRings;
        // k restarts at 0 for the top half, so the equator is made twice. With 6 cap rings, row 6
        // has k = 6 and row 7 has k = 0 plus the quarter turn: both get theta = pi / 2, but one is
        // shifted down by straight and the other up.
        const int k = top ? r - capRings - 1 : r;
        const float theta = Mathf::PI * 0.5f * (static_cast<float>(k) / static_cast<float>(capRings) + (top ? 1.0f : 0.0f));
        const float offset = top ? straight : -straight;
        for (int c = 0; c <= segments; ++c) {
            const float s = static_cast<float>(c) / static_cast<float>(segments);
            const float phi = 2.0f * Mathf::PI * s;
            const Vector3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
            const Vector3 p = n * radius + Vector3(0.0f, offset, 0.0f);
            // V follows height rather than distance along the surface, from 0 at the bottom pole
            // to 1 at the top. The test avoids dividing by zero when radius and height are both
            // zero.
            b.Vertex(p, n, Vector2(s, height > 0.0f ? (p.y + height * 0.5f) / height : 0.0f));
        }
    }
    const auto at = [&](int r, int c) { return first + static_cast<std::uint32_t>(r * (segments + 1) + c); };
    for (int r = 0; r < rings; ++r) {
        for (int c = 0; c < segments; ++c) b.QuadIndices(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
    }
    return b.Build("Capsule");
}

Mesh Plane(Vector2 size, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    MeshBuilder b;
    Grid(b, subdivisions, subdivisions, [&](float s, float t) {
        return PointAndNormal{Vector3((s - 0.5f) * size.x, 0.0f, (t - 0.5f) * size.y), Vector3(0.0f, 1.0f, 0.0f)};
    });
    return b.Build("Plane");
}

Mesh Quad(Vector2 size) {
    MeshBuilder b;
    Grid(b, 1, 1, [&](float s, float t) {
        return PointAndNormal{Vector3((s - 0.5f) * size.x, (t - 0.5f) * size.y, 0.0f), Vector3(0.0f, 0.0f, -1.0f)};
    });
    return b.Build("Quad");
}

Mesh RoundedBox(Vector3 size, float radius, int segments) {
    const Vector3 half = glm::abs(size) * 0.5f;
    // A larger radius would make inner negative and turn the clamp bounds below inside out.
    radius = Mathf::Clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(1, segments);
    const bool rounded = radius > 0.0f;
    const Vector3 inner = half - Vector3(radius);
    // Grid lines along one face axis: through the rounded band in `segments` steps, then straight
    // across the flat middle. Without rounding only the two edges remain.
    const auto lines = [&](int axis) {
        std::vector<float> at;
        if (!rounded) return std::vector<float>{-half[axis], half[axis]};
        // For a side of 1, radius 0.1 and 4 segments the lines are -0.5, -0.475 ... -0.4, then 0.4
        // ... 0.5, ten in all. When radius is half the side, the two middle lines coincide and
        // Triangle drops the empty strip.
        for (int k = 0; k <= segments; ++k) at.push_back(-half[axis] + radius * static_cast<float>(k) / segments);
        for (int k = 0; k <= segments; ++k) at.push_back(inner[axis] + radius * static_cast<float>(k) / segments);
        return at;
    };
    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const std::vector<float> us = lines(u);
        const std::vector<float> vs = lines(v);
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 faceNormal = Axis(axis) * side;
            const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
            for (std::size_t j = 0; j < vs.size(); ++j) {
                for (std::size_t i = 0; i < us.size(); ++i) {
                    Vector3 p(0.0f);
                    p[axis] = side * half[axis];
                    p[u] = us[i];
                    p[v] = vs[j];
                    Vector3 normal = faceNormal;
                    if (rounded) {
                        // Push the box surface point onto the rounded shell around the inner box.
                        const Vector3 core = glm::clamp(p, -inner, inner);
                        // p is at least radius away from the inner box along the face axis, so the
                        // difference is not zero. For a unit box with radius 0.1, (0.5, 0.5, 0)
                        // has core (0.4, 0.4, 0) and moves to about (0.471, 0.471, 0), while (0.5,
                        // 0, 0) stays put. The neighbouring face reaches the same edge point and
                        // normal, so the shading runs on across the seam.
                        normal = glm::normalize(p - core);
                        p = core + normal * radius;
                    }
                    // UVs come from the flat grid lines, not the rounded position, so each face
                    // spans 0 to 1. A side of zero length divides by 1 instead.
                    const Vector2 uv((us[i] + half[u]) / (2.0f * half[u] > 0.0f ? 2.0f * half[u] : 1.0f),
                                     (vs[j] + half[v]) / (2.0f * half[v] > 0.0f ? 2.0f * half[v] : 1.0f));
                    b.Vertex(p, normal, uv);
                }
            }
            const auto at = [&](std::size_t j, std::size_t i) {
                return first + static_cast<std::uint32_t>(j * us.size() + i);
            };
            for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
                for (std::size_t i = 0; i + 1 < us.size(); ++i) {
                    b.QuadIndices(at(j, i), at(j, i + 1), at(j + 1, i + 1), at(j + 1, i));
                }
            }
        }
    }
    return b.Build(rounded ? "RoundedBox" : "Cube");
}

Mesh Create(PrimitiveType type) { return Create(type, kRoundSegments); }

bool IsRound(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Cylinder || type == PrimitiveType::Capsule;
}

Mesh Create(PrimitiveType type, int segments) {
    // Four is the least count for which segments / 2 and segments / 4 still meet the minimums of
    // Sphere and Capsule, 2 and 1. The divisions truncate, so 10 segments give 5 latitude rows and
    // 2 cap rings.
    segments = std::max(4, segments);
    switch (type) {
        case PrimitiveType::None: return Mesh();
        case PrimitiveType::Cube: return Cube();
        case PrimitiveType::Sphere: return Sphere(0.5f, segments, segments / 2);
        case PrimitiveType::Cylinder: return Cylinder(0.5f, 2.0f, segments);
        case PrimitiveType::Capsule: return Capsule(0.5f, 2.0f, segments, segments / 4);
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Quad: return Quad();
        case PrimitiveType::RoundedBox: return RoundedBox();
    }
    // Reached only by a value outside the enumerators.
    return Mesh();
}

}  // namespace Primitives

}  // namespace Engine
