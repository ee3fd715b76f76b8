#pragma once

#include "minigames/painting/Stain.h"

namespace Game {

// Dirt inside an outline (a window pane): the target is the opaque part of the material's
// "_MaskTexture", or all of it with m_calculateAllPixels, counted once when the stain is created.
class MaskableStain : public Stain {
public:
    static constexpr const char* kMaskTexture = "_MaskTexture";

    static void Reflect(Engine::TypeBuilder<MaskableStain>& builder);

    float Progress() const override;
    int TargetPixels() const { return m_targetPaintedPixels; }

    bool m_calculateAllPixels = false;

protected:
    void Awake() override;

private:
    // Const: the count is a cache of the material, taken on the first reading when Awake was too early.
    void CountTarget() const;

    mutable int m_targetPaintedPixels = 0;
    mutable bool m_targetCounted = false;
};

}  // namespace Game
