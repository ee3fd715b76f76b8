#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

// The mesh a MeshRenderer on the same object draws. Content names a primitive ("m_primitive":
// "Cube"); code sets a mesh. sharedMesh() may be shared with other filters (a primitive's mesh is
// shared by every filter naming that primitive); mesh() gives this filter its own copy the first time
// it is called, so editing it changes this object only.
class MeshFilter : public Component {
public:
    // The mesh, built from the authored primitive on first use when none was set.
    const std::shared_ptr<Mesh>& sharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    Mesh& mesh();
    void SetMesh(Mesh mesh);

    PrimitiveType primitive() const { return m_primitive; }
    void SetPrimitive(PrimitiveType type);
    // True while the mesh drawn is the authored primitive's shared one, untouched: a renderer may
    // then draw any other tessellation of that primitive in its place.
    bool drawsPrimitive() const;

    static void Reflect(TypeBuilder<MeshFilter>& builder);

private:
    PrimitiveType m_primitive = PrimitiveType::None;
    mutable std::shared_ptr<Mesh> m_mesh;
    bool m_ownsMesh = false;
    mutable bool m_meshIsPrimitive = false;
};

}  // namespace Engine
