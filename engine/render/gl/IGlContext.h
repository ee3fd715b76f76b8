#pragma once

#include "engine/assets/ImageData.h"

namespace Engine {

// A GL context the render system draws into and reads frames back from. The platform implements it
// (an offscreen framebuffer for headless runs and tests); the render floor only knows this face of it.
class IGlContext {
public:
    virtual ~IGlContext() = default;

    // Makes the context current and binds its drawing target for drawing and reading.
    virtual void MakeCurrent() = 0;
    // New target storage of that size (contents undefined until drawn). Throws std::invalid_argument
    // naming a size that is not positive.
    virtual void Resize(int width, int height) = 0;
    // The target as 8-bit RGBA, rows top to bottom (the order image files use).
    virtual ImageData ReadPixels() = 0;

protected:
    IGlContext() = default;
    IGlContext(const IGlContext&) = default;
    IGlContext& operator=(const IGlContext&) = default;
};

}  // namespace Engine
