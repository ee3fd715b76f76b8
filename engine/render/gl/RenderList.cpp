/*
 * Walks the world's scenes depth first to collect cameras, mesh renderers and particle systems,
 * and puts draw items into drawing order. Objects are visited parent before children, and that
 * scene order is what the stable sorts fall back on for ties. For grouped drawing,
 * RankMaterialsAndMeshes has to run before the in-place Sort, which reads the ranks it writes.
 */
#include "engine/render/gl/RenderList.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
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

// Goes through the components in place rather than through GetComponents, which would build a
// vector per object per frame.
template <class T, class F>
void Walk(GameObject& object, F&& visit) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.activeInHierarchy()) return;
    for (std::size_t c = 0; c < object.componentCount(); ++c) {
        T* component = dynamic_cast<T*>(&object.componentAt(c));
        // The cast also matches classes derived from T.
        if (component && component->enabled() && ComponentMessages::IsLive(*component)) visit(component);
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
    Cameras(world, cameras);
    return cameras;
}

void RenderList::Cameras(World& world, std::vector<Camera*>& out) {
    out.clear();
    WalkWorld<Camera>(world, [&](Camera* c) { out.push_back(c); });
    // Has to be stable to keep scene order among equals: depths 1, 0, 1 for A, B, C give B, A, C.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
}

std::vector<MeshRenderer*> RenderList::Renderers(World& world) {
    std::vector<MeshRenderer*> renderers;
    Renderers(world, renderers);
    return renderers;
}

void RenderList::Renderers(World& world, std::vector<MeshRenderer*>& out) {
    out.clear();
    WalkWorld<MeshRenderer>(world, [&](MeshRenderer* r) {
        const Mesh* mesh = r->mesh();
        const auto& materials = r->sharedMaterials();
        // The first material slot decides alone: if it is empty the renderer is left out, whatever
        // later slots hold.
        const Material* material = materials.empty() ? nullptr : materials.front().get();
        if (mesh && mesh->triangleCount() > 0 && material && material->shader()) out.push_back(r);
    });
}

void RenderList::ParticleSystems(World& world, std::vector<ParticleSystem*>& out) {
    out.clear();
    WalkWorld<ParticleSystem>(world, [&](ParticleSystem* p) { out.push_back(p); });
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
    // Program and both ranks are still zero here, so opaque items fall through to plain front to
    // back.
    Sort(items);
    return items;
}

// Reads through each item's material and renderer unchecked, so both must be set.
void RenderList::Sort(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const int qa = a.material->renderQueue(), qb = b.material->renderQueue();
        if (qa != qb) return qa < qb;
        const int oa = a.renderer->sortingOrder(), ob = b.renderer->sortingOrder();
        if (oa != ob) return oa < ob;
        // With distances 2 and 9, a transparent queue draws 9 first, while an opaque one with
        // equal grouping keys draws 2 first.
        if (qa >= RenderQueue::Transparent) return a.distance > b.distance;
        if (a.program != b.program) return a.program < b.program;
        if (a.materialRank != b.materialRank) return a.materialRank < b.materialRank;
        if (a.meshRank != b.meshRank) return a.meshRank < b.meshRank;
        return a.distance < b.distance;
    });
}

void RenderList::RankMaterialsAndMeshes(std::vector<DrawItem>& items,
                                        std::vector<std::pair<const void*, std::uint32_t>>& scratch) {
    // Run once per key; both runs read the same item order, since only the rank fields change.
    const auto rank = [&](auto key, auto assign) {
        scratch.clear();
        for (std::uint32_t i = 0; i < items.size(); ++i) scratch.emplace_back(key(items[i]), i);
        std::sort(scratch.begin(), scratch.end(), [](const auto& a, const auto& b) {
            // std::less gives unrelated pointers a total order, which the built-in < does not
            // promise.
            if (a.first != b.first) return std::less<const void*>()(a.first, b.first);
            return a.second < b.second;
        });
        // Sorted by address, then index: the first of each address is its earliest item.
        std::uint32_t first = 0;
        // For materials B, A, B, A with A at the lower address, scratch holds A1, A3, B0, B2. A
        // gets rank 1 and B rank 0, so B sorts first as it did in the list. Ranks are item indices
        // and may have gaps.
        for (std::size_t i = 0; i < scratch.size(); ++i) {
            if (i == 0 || scratch[i].first != scratch[i - 1].first) first = scratch[i].second;
            assign(items[scratch[i].second], first);
        }
    };
    rank([](const DrawItem& d) -> const void* { return d.material; },
         [](DrawItem& d, std::uint32_t r) { d.materialRank = r; });
    rank([](const DrawItem& d) -> const void* { return d.mesh; }, [](DrawItem& d, std::uint32_t r) { d.meshRank = r; });
}

}  // namespace Engine
