/*
 * Takes the object's own MeshFilter mesh on Awake and hands its vertices, triangles and first UV
 * set to a MeshCollider, or logs an error and adds none when there is no mesh with triangles.
 */
#include "minigames/painting/SurfaceMeshCollider.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace Game {

void SurfaceMeshCollider::Reflect(Engine::TypeBuilder<SurfaceMeshCollider>&) {}

void SurfaceMeshCollider::Awake() {
    const auto* filter = GetComponent<Engine::MeshFilter>();
    const Engine::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!mesh || mesh->triangles().empty()) {
        Engine::Log::Error("SurfaceMeshCollider on '" + gameObject().path() +
                           "': the object has no MeshFilter mesh to take the collider's shape from");
        return;
    }
    std::vector<Engine::Vector2> uvs = mesh->GetUVs2D(0);
    // UVs are matched to vertices by index, so a set of another length is dropped whole; the
    // collider then gets its shape without texture coordinates.
    if (uvs.size() != mesh->vertices().size()) uvs.clear();
    auto* collider = GetComponent<Engine::MeshCollider>();
    // A MeshCollider already on the object is reused, so its shape is set in place instead of a
    // second one being added.
    if (!collider) collider = &gameObject().AddComponent<Engine::MeshCollider>();
    collider->SetMesh(mesh->vertices(), mesh->triangles(), std::move(uvs));
}

}  // namespace Game

ENGINE_COMPONENT(Game::SurfaceMeshCollider)
