#include "engine/render/gl/RenderList.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

template <class T, class F>
void Walk(GameObject& object, F&& visit) {
    if (!object.activeInHierarchy()) return;
    for (T* component : object.GetComponents<T>()) {
        if (component->enabled() && ComponentMessages::IsLive(*component)) visit(component);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Walk<T>(object.child(i), visit);
}

template <class T, class F>
void WalkWorld(World& world, F&& visit) {
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        Scene& scene = world.sceneAt(s);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) Walk<T>(scene.root(r), visit);
    }
}

}  // namespace

std::vector<Camera*> RenderList::Cameras(World& world) {
    std::vector<Camera*> cameras;
    WalkWorld<Camera>(world, [&](Camera* c) { cameras.push_back(c); });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

std::vector<MeshRenderer*> RenderList::Renderers(World& world) {
    std::vector<MeshRenderer*> renderers;
    WalkWorld<MeshRenderer>(world, [&](MeshRenderer* r) {
        const Mesh* mesh = r->mesh();
        const auto material = r->sharedMaterial();
        if (mesh && mesh->triangleCount() > 0 && material && material->shader()) renderers.push_back(r);
    });
    return renderers;
}

std::vector<ParticleSystem*> RenderList::ParticleSystems(World& world) {
    std::vector<ParticleSystem*> systems;
    WalkWorld<ParticleSystem>(world, [&](ParticleSystem* p) { systems.push_back(p); });
    return systems;
}

std::vector<DrawItem> RenderList::Sort(const std::vector<MeshRenderer*>& renderers, const Vector3& cameraPosition) {
    std::vector<DrawItem> items;
    items.reserve(renderers.size());
    for (MeshRenderer* r : renderers) {
        DrawItem item;
        item.renderer = r;
        item.mesh = r->mesh();
        item.material = r->sharedMaterial().get();
        item.distance = glm::length(r->bounds().center - cameraPosition);
        items.push_back(item);
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const int qa = a.material->renderQueue(), qb = b.material->renderQueue();
        if (qa != qb) return qa < qb;
        const int oa = a.renderer->sortingOrder(), ob = b.renderer->sortingOrder();
        if (oa != ob) return oa < ob;
        if (qa >= RenderQueue::Transparent) return a.distance > b.distance;
        return a.distance < b.distance;
    });
    return items;
}

}  // namespace Engine
