/*
 * Polls the screen size and device orientation in a routine begun at Start and raises a static
 * event when either differs from the last stored value. The stored values, events and running flag
 * are static, so subscribers need no instance.
 */
#include "meta/ui/DeviceChange.h"

#include <cmath>

#include "engine/reflect/TypeBuilder.h"
#include "engine/runtime/Screen.h"

namespace Zarvo::Meta::Core {

Engine::Vector2 DeviceChange::resolution{0.0f, 0.0f};
Engine::DeviceOrientation DeviceChange::orientation = Engine::DeviceOrientation::Unknown;
bool DeviceChange::isAlive = true;
Engine::Event<Engine::Vector2> DeviceChange::OnResolutionChange;
Engine::Event<Engine::DeviceOrientation> DeviceChange::OnOrientationChange;

void DeviceChange::Reflect(Engine::TypeBuilder<DeviceChange>& /*builder*/) {}

void DeviceChange::ResetSharedState() {
    resolution = Engine::Vector2(0.0f, 0.0f);
    orientation = Engine::DeviceOrientation::Unknown;
    isAlive = true;
    // Assigning a fresh event drops the handlers subscribed to the old one.
    OnResolutionChange = {};
    OnOrientationChange = {};
}

void DeviceChange::Start() { StartRoutine(CheckForChange()); }

void DeviceChange::OnDestroy() { isAlive = false; }

Engine::Routine DeviceChange::CheckForChange() {
    // Both baselines are read before the loop with no wait between, so starting up doesn't itself
    // count as a change.
    resolution = Engine::Vector2(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    orientation = Engine::DeviceOrientationSensor::Current();
    while (isAlive) {
        const int width = Engine::Screen::width();
        const int height = Engine::Screen::height();
        if (width != static_cast<int>(std::ceil(resolution.x)) || height != static_cast<int>(std::ceil(resolution.y))) {
            // Stored before the event, so a handler reading the static sees the new size;
            // 1920x1080 turning to 1080x1920 raises one event, not two.
            resolution = Engine::Vector2(static_cast<float>(width), static_cast<float>(height));
            OnResolutionChange.Invoke(resolution);
        }
        const Engine::DeviceOrientation current = Engine::DeviceOrientationSensor::Current();
        const bool flatOrUnknown = current == Engine::DeviceOrientation::Unknown ||
                                   current == Engine::DeviceOrientation::FaceUp ||
                                   current == Engine::DeviceOrientation::FaceDown;
        // Flat or unknown readings keep the last orientation: portrait, face up, portrait raises
        // nothing. If the baseline was flat, the first definite reading does raise the event.
        if (!flatOrUnknown && current != orientation) {
            orientation = current;
            OnOrientationChange.Invoke(orientation);
        }
        // Real time, so a paused game (time scale 0) still follows the device.
        co_await Engine::WaitSecondsRealtime{CheckDelay};
    }
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::DeviceChange)
