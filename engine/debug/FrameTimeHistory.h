#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// The lengths of the last frames, oldest first, for the overlay's frame time graph and FPS readout.
class FrameTimeHistory {
public:
    explicit FrameTimeHistory(std::size_t capacity = 120);

    // Seconds; negative or non-finite lengths (a clock reset) are ignored.
    void Add(float seconds);

    std::size_t size() const { return m_count; }
    std::size_t capacity() const { return m_samples.size(); }
    // Oldest first.
    std::vector<float> Ordered() const;
    float latest() const;
    float average() const;
    float maximum() const;
    // Frames per second over the kept frames; 0 before any.
    float fps() const;

private:
    // The kept frame `age` places after the oldest, so readers need not copy the ring.
    float Sample(std::size_t age) const;

    std::vector<float> m_samples;
    std::size_t m_next = 0;
    std::size_t m_count = 0;
};

}  // namespace Engine
