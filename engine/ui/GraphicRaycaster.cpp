#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

// By index rather than GetComponents: the renderer walks every object of the scene each frame and
// should not allocate doing it.
Canvas* LiveCanvas(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* canvas = dynamic_cast<Canvas*>(&object.componentAt(i)); canvas && ComponentMessages::IsLive(*canvas)) {
            return canvas;
        }
    }
    return nullptr;
}

void CollectRoots(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeInHierarchy()) return;
    if (Canvas* canvas = LiveCanvas(object)) {
        out.push_back(canvas);
        return;  // whatever canvases are below belong to this one
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) CollectRoots(object.child(i), out);
}

// Hierarchy order is draw order, so hits are collected bottom first.
void CollectHits(GameObject& object, Canvas& canvas, Vector2 point, bool blocks, int& depth,
                 std::vector<RaycastResult>& hits) {
    if (!object.activeInHierarchy()) return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!ComponentMessages::IsLive(*group)) continue;
        blocks = group->ignoreParentGroups() ? group->blocksRaycasts() : blocks && group->blocksRaycasts();
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!ComponentMessages::IsLive(*graphic)) continue;
        const int at = depth++;
        if (blocks && graphic->raycastTarget() && graphic->Raycast(point)) {
            hits.push_back({&object, graphic, &canvas, canvas.sortingOrder(), at});
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        CollectHits(object.child(i), canvas, point, blocks, depth, hits);
    }
}

}  // namespace

void GraphicRaycaster::CollectRootCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        const Scene& scene = world.sceneAt(s);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) CollectRoots(scene.root(r), out);
    }
}

std::vector<Canvas*> GraphicRaycaster::FindRootCanvases(const World& world) {
    std::vector<Canvas*> roots;
    CollectRootCanvases(world, roots);
    // Later in the hierarchy is on top among equal orders: reverse, then a stable sort keeps that.
    std::reverse(roots.begin(), roots.end());
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });
    return roots;
}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(const World& world, Vector2 screenPoint) {
    std::vector<RaycastResult> all;
    for (Canvas* canvas : FindRootCanvases(world)) {
        std::vector<RaycastResult> hits;
        int depth = 0;
        // Groups above the canvas still count for it.
        GameObject& root = canvas->gameObject();
        const bool blocks = root.parent() ? CanvasGroup::EffectiveBlocksRaycasts(*root.parent()) : true;
        CollectHits(root, *canvas, screenPoint, blocks, depth, hits);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

}  // namespace Engine
