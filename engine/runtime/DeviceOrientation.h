#pragma once

#include <cstdint>
#include <optional>

namespace Engine {

// How the device is held, as a phone reports it.
enum class DeviceOrientation : std::int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// The device's orientation sensor. Desktop and headless backends have none, so unless set (by a test,
// or a backend that has a sensor) it follows the screen: Portrait when the screen is at least as tall as
// wide, LandscapeLeft otherwise.
class DeviceOrientationSensor {
public:
    static DeviceOrientation Current();
    static void Set(DeviceOrientation orientation);
    static void Reset();

private:
    static std::optional<DeviceOrientation>& Override();
};

}  // namespace Engine
