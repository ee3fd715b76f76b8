/*
 * Combines the settings of the groups above a UI element. The three Effective queries share one
 * upward walk, starting at the element itself, and each folds its own setting into a neutral start
 * value. Nothing is cached, so a changed group shows in the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
// Calls visit(group) for each group that counts for `element`, nearest first. By index rather than
// GetComponents, which allocates: the renderer asks for every canvas every frame.
template <class Visit>
void ForEachGroup(const GameObject& element, Visit visit) {
    for (const GameObject* o = &element; o; o = o->parent()) {
        bool stop = false;
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(&o->componentAt(i));
            // A group that is not live is skipped entirely, so its ignoreParentGroups does not end
            // the walk either.
            if (!group || !ComponentMessages::IsLive(*group)) continue;
            visit(*group);
            stop = stop || group->ignoreParentGroups();
        }
        // Tested only after the whole object is scanned, so further groups on the same object
        // still count whatever their order.
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }

float CanvasGroup::EffectiveAlpha(const GameObject& element) {
    // Without groups the result stays 1; two nested groups at 0.5 give 0.25.
    float alpha = 1.0f;
    ForEachGroup(element, [&](const CanvasGroup& group) { alpha *= group.alpha(); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& element) {
    bool interactable = true;
    ForEachGroup(element, [&](const CanvasGroup& group) { interactable = interactable && group.interactable(); });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& element) {
    bool blocks = true;
    ForEachGroup(element, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts(); });
    return blocks;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& b) {
    b.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::CanvasGroup)
