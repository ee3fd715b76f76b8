#include "engine/render/MeshFilter.h"

#include <map>
#include <mutex>

#include "engine/reflect/TypeBuilder.h"

namespace Engine {

namespace {

// Every filter naming a primitive shares that primitive's one mesh while any of them holds it: one
// upload instead of one per object, and objects of one primitive and material can be drawn together.
// Held weakly, so the meshes go once no filter uses them.
std::shared_ptr<Mesh> SharedPrimitive(PrimitiveType type) {
    static std::mutex mutex;
    static std::map<PrimitiveType, std::weak_ptr<Mesh>> meshes;
    const std::lock_guard lock(mutex);
    std::weak_ptr<Mesh>& slot = meshes[type];
    std::shared_ptr<Mesh> mesh = slot.lock();
    if (!mesh) {
        mesh = std::make_shared<Mesh>(Primitives::Create(type));
        slot = mesh;
    }
    return mesh;
}

}  // namespace

const std::shared_ptr<Mesh>& MeshFilter::sharedMesh() const {
    if (!m_mesh && m_primitive != PrimitiveType::None) {
        m_mesh = SharedPrimitive(m_primitive);
        m_meshIsPrimitive = true;
    }
    return m_mesh;
}

bool MeshFilter::drawsPrimitive() const { return m_primitive != PrimitiveType::None && sharedMesh() && m_meshIsPrimitive; }

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    m_ownsMesh = false;
    m_meshIsPrimitive = false;
}

Mesh& MeshFilter::mesh() {
    if (!m_ownsMesh) {
        const auto& shared = sharedMesh();
        m_mesh = shared ? std::make_shared<Mesh>(*shared) : std::make_shared<Mesh>();
        m_ownsMesh = true;
        m_meshIsPrimitive = false;
    }
    return *m_mesh;
}

void MeshFilter::SetMesh(Mesh mesh) {
    m_mesh = std::make_shared<Mesh>(std::move(mesh));
    m_ownsMesh = true;
    m_meshIsPrimitive = false;
}

void MeshFilter::SetPrimitive(PrimitiveType type) {
    m_primitive = type;
    m_mesh.reset();
    m_ownsMesh = false;
    m_meshIsPrimitive = false;
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& builder) {
    EnumType<PrimitiveType>({{"None", PrimitiveType::None},
                             {"Cube", PrimitiveType::Cube},
                             {"Sphere", PrimitiveType::Sphere},
                             {"Cylinder", PrimitiveType::Cylinder},
                             {"Capsule", PrimitiveType::Capsule},
                             {"Plane", PrimitiveType::Plane},
                             {"Quad", PrimitiveType::Quad},
                             {"RoundedBox", PrimitiveType::RoundedBox}});
    builder.Field("m_primitive", &MeshFilter::m_primitive);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::MeshFilter)
