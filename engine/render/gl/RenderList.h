#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class World;

// One renderer's draw in a camera's list.
struct DrawItem {
    MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    Material* material = nullptr;
    float distance = 0.0f;  // from the camera to the centre of the renderer's world bounds
    // Grouping keys for opaque queues, so that draws sharing GL state come together: the renderer's
    // number for the program variant, and the rank of the material and of the mesh (see
    // RankMaterialsAndMeshes). All zero groups nothing.
    std::uint32_t program = 0;
    std::uint32_t materialRank = 0;
    std::uint32_t meshRank = 0;
};

// The CPU half of a frame, shared by every renderer: which cameras draw, which renderers are drawn,
// and in what order. The forms that take an output vector clear and refill it, so a renderer can keep
// the storage from frame to frame.
struct RenderList {
    // Live cameras on active objects, lowest depth first (scene order among equal depths).
    static std::vector<Camera*> Cameras(World& world);
    static void Cameras(World& world, std::vector<Camera*>& out);
    // Enabled MeshRenderers on active objects that have a mesh with triangles and a material with a
    // shader, in scene order.
    static std::vector<MeshRenderer*> Renderers(World& world);
    static void Renderers(World& world, std::vector<MeshRenderer*>& out);
    // Enabled particle systems on active objects, in scene order.
    static void ParticleSystems(World& world, std::vector<ParticleSystem*>& out);
    // Queues below Transparent draw by queue, then sorting order, then front to back (fewer overdrawn
    // pixels); queues from Transparent up by queue, sorting order, then back to front so blending sees
    // what lies behind. Ties keep scene order.
    static std::vector<DrawItem> Sort(const std::vector<MeshRenderer*>& renderers, const Vector3& cameraPosition);
    // The same order for filled-in items, except that inside a queue and sorting order opaque items
    // go by program, material rank and mesh rank before distance: the depth test makes their order
    // invisible but for exact ties, and grouping them saves state changes and lets runs of one mesh
    // and material share a draw.
    static void Sort(std::vector<DrawItem>& items);
    // Numbers each item's material and mesh by the first item (in the current order) that uses it, so
    // the grouping does not depend on where objects happen to live in memory. `scratch` is working
    // storage.
    static void RankMaterialsAndMeshes(std::vector<DrawItem>& items,
                                       std::vector<std::pair<const void*, std::uint32_t>>& scratch);
};

}  // namespace Engine
