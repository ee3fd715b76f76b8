#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class MeshFilter;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Puts identical vertex-animated objects out of step: writes an offset into the z of texture channel 3
// of the object's own copy of its mesh, which the vertex-animation shader adds to its time. An offset of
// 0 or less picks a random one (0 to 1000) when the component is created.
class VertexAnimationShifter : public Engine::Component {
public:
    static constexpr int kChannel = 3;

    static void Reflect(Engine::TypeBuilder<VertexAnimationShifter>& builder);

    void SetOffset(int value);

    Engine::Ref<Engine::MeshFilter> filter;
    int offset = 0;

protected:
    void Awake() override;
};

}  // namespace Game
