#pragma once

#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {

class Material;
class Mesh;
class MeshFilter;
template <class T>
class TypeBuilder;

// Draws the MeshFilter's mesh on the same object with one material per submesh (this engine's meshes
// have one, so the first material is used and the rest are kept for content that lists more).
// Drawn while enabled on an active object.
class MeshRenderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of the first material, cloned on first call (null when there is none);
    // later calls return the same copy until a shared material is set again.
    std::shared_ptr<Material> material();

    // Lower draws first inside a render queue.
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // The MeshFilter's mesh on this object, or null.
    const Mesh* mesh() const;
    // The object's first MeshFilter, or null. Kept once found (the renderer asks several times a
    // frame), and looked up again once that one is destroyed.
    MeshFilter* filter() const;
    // The mesh's bounds in its own space, and the axis-aligned box around them in world space (through
    // the transform's full matrix). Empty boxes at the object's position when there is no mesh.
    Bounds localBounds() const;
    Bounds bounds() const;

    static void Reflect(TypeBuilder<MeshRenderer>& builder);

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    bool m_ownsFirstMaterial = false;
    int m_sortingOrder = 0;
    mutable Ref<MeshFilter> m_filter;
};

}  // namespace Engine
