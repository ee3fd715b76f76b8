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

// The screen the UI lays itself out on, in pixels. Read through the running UISystem, which takes
// the size from the platform backend unless it was set here (the --screen flag does that); without
// a UISystem the platform of the running Application answers and the setters refuse.
class Screen {
public:
    static int width();
    static int height();
    // Portrait when the screen is at least as tall as it is wide.
    static ScreenOrientation orientation();
    // The part of the screen free of notches and rounded corners (bottom-left origin); the whole
    // screen unless set. A set area is clipped to the screen as it is when read.
    static Rect safeArea();

    // Throws std::invalid_argument for a size that is not positive.
    static void SetSize(int width, int height);
    // Back to the platform's size.
    static void ResetSize();
    // Throws std::invalid_argument for a negative origin or a size that is not positive.
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();
};

// "1080x1920" (either case of x): two positive whole numbers of pixels. On failure, nullopt and,
// when `error` is given, a sentence naming the text and what was expected.
std::optional<ScreenSize> ParseScreenSize(std::string_view text, std::string* error = nullptr);
// "x,y,width,height" in pixels, e.g. "0,80,1080,1760": origin not negative, size positive.
std::optional<Rect> ParseSafeArea(std::string_view text, std::string* error = nullptr);

}  // namespace Engine
