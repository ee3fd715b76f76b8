/*
 * Maps a progress value to an eased one and translates eases to and from their names. EvaluateEase
 * settles both end points first, then picks a closed formula; the power and bounce families share
 * the small helpers above it. The functions keep no state, so the result depends on the arguments
 * alone. Both name lookups scan the same table, which keeps the two directions consistent.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace Engine {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// The sine argument runs over 10t, so one ring lasts 3 / 10 = 0.3 of the progress.
constexpr float kElasticPeriod = 2.0f * Mathf::PI / 3.0f;
// Here the argument runs over 20t, giving a ring of 4.5 / 20 = 0.225.
constexpr float kElasticInOutPeriod = 2.0f * Mathf::PI / 4.5f;

// A new ease needs an entry here, a larger array size and a case in EvaluateEase. A size larger
// than the list would add blank entries that read as Linear with an empty name.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

// Four parabolas of equal steepness, each shifted to its own low point. They touch 1 where they
// meet: at t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75, and the
// third starts from the same height.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// (1 - t)^n, the mirror image every "Out" power ease is built from.
float InversePow(float t, float n) { return std::pow(1.0f - t, n); }

float InOutPow(float t, float n) {
    return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, n) : 1.0f - std::pow(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

// The first test is written as a negation so that NaN also yields 0 instead of spreading through
// the formulas.
float EvaluateEase(Ease ease, float t) {
    // The end points are returned as constants: several formulas (Expo, Elastic) only approach them.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::PI / 2.0f);
        case Ease::OutSine: return std::sin(t * Mathf::PI / 2.0f);
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return InOutPow(t, 2.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - InversePow(t, 3.0f);
        case Ease::InOutCubic: return InOutPow(t, 3.0f);
        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1.0f - InversePow(t, 4.0f);
        case Ease::InOutQuart: return InOutPow(t, 4.0f);
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1.0f - InversePow(t, 5.0f);
        case Ease::InOutQuint: return InOutPow(t, 5.0f);
        // Near t = 0 this tends to 2^-10, about 0.001, so the curve makes a tiny step off the
        // fixed 0.
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // t is strictly between 0 and 1 here, which keeps the square root's argument from going
        // negative.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        // Dips below zero first: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, making this InBack turned around: t = 0.5 gives about 1.088.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            }
            // At t = 0.5 u is -1 and the result is (-1 + 2) / 2 = 0.5, the value the first half
            // ends on.
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            // The 10.75 offset sets the phase: towards t = 1 the sine's argument nears -0.75 *
            // 2π/3 = -π/2, so the product reaches 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::InOutElastic:
            // At t = 0.5 the argument is -1.125 * 2π/4.5 = -π/2, and both halves give 0.5.
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) /
                             2.0f
                       : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod) /
                                 2.0f +
                             1.0f;
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a bounce squeezed to half time and height: t = 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumeration, which then behaves as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [ease, easeName] : kNames) {
        if (easeName == name) return ease;
    }
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (const auto& [e, easeName] : kNames) {
        if (e == ease) return easeName;
    }
    return {};
}

}  // namespace Engine
