#pragma once

#include <array>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace Engine {

// Coarser meshes of the round primitives for objects that are small on screen. A polygon of n
// segments round a circle of r pixels strays at most r (1 - cos(pi / n)) from it; the level chosen is
// the fewest segments that keep that under half a pixel, and never more than the primitive's own
// mesh has. Shading follows the interpolated normals, so the outline is the only place a coarser
// mesh could show, and there it stays within the pixel the finer one would have lit. The meshes are
// built on first use and kept for the owner's life.
class PrimitiveLods {
public:
    // The segment counts below the default meshes', coarsest first.
    static constexpr std::array<int, 4> kLevels{8, 12, 16, 20};
    // How far, in pixels, a coarser outline may stray from the circle.
    static constexpr float kMaxOutlineError = 0.5f;

    // Segments round a circle of this radius in pixels: one of kLevels, or the default meshes' count.
    static int SegmentsFor(float radiusPixels);

    // The coarser mesh of a round primitive for a circle of that many pixels, or null when the
    // primitive's own mesh is needed (a large circle, or a type that is not round).
    const Mesh* For(PrimitiveType type, float radiusPixels);

private:
    static constexpr int kRoundTypes = 3;
    std::array<std::array<std::unique_ptr<Mesh>, kLevels.size()>, kRoundTypes> m_meshes;
};

}  // namespace Engine
