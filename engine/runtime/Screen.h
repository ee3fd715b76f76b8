#pragma once

#include "engine/core/Rect.h"
#include "engine/ui/ScreenSize.h"

namespace Engine {

// The screen the UI lays itself out on, in pixels, for game code that has nothing to ask it of. Read
// through the running Application's UISystem, which takes the size from the platform backend unless it
// was set here (the --screen flag does that); without a UISystem the Application's platform answers and
// the setters refuse. Engine code below the runtime never calls this: it asks its world's UISystem.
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

}  // namespace Engine
