#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Rect.h"

namespace Engine {

enum class ScreenOrientation { Portrait, Landscape };

struct ScreenSize {
    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

// "1080x1920" (either case of x): two positive whole numbers of pixels. On failure, nullopt and,
// when `error` is given, a sentence naming the text and what was expected.
std::optional<ScreenSize> ParseScreenSize(std::string_view text, std::string* error = nullptr);
// "x,y,width,height" in pixels, e.g. "0,80,1080,1760": origin not negative, size positive.
std::optional<Rect> ParseSafeArea(std::string_view text, std::string* error = nullptr);

}  // namespace Engine
