#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Engine {
class BoxCollider;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Game {

class IInputManager;

// A body over a box, packed by dragging its handles (bone targets) into the packing area. Checked on
// every finger lift: when every handle lies inside the area's world box (its faces count as inside),
// the sub-level completes and m_completeEvent runs. With m_hintTarget set, the drag-and-drop hint shows
// over it from the start until the first finger lift.
class PackingBodyLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<PackingBodyLevel>& builder);

    void Inject(Engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    void HandlePackingResult();
    bool IsBoneTargetInsideArea(const Engine::Transform& target) const;

    std::vector<Engine::Ref<Engine::Transform>> m_boneTargets;
    Engine::EditorEvent m_completeEvent;
    Engine::Ref<Engine::BoxCollider> m_packingArea;
    Engine::Ref<Engine::RectTransform> m_hintTarget;

    Engine::Ref<IInputManager> m_inputManager;

private:
    void OnInputUp(Engine::Vector2 position);

    bool m_subscribed = false;
};

}  // namespace Game
