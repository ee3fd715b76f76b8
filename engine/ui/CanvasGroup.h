#pragma once

#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class GameObject;

// Settings shared by a whole subtree of UI. The effective value for an element combines every
// enabled group on it and its ancestors (alpha multiplies; interactable and blocksRaycasts must all
// be true), up to and including the nearest group with ignoreParentGroups set.
class CanvasGroup : public Component {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& b);
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    static float EffectiveAlpha(const GameObject& element);
    static bool EffectiveInteractable(const GameObject& element);
    static bool EffectiveBlocksRaycasts(const GameObject& element);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace Engine
