#pragma once

#include <optional>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class Transform;
class World;

// The overlay's scene window: every loaded scene with its hierarchy and active flags (a tick box per
// object), and below it the selected object's components with their reflected fields, editable.
class SceneTreePanel {
public:
    // Draws the window (needs a current ImGui frame) and answers its rectangle in ImGui pixels.
    Rect Draw(World& world, Vector2 position, Vector2 size);

    GameObject* selected() const { return m_selected.Get(); }
    void Select(GameObject* object) { m_selected = object; }

private:
    void DrawNode(GameObject& object);
    void DrawInspector(GameObject& object);
    static void DrawPose(Transform& transform);

    Ref<GameObject> m_selected;
    // Applied after the tree is drawn: OnEnable/OnDisable may reshape the hierarchy being walked.
    Ref<GameObject> m_toggle;
    bool m_toggleTo = false;
};

}  // namespace Engine
