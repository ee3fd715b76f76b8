/*
 * Computes the scale that a Canvas on the same object applies when it fits itself to the screen.
 * Each setter clamps or checks its value, stores it and then calls Refit, which makes the canvas
 * ask back through ComputeScaleFactor. A value that throws is rejected before anything is stored,
 * so the old setting and fit stay in force.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    m_mode = mode;
    Refit();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // Written as a negated comparison so that NaN is refused too. Positive sides also keep the
    // division and log2 in ScaleWithScreenSize defined.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        throw std::invalid_argument("CanvasScaler on '" + gameObject().path() + "': reference resolution " +
                                    std::to_string(resolution.x) + "x" + std::to_string(resolution.y) +
                                    " must be greater than 0 each way");
    }
    m_referenceResolution = resolution;
    Refit();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_match = Mathf::Clamp01(match);
    Refit();
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        throw std::invalid_argument("CanvasScaler on '" + gameObject().path() + "': scale factor " +
                                    std::to_string(factor) + " must be a finite value greater than 0");
    }
    m_scaleFactor = factor;
    Refit();
}

float CanvasScaler::ScaleWithScreenSize(Vector2 screenSize, Vector2 referenceResolution, float match) {
    // A zero-sized screen (a minimised window) would give log2(0); keep the last sensible answer.
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return 1.0f;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // Blending logarithms makes this a weighted geometric mean: 2160 x 1920 against 1080 x 1920 at
    // match 0.5 has logs 1 and 0, so the factor is 2 to the power 0.5, about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(match)));
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (m_mode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    return ScaleWithScreenSize(screenSize, m_referenceResolution, m_match);
}

void CanvasScaler::Refit() {
    // Does nothing without a canvas on this object; FitToScreen itself ignores a nested one.
    if (auto* canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& b) {
    EnumType<ScaleMode>(
        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    b.Property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::SetUiScaleMode)
        .Property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::SetReferenceResolution)
        .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
        .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::CanvasScaler)
