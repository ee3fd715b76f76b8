#pragma once

#include "minigames/painting/Stain.h"

namespace Game {

// A surface to paint: the target is every pixel of the material's main texture, counted once when the
// stain is created.
class PaintingStain : public Stain {
public:
    static void Reflect(Engine::TypeBuilder<PaintingStain>& builder);

    float Progress() const override;
    int TargetPixels() const { return m_targetPaintedPixels; }

protected:
    void Awake() override;

private:
    // Const: the count is a cache of the material, taken on the first reading when Awake was too early.
    void CountTarget() const;

    mutable int m_targetPaintedPixels = 0;
    mutable bool m_targetCounted = false;
};

}  // namespace Game
