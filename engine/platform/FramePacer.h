#pragma once

#include <optional>

namespace Engine {

// How far each windowed frame advances the game, and how long the loop sleeps after showing it.
// - VSync: the swap waits for the display, so the game advances by the real time between frame
//   starts, whatever the refresh rate. A swap that comes back in under half a refresh period means
//   the driver granted vsync without honouring it (a hidden window, some compositors); the pacer
//   then sleeps out the rest of the period so the loop does not spin.
// - Timer (no vsync): every frame advances by the fixed step and the loop sleeps until the frame's
//   deadline, so game time and wall time agree. After a long stall (more than four steps late) the
//   deadlines start again from now instead of racing to catch up.
class FramePacer {
public:
    enum class Mode { VSync, Timer };

    // `period`: the refresh period (VSync) or the fixed step (Timer), in seconds; must be > 0.
    FramePacer(Mode mode, double period);

    Mode mode() const { return m_mode; }
    double period() const { return m_period; }

    // At the start of a frame (`now` in seconds on a monotonic clock): the game seconds it covers.
    float FrameDelta(double now);
    // Right after the swap: the seconds to sleep before the next frame.
    double SleepAfterSwap(double now);

private:
    Mode m_mode;
    double m_period;
    std::optional<double> m_lastStart;
    std::optional<double> m_lastSwap;
    std::optional<double> m_deadline;
};

}  // namespace Engine
