#pragma once

#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Gives a paintable surface the collider a cleaning ray needs: on Awake it adds a MeshCollider shaped
// like the object's MeshFilter mesh, UVs included, so a hit reports where on the stain's mask it
// landed (box and sphere colliders report no texture coordinate). The collider is on the object's
// layer, which for a stain is the tools' cleaning layer.
class SurfaceMeshCollider : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SurfaceMeshCollider>& builder);

protected:
    void Awake() override;
};

}  // namespace Game
