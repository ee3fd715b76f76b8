#pragma once

#include "minigames/painting/Stain.h"

namespace Game {

// A surface to paint: the target is every pixel of the material's main texture, counted once when the
// stain is created.
class PaintingStain : public Stain {
public:
    static void Reflect(Engine::TypeBuilder<PaintingStain>& builder);

    float Progress() override;
    int TargetPixels() const { return m_targetPaintedPixels; }

protected:
    void Awake() override;

private:
    void CountTarget();

    int m_targetPaintedPixels = 0;
    bool m_targetCounted = false;
};

}  // namespace Game
