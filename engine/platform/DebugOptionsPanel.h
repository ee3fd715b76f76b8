#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/debug/DebugOptions.h"

namespace Engine {

// The overlay's options window: each category of DebugOptions as a section, each object with its
// properties (the cached values; read-only ones greyed out) and its operations as buttons. A change
// or a press is carried out after the window is drawn, since it may unregister entries; a setter or
// operation that throws is logged and the panel carries on.
class DebugOptionsPanel {
public:
    // Draws the window (needs a current ImGui frame) and answers its rectangle in ImGui pixels.
    Rect Draw(DebugOptions& options, Vector2 position, Vector2 size);

    // Where the control of "Category/Object/Property or operation" was last drawn, in ImGui pixels;
    // nullopt when it was not (unknown, or its section is folded away). Scripted input aims with this.
    std::optional<Rect> Control(std::string_view path) const;

private:
    struct Pending {
        DebugOptions::EntryId entry = 0;
        std::size_t index = 0;
        std::optional<DebugValue> value;  // a write; none for an operation
    };

    void DrawEntry(const DebugOptions::Entry& entry);
    void NoteControl(const DebugOptions::Entry& entry, const std::string& name);
    void Apply(DebugOptions& options);

    std::optional<Pending> m_pending;
    std::vector<std::pair<std::string, Rect>> m_controls;
};

}  // namespace Engine
