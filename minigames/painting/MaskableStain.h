#pragma once

#include "minigames/painting/Stain.h"

namespace Game {

// Dirt inside an outline (a window pane): the target is the opaque part of the material's
// "_MaskTexture", or all of it with m_calculateAllPixels, counted once when the stain is created.
class MaskableStain : public Stain {
public:
    static constexpr const char* kMaskTexture = "_MaskTexture";

    static void Reflect(Engine::TypeBuilder<MaskableStain>& builder);

    float Progress() override;
    int TargetPixels() const { return m_targetPaintedPixels; }

    bool m_calculateAllPixels = false;

protected:
    void Awake() override;

private:
    void CountTarget();

    int m_targetPaintedPixels = 0;
    bool m_targetCounted = false;
};

}  // namespace Game
