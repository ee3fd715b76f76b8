#include "meta/utils/ObjectTools.h"

#include <glm/common.hpp>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Zarvo::Meta::Core {

namespace {

bool HasZeroSize(const Engine::Bounds& bounds) { return bounds.size() == Engine::Vector3(0.0f); }

}  // namespace

Engine::Bounds ObjectTools::GetObjectBounds(const Engine::GameObject& obj) {
    Engine::Bounds total;
    for (const Engine::MeshRenderer* renderer : obj.GetComponentsInChildren<Engine::MeshRenderer>()) {
        const Engine::MeshFilter* filter = renderer->GetComponent<Engine::MeshFilter>();
        if (!filter) continue;
        // The filter's current mesh: its own copy once it has one, the shared mesh otherwise. Asking
        // for a copy here would only duplicate the mesh to read the same bounds.
        const std::shared_ptr<Engine::Mesh>& mesh = filter->sharedMesh();
        if (!mesh) continue;
        // Code may have edited the vertices without refreshing the bounds.
        mesh->RecalculateBounds();
        const Engine::Bounds bounds = renderer->bounds();
        if (HasZeroSize(bounds)) continue;
        if (HasZeroSize(total)) {
            total = bounds;
        } else {
            total.Encapsulate(bounds);
        }
    }
    return Engine::Bounds(total.center, glm::abs(total.size()));
}

}  // namespace Zarvo::Meta::Core
