#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/IInputSource.h"

namespace Engine {

// A queue of input events, each for the next frame or for a given one. The headless platform reads its
// script from one; attached to an Application it feeds a window the same way.
class ScriptedInput final : public IInputSource {
public:
    explicit ScriptedInput(bool ownsPointer = false) : m_ownsPointer(ownsPointer) {}

    // Delivered at the start of the next frame, or of frame `frame` (frames count from 1) when given;
    // events for the same frame keep the order they were queued in.
    void Enqueue(InputEvent event) { m_script.push_back({0, std::move(event)}); }
    void EnqueueAt(std::uint64_t frame, InputEvent event) { m_script.push_back({frame, std::move(event)}); }
    std::size_t pending() const { return m_script.size(); }

    void PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) override;
    bool ownsPointer() const override { return m_ownsPointer; }

private:
    struct Scripted {
        std::uint64_t frame;  // 0: whichever frame comes next
        InputEvent event;
    };

    std::vector<Scripted> m_script;
    bool m_ownsPointer;
};

}  // namespace Engine
