/*
 * Keeps a renderer's material list and works out its mesh and bounds on demand. The first material
 * slot is the one the accessors serve, and m_ownsFirstMaterial records whether it holds a private
 * clone or a shared material. Mesh and bounds queries all go through filter(), so they follow the
 * current MeshFilter and transform instead of storing results.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/common.hpp>

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownsFirstMaterial = false;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
    } else {
        m_materials.front() = std::move(material);
    }
    m_ownsFirstMaterial = false;
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (m_materials.empty() || !m_materials.front()) return nullptr;
    if (!m_ownsFirstMaterial) {
        // The clone takes over slot 0, so sharedMaterial() also returns it from here on, and edits
        // no longer reach other holders of the original.
        m_materials.front() = m_materials.front()->Clone();
        m_ownsFirstMaterial = true;
    }
    return m_materials.front();
}

MeshFilter* MeshRenderer::filter() const {
    if (MeshFilter* kept = m_filter.Get()) return kept;
    // Only a hit is effectively cached: with no MeshFilter on the object, each call searches
    // again, so one added later is found.
    m_filter = GetComponent<MeshFilter>();
    return m_filter.Get();
}

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* f = filter();
    return f ? f->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    const Mesh* m = mesh();
    return m ? m->bounds() : Bounds();
}

Bounds MeshRenderer::bounds() const {
    const Matrix4x4& world = transform().localToWorldMatrix();
    const Mesh* m = mesh();
    if (!m) return Bounds(Vector3(world[3]), Vector3(0.0f));
    const Bounds local = m->bounds();
    // The box around a transformed box: centre moves with the matrix, each world half-size is the sum
    // of the absolute matrix entries times the local half-sizes.
    const Vector3 center = Vector3(world * Vector4(local.center, 1.0f));
    Vector3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Without abs, entries of opposite sign would cancel and shrink the box. A quarter turn
        // about Z takes local extents (2, 1, 0) to (0, 2, 0) + (1, 0, 0) = (1, 2, 0).
        extents += glm::abs(Vector3(world[axis])) * local.extents[axis];
    }
    Bounds result;
    result.center = center;
    result.extents = extents;
    return result;
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& builder) {
    builder.Field("m_sortingOrder", &MeshRenderer::m_sortingOrder);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::MeshRenderer)
