/*
 * Picks a segment count from a circle's size in pixels and hands out a mesh of that count, built
 * on the first request and then cached by shape and level. A null result sends the caller to the
 * primitive's own mesh.
 */
#include "engine/render/PrimitiveLods.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

int PrimitiveLods::SegmentsFor(float radiusPixels) {
    // A triangle already stays within the error round so small a circle.
    if (!(radiusPixels > kMaxOutlineError)) return kLevels.front();
    // Radius 10 gives pi / acos(0.95), about 9.9, so level 12; radius 100 needs about 31, more
    // than any level.
    const float needed = Mathf::PI / std::acos(1.0f - kMaxOutlineError / radiusPixels);
    for (const int level : kLevels) {
        if (static_cast<float>(level) >= needed) return level;
    }
    return Primitives::kRoundSegments;
}

const Mesh* PrimitiveLods::For(PrimitiveType type, float radiusPixels) {
    int slot = 0;
    switch (type) {
        case PrimitiveType::Sphere: slot = 0; break;
        case PrimitiveType::Cylinder: slot = 1; break;
        case PrimitiveType::Capsule: slot = 2; break;
        default: return nullptr;
    }
    const int segments = SegmentsFor(radiusPixels);
    for (std::size_t level = 0; level < kLevels.size(); ++level) {
        if (kLevels[level] != segments) continue;
        std::unique_ptr<Mesh>& mesh = m_meshes[static_cast<std::size_t>(slot)][level];
        if (!mesh) mesh = std::make_unique<Mesh>(Primitives::Create(type, segments));
        return mesh.get();
    }
    return nullptr;
}

}  // namespace Engine
