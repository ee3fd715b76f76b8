#pragma once

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "level_play/TutorialType.h"

namespace Engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class TutorialManager;

// Puts one kind of tutorial hint over a UI element for a sub-level's wired events (the hint layer is an
// overlay, so a marker kept over a thing in the scene is what it points at), and takes it away. Without
// a tutorial manager in the scene it does nothing.
class HintPointer : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<HintPointer>& builder);

    void Inject(Engine::DiContainer& container) override;

    // Fades the hint in over `target`, or moves it there when shown; a target no longer active (a thing
    // already dealt with) gets no hint.
    void ShowOver(Engine::RectTransform* target);
    void Hide();

    TutorialType m_tutorialType = TutorialType::Tap;
    Engine::Ref<TutorialManager> m_tutorialManager;
};

}  // namespace Game
