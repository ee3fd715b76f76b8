/*
 * Chooses an offset in Awake and writes it into every vertex of the mesh. SetOffset can be called
 * again later to replace the value, and does nothing while there is no mesh filter.
 */
#include "minigames/lighting/VertexAnimationShifter.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Game {

void VertexAnimationShifter::Reflect(Engine::TypeBuilder<VertexAnimationShifter>& builder) {
    builder.Field("filter", &VertexAnimationShifter::filter)
        .Field("offset", &VertexAnimationShifter::offset)
        .Method("SetOffset", &VertexAnimationShifter::SetOffset);
}

void VertexAnimationShifter::Awake() {
    if (!filter) filter = GetComponent<Engine::MeshFilter>();
    // The random fraction is scaled and cut to a whole number: 0.4567 becomes 456.
    const int value = offset > 0 ? offset : static_cast<int>(Engine::Random::Shared().Value() * 1000.0f);
    SetOffset(value);
}

void VertexAnimationShifter::SetOffset(int value) {
    Engine::MeshFilter* meshFilter = filter.Get();
    if (!meshFilter) return;
    Engine::Mesh& mesh = meshFilter->mesh();
    std::vector<Engine::Vector4> channel = mesh.uv(kChannel);
    // A mesh authored without the channel gets one, so the offset is not silently dropped.
    if (channel.size() != mesh.vertexCount()) channel.assign(mesh.vertexCount(), Engine::Vector4(0.0f));
    for (Engine::Vector4& entry : channel) entry.z = static_cast<float>(value);
    // The edited channel is a local copy, so nothing changes on the mesh until it is written back
    // here.
    mesh.SetUVs(kChannel, std::move(channel));
}

}  // namespace Game

ENGINE_COMPONENT(Game::VertexAnimationShifter)
