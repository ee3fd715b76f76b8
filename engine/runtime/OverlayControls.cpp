/*
 * Keeps a list of names with on-screen rectangles: drawing code notes each ImGui item right after
 * submitting it, and Find scans the list in the order noted.
 */
#include "engine/runtime/OverlayControls.h"

#include <imgui.h>

#include <algorithm>

namespace Engine {

void OverlayControls::NoteLastItem(std::string name) {
    // Only the part left visible inside its scrolled window can be pressed.
    const ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 clipMin = draw->GetClipRectMin();
    const ImVec2 clipMax = draw->GetClipRectMax();
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float x0 = std::max(min.x, clipMin.x), y0 = std::max(min.y, clipMin.y);
    const float x1 = std::min(max.x, clipMax.x), y1 = std::min(max.y, clipMax.y);
    // Equality counts as empty: an item from y 90 to 110 under a clip ending at 90 gives y0 = y1 =
    // 90 and is left out.
    if (x1 <= x0 || y1 <= y0) return;
    m_controls.emplace_back(std::move(name), Rect::MinMaxRect(x0, y0, x1, y1));
}

std::optional<Rect> OverlayControls::Find(std::string_view name) const {
    for (const auto& [key, rect] : m_controls) {
        if (key == name) return rect;
    }
    return std::nullopt;
}

}  // namespace Engine
