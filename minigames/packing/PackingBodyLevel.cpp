/*
 * Decides whether the body is packed by testing its handles against the packing area whenever the
 * finger lifts. Initialize subscribes to that input and may show the drag hint, and DeInitialize
 * unsubscribes. Inject has to run before Initialize, since without the input manager no
 * subscription is made. HandlePackingResult is also open to wired events, so the check can be
 * started without a finger lift.
 */
#include "minigames/packing/PackingBodyLevel.h"

#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "level_play/TutorialManager.h"
#include "level_play/IInputManager.h"
#include "level_play/ServiceRef.h"

namespace Game {

void PackingBodyLevel::Reflect(Engine::TypeBuilder<PackingBodyLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_boneTargets", &PackingBodyLevel::m_boneTargets)
        .Field("m_completeEvent", &PackingBodyLevel::m_completeEvent)
        .Field("m_packingArea", &PackingBodyLevel::m_packingArea)
        .Field("m_hintTarget", &PackingBodyLevel::m_hintTarget)
        .Method("HandlePackingResult", &PackingBodyLevel::HandlePackingResult);
}

void PackingBodyLevel::Inject(Engine::DiContainer& container) {
    PuzzleLevelInfo::Inject(container);
    m_inputManager = ServiceRef(container.TryResolve<IInputManager>());
}

void PackingBodyLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    PuzzleLevelInfo::Initialize(std::move(config));
    // The flag keeps a repeated Initialize from adding a second handler; DeInitialize clears it so
    // that the level can subscribe again.
    if (IInputManager* input = m_inputManager.Get(); input && !m_subscribed) {
        input->EventInputUp().Add(this, &PackingBodyLevel::OnInputUp);
        m_subscribed = true;
    }
    TutorialManager* tutorials = m_tutorialManager.Get();
    if (Engine::RectTransform* target = m_hintTarget.Get(); tutorials && target) {
        tutorials->ShowTutorialOver(TutorialType::DragAndDrop, *target, true);
    }
}

void PackingBodyLevel::DeInitialize() {
    PuzzleLevelInfo::DeInitialize();
    if (IInputManager* input = m_inputManager.Get(); input && m_subscribed) {
        input->EventInputUp().Remove(this, &PackingBodyLevel::OnInputUp);
    }
    m_subscribed = false;
}

void PackingBodyLevel::OnInputUp(Engine::Vector2) {
    // The hint is hidden only if this level has a hint target, so a level that showed none leaves
    // the tutorial alone. A lift hides it whether or not the body is packed.
    if (TutorialManager* tutorials = m_tutorialManager.Get(); tutorials && m_hintTarget) {
        tutorials->HideTutorial(TutorialType::DragAndDrop, true);
    }
    HandlePackingResult();
}

// Only the handle's position is tested, not its size, so a handle may stick out of the area and
// still count. Without an area nothing is inside, and a level with handles cannot be won.
bool PackingBodyLevel::IsBoneTargetInsideArea(const Engine::Transform& target) const {
    const Engine::BoxCollider* area = m_packingArea.Get();
    if (!area) return false;
    const Engine::Bounds box = area->bounds();
    const Engine::Vector3 p = target.position();
    const Engine::Vector3 lo = box.min(), hi = box.max();
    // All three axes must fit: in an area from (-1, -1, -1) to (1, 1, 1), the point (1, 0, 0)
    // passes and (0, 0, 1.2) fails.
    return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y && lo.z <= p.z && p.z <= hi.z;
}

void PackingBodyLevel::HandlePackingResult() {
    // Later finger lifts stop here, so a finished level does not run its completion event again.
    if (IsCompleted()) return;
    // The first handle outside ends the check. An empty list has nothing to fail, so such a level
    // completes at the first check.
    for (const Engine::Ref<Engine::Transform>& entry : m_boneTargets) {
        const Engine::Transform* target = entry.Get();
        // A handle gone from the scene cannot be packed; the body stays unpacked.
        if (!target || !IsBoneTargetInsideArea(*target)) return;
    }
    // The level is completed before the wired event runs, so its listeners act on a level already
    // reported as won.
    OnLevelCompleted(-1);
    if (!m_completeEvent.empty()) m_completeEvent.Invoke();
}

}  // namespace Game

ENGINE_COMPONENT(Game::PackingBodyLevel)
