#pragma once

namespace Engine {

// The size in pixels of the screen cameras draw to, as the machine reports it now. The platform backend
// is one; the Application puts it in its world's services, where a camera with no pixel size of its own
// reads it.
class IScreenMetrics {
public:
    virtual ~IScreenMetrics() = default;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

}  // namespace Engine
