/*
 * Copies the parent's effective alpha to the object's own canvas group each late frame, and lets
 * that group take presses only near full alpha.
 */
#include "level_play/HudControlGroup.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {

void HudControlGroup::Reflect(Engine::TypeBuilder<HudControlGroup>&) {}

void HudControlGroup::Awake() {
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<Engine::CanvasGroup>();
    group->SetIgnoreParentGroups(true);
    m_group = group;
    // Sets the alpha and press state at once instead of waiting for the first late frame.
    LateUpdate();
}

void HudControlGroup::LateUpdate() {
    Engine::CanvasGroup* group = m_group.Get();
    if (!group) return;
    const Engine::GameObject* parent = gameObject().parent();
    const float alpha = parent ? Engine::CanvasGroup::EffectiveAlpha(*parent) : 1.0f;
    group->SetAlpha(alpha);
    // Just under 1, so a tiny rounding error in the alpha does not block presses.
    const bool live = alpha >= 0.99f;
    group->SetInteractable(live);
    group->SetBlocksRaycasts(live);
}

}  // namespace Game

ENGINE_COMPONENT(Game::HudControlGroup)
