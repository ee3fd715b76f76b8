/*
 * Runs the frame loop's clock, screen and input without a display. Time moves only when a frame
 * asks for its delta, events come from the script queue, and the screen is the requested picture
 * size fitted to the kept shape, if there is one.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Log.h"
#include "engine/platform/StopSignals.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(Options{}) {}

HeadlessPlatform::HeadlessPlatform(Options options) : m_options(options), m_step(0.0f) {
    // Written as a negated comparison so that NaN fails too; infinity passes it and is caught by
    // isfinite.
    if (!(options.fps > 0.0f) || !std::isfinite(options.fps)) {
        throw std::invalid_argument("HeadlessPlatform: frames per second must be a finite value > 0, got " +
                                    std::to_string(options.fps));
    }
    SetScreenSize(options.screenWidth, options.screenHeight);
    m_step = 1.0f / options.fps;
    if (options.stopOnSignals) m_signals = std::make_unique<StopSignals>();
}

// Defined here because the header only forward-declares StopSignals, and unique_ptr needs the full
// type to delete it.
HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::SetScreenSize(int width, int height) {
    // Checked before anything is stored, so a throw leaves the old size and area in place.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("HeadlessPlatform: screen size must be positive, got " + std::to_string(width) +
                                    "x" + std::to_string(height));
    }
    m_options.screenWidth = width;
    m_options.screenHeight = height;
    m_area = PlayArea::Fit(width, height, m_shape);
}

void HeadlessPlatform::KeepShape(std::optional<PlayArea::AspectRange> shape) {
    m_shape = shape;
    // Fits from the full picture size, not the current area, so dropping the shape brings the
    // whole screen back.
    m_area = PlayArea::Fit(m_options.screenWidth, m_options.screenHeight, m_shape);
}

void HeadlessPlatform::PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) {
    // The m_quit test makes the signal count, and be logged, only once.
    if (!m_quit && m_signals && m_signals->received() != 0) {
        Log::Info(std::string(StopSignals::Name(m_signals->received())) + " received: stopping after this frame");
        m_quit = true;
    }
    m_script.PollEvents(frame, out);
}

float HeadlessPlatform::NextFrameDelta() {
    // Each call moves the clock: at 60 fps, 60 calls add about one second.
    m_realtime += m_step;
    return m_step;
}

}  // namespace Engine
