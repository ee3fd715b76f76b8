#pragma once

namespace Engine {

class GameObject;
class RectTransform;

// What the layout elements of an object (see ILayoutElement) ask for along one axis (0 = width,
// 1 = height). With nothing answering, sizes are 0 and flexibility 0.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never less than the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // An enabled LayoutElement with ignoreLayout set.
    static bool IgnoresLayout(const GameObject& object);
};

}  // namespace Engine
