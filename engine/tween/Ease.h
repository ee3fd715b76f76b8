#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// The classic easing shapes. "In" eases start slowly, "Out" eases end slowly, "InOut" do both. Back
// overshoots (by the customary 1.70158), Elastic rings around the end points, Bounce settles like a
// dropped ball. Content files name them exactly as the enumerators are spelled.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t in [0, 1] (t outside is clamped). Exactly 0 at 0 and exactly 1 at 1 for every
// ease, so a tween lands on its end value; in between, Back and Elastic leave [0, 1].
float EvaluateEase(Ease ease, float t);

// Case-sensitive: "OutQuad" is known, "outquad" is not.
std::optional<Ease> EaseFromName(std::string_view name);
// Empty for a value outside the enumeration.
std::string_view EaseName(Ease ease);

}  // namespace Engine
