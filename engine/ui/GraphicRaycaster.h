#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class World;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas the graphic was found under
    int sortingOrder = 0;
    int depth = 0;  // draw position inside its canvas; larger is drawn later (on top)
};

// Finds the UI graphics under a screen point, topmost first:
//   - root canvases (enabled Canvas components with no enabled Canvas above them) by sortingOrder,
//     highest first; equal orders put the canvas later in the hierarchy on top;
//   - inside a canvas, hierarchy order: children draw over their parent, later siblings over earlier.
// Only active, enabled graphics with raycastTarget count. A CanvasGroup with blocksRaycasts false
// hides its subtree (up to a group below it that ignores parent groups). Nested canvases are drawn
// as part of their root canvas; their own sortingOrder is not used.
class GraphicRaycaster {
public:
    static std::vector<Canvas*> FindRootCanvases(const World& world);  // topmost first
    // The root canvases in hierarchy order, into `out` (cleared first), for callers that keep the
    // vector from frame to frame.
    static void CollectRootCanvases(const World& world, std::vector<Canvas*>& out);
    static std::vector<RaycastResult> RaycastAll(const World& world, Vector2 screenPoint);
};

}  // namespace Engine
