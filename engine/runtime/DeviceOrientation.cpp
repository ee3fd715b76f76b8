/*
 * Answers the orientation from one process-wide override if it is set, and otherwise derives it
 * from the screen's shape on each call.
 */
#include "engine/runtime/DeviceOrientation.h"

#include "engine/runtime/Screen.h"

namespace Engine {

std::optional<DeviceOrientation>& DeviceOrientationSensor::Override() {
    static std::optional<DeviceOrientation> value;
    return value;
}

DeviceOrientation DeviceOrientationSensor::Current() {
    // Any stored value wins, even Unknown; only Reset brings back the screen's answer.
    if (Override()) return *Override();
    return Screen::orientation() == ScreenOrientation::Portrait ? DeviceOrientation::Portrait
                                                                : DeviceOrientation::LandscapeLeft;
}

void DeviceOrientationSensor::Set(DeviceOrientation orientation) { Override() = orientation; }

void DeviceOrientationSensor::Reset() { Override().reset(); }

}  // namespace Engine
