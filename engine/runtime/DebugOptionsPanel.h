#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/Rect.h"
#include "engine/debug/DebugOptions.h"

namespace Engine {

class OverlayControls;

// The overlay's options window: each category of DebugOptions as a section, each object with its
// properties (the cached values; read-only ones greyed out) and its operations as buttons. A change
// or a press is carried out after the window is drawn, since it may unregister entries; a setter or
// operation that throws is logged and the panel carries on.
class DebugOptionsPanel {
public:
    // Draws the window (needs a current ImGui frame) and answers its rectangle in ImGui pixels.
    // Each property and operation is noted in `controls` as "Options/Category/Object/Name".
    Rect Draw(DebugOptions& options, Vector2 position, Vector2 size, OverlayControls& controls);

private:
    struct Pending {
        DebugOptions::EntryId entry = 0;
        std::size_t index = 0;
        std::optional<DebugValue> value;  // a write; none for an operation
    };

    void DrawEntry(const DebugOptions::Entry& entry, OverlayControls& controls);
    void Apply(DebugOptions& options);

    std::optional<Pending> m_pending;
};

}  // namespace Engine
