#pragma once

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
};

// The CPU half of a frame, shared by every renderer: which cameras draw, which renderers are drawn,
// and in what order.
struct RenderList {
    // Live cameras on active objects, lowest depth first (scene order among equal depths).
    static std::vector<Camera*> Cameras(World& world);
    // Enabled MeshRenderers on active objects that have a mesh with triangles and a material with a
    // shader, in scene order.
    static std::vector<MeshRenderer*> Renderers(World& world);
    // Enabled particle systems on active objects, in scene order.
    static std::vector<ParticleSystem*> ParticleSystems(World& world);
    // Queues below Transparent draw by queue, then sorting order, then front to back (fewer overdrawn
    // pixels); queues from Transparent up by queue, sorting order, then back to front so blending sees
    // what lies behind. Ties keep scene order.
    static std::vector<DrawItem> Sort(const std::vector<MeshRenderer*>& renderers, const Vector3& cameraPosition);
};

}  // namespace Engine
