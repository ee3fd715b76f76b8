#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Engine {

enum class PrimitiveType { None, Cube, Sphere, Cylinder, Capsule, Plane, Quad, RoundedBox };

// Procedural meshes, centred on the origin, with normals, UV channel 0 and bounds. Faces that meet at
// a hard edge get their own vertices so normals stay flat there. Sizes follow the common defaults:
// a unit cube, a sphere of diameter 1, cylinder and capsule 1 wide and 2 tall along Y, a 10 x 10 plane
// in XZ facing +Y, a unit quad in XY facing -Z (towards a camera looking along +Z).
// Round primitives step the same angle along and across their curves (a sphere's latitude rings
// cover half the turn its longitude segments do, a capsule cap's rings a quarter), so no direction
// shows a coarser outline than another and no triangles go to one that is finer than the rest.
namespace Primitives {

// Segments around the round primitives' default meshes.
constexpr int kRoundSegments = 24;

Mesh Cube(Vector3 size = Vector3(1.0f));
Mesh Sphere(float radius = 0.5f, int longitudeSegments = kRoundSegments, int latitudeSegments = kRoundSegments / 2);
Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = kRoundSegments);
// height is the total height, caps included; it is raised to 2 * radius when smaller.
Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = kRoundSegments, int capRings = kRoundSegments / 4);
Mesh Plane(Vector2 size = Vector2(10.0f), int subdivisions = 10);
Mesh Quad(Vector2 size = Vector2(1.0f));
// A box whose edges and corners are rounded with the given radius (clamped to half the smallest side);
// `segments` steps per quarter circle.
Mesh RoundedBox(Vector3 size = Vector3(1.0f), float radius = 0.1f, int segments = 4);

// The default-sized mesh of a type; an empty mesh for None.
Mesh Create(PrimitiveType type);
// The same with `segments` around the round ones (sphere, cylinder, capsule) and the matching steps
// across; the other types ignore it.
Mesh Create(PrimitiveType type, int segments);
// Sphere, cylinder and capsule: the types whose outline depends on their segments.
bool IsRound(PrimitiveType type);

}  // namespace Primitives

}  // namespace Engine
