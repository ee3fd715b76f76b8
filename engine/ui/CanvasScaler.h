#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Picks the scale factor of the root canvas on the same object.
//   ConstantPixelSize    scaleFactor as set (1 by default).
//   ScaleWithScreenSize  fits the reference resolution to the screen, blending between matching its
//                        width (match 0) and its height (match 1) in log space:
//                        factor = 2 ^ lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match),
//                        so a screen twice as wide and half as tall at match 0.5 keeps factor 1.
class CanvasScaler : public Component {
public:
    static void Reflect(TypeBuilder<CanvasScaler>& b);
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    static constexpr Vector2 kDefaultReferenceResolution{1080.0f, 1920.0f};

    ScaleMode uiScaleMode() const { return m_mode; }
    void SetUiScaleMode(ScaleMode mode);
    Vector2 referenceResolution() const { return m_referenceResolution; }
    // Both sides must be greater than 0 (std::invalid_argument otherwise).
    void SetReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);  // clamped to 0..1
    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor);  // ConstantPixelSize; must be greater than 0

    float ComputeScaleFactor(Vector2 screenSize) const;
    static float ScaleWithScreenSize(Vector2 screenSize, Vector2 referenceResolution, float match);

protected:
    void OnEnable() override { Refit(); }
    void OnDisable() override { Refit(); }

private:
    void Refit();

    ScaleMode m_mode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution = kDefaultReferenceResolution;
    float m_match = 0.0f;
    float m_scaleFactor = 1.0f;
};

}  // namespace Engine
