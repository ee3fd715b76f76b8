/*
 * Keeps recent frame times in a ring buffer of fixed capacity, where a new sample replaces the
 * oldest once it is full. The statistics cover the filled slots alone and give 0 while there are
 * none.
 */
#include "engine/debug/FrameTimeHistory.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

FrameTimeHistory::FrameTimeHistory(std::size_t capacity) : m_samples(capacity, 0.0f) {
    if (capacity == 0) throw std::invalid_argument("a frame time history needs room for at least one frame");
}

void FrameTimeHistory::Add(float seconds) {
    // One NaN or infinity would ruin the average until it was overwritten.
    if (!std::isfinite(seconds) || seconds < 0.0f) return;
    m_samples[m_next] = seconds;
    m_next = (m_next + 1) % m_samples.size();
    m_count = std::min(m_count + 1, m_samples.size());
}

float FrameTimeHistory::Sample(std::size_t age) const {
    // Age 0 is the oldest sample. With capacity 4 after six adds, m_next is 2 and m_count 4, so
    // first is 2. Adding the size before subtracting keeps the unsigned value from wrapping.
    const std::size_t first = (m_next + m_samples.size() - m_count) % m_samples.size();
    return m_samples[(first + age) % m_samples.size()];
}

std::vector<float> FrameTimeHistory::Ordered() const {
    std::vector<float> out;
    out.reserve(m_count);
    for (std::size_t i = 0; i < m_count; ++i) out.push_back(Sample(i));
    return out;
}

float FrameTimeHistory::latest() const {
    if (m_count == 0) return 0.0f;
    return m_samples[(m_next + m_samples.size() - 1) % m_samples.size()];
}

float FrameTimeHistory::average() const {
    if (m_count == 0) return 0.0f;
    double sum = 0.0;
    for (std::size_t i = 0; i < m_count; ++i) sum += Sample(i);
    return static_cast<float>(sum / static_cast<double>(m_count));
}

float FrameTimeHistory::maximum() const {
    if (m_count == 0) return 0.0f;
    float worst = Sample(0);
    for (std::size_t i = 1; i < m_count; ++i) worst = std::max(worst, Sample(i));
    return worst;
}

float FrameTimeHistory::fps() const {
    const float mean = average();
    // Frames of 0.01 and 0.03 seconds average 0.02, giving 50.
    return mean > 0.0f ? 1.0f / mean : 0.0f;
}

}  // namespace Engine
