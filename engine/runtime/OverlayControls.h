#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Rect.h"

namespace Engine {

// Where the overlay's named controls were drawn in its last frame (ImGui pixels, top-left origin), so
// scripted input (tests, tools) can press them through the ordinary input queue.
class OverlayControls {
public:
    void Clear() { m_controls.clear(); }
    // Records the visible part of the ImGui item drawn last (nothing when it is scrolled or clipped
    // away); needs a current ImGui frame.
    void NoteLastItem(std::string name);
    // The first control of that name, or nullopt.
    std::optional<Rect> Find(std::string_view name) const;

private:
    std::vector<std::pair<std::string, Rect>> m_controls;
};

}  // namespace Engine
