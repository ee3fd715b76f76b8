#pragma once

#include <optional>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class OverlayControls;
class Transform;
class World;

// The overlay's scene window: every loaded scene with its hierarchy and active flags (a tick box per
// object), and below it the selected object's components with their reflected fields, editable.
class SceneTreePanel {
public:
    // Draws the window (needs a current ImGui frame) and answers its rectangle in ImGui pixels. Notes
    // in `controls` each object's row as "Scene/<path>" and its tick box as "Scene/<path>#active", and
    // each inspected component's header as "Inspector/<Component>" and its fields as
    // "Inspector/<Component>/<field>".
    Rect Draw(World& world, Vector2 position, Vector2 size, OverlayControls& controls);

    GameObject* selected() const { return m_selected.Get(); }
    void Select(GameObject* object) { m_selected = object; }

private:
    void DrawNode(GameObject& object, OverlayControls& controls);
    void DrawInspector(GameObject& object, OverlayControls& controls);
    static void DrawPose(Transform& transform);

    Ref<GameObject> m_selected;
    // Applied after the tree is drawn: OnEnable/OnDisable may reshape the hierarchy being walked.
    Ref<GameObject> m_toggle;
    bool m_toggleTo = false;
};

}  // namespace Engine
