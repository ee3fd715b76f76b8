/*
 * Switches two groups of objects in opposition, one visible while the other is hidden. No flag is
 * stored: the state is read back from the objects.
 */
#include "result_screen/widgets/ViewElement.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace Zarvo::Meta::ResultScreen {

void ViewElement::Reflect(Engine::TypeBuilder<ViewElement>& builder) {
    builder.Field("m_activeObjects", &ViewElement::m_activeObjects).Field("m_inactiveObjects", &ViewElement::m_inactiveObjects);
}

// The first active object speaks for the group; an empty list or a missing first object reads as
// inactive.
bool ViewElement::IsActive() const {
    if (m_activeObjects.empty()) return false;
    const Engine::GameObject* first = m_activeObjects.front().Get();
    return first && first->activeSelf();
}

void ViewElement::SetIsActive(bool active) {
    for (const Engine::Ref<Engine::GameObject>& object : m_activeObjects) {
        if (Engine::GameObject* o = object.Get()) o->SetActive(active);
    }
    // Runs second, so an object in both lists ends up with the inverted state.
    for (const Engine::Ref<Engine::GameObject>& object : m_inactiveObjects) {
        if (Engine::GameObject* o = object.Get()) o->SetActive(!active);
    }
}

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_COMPONENT(Zarvo::Meta::ResultScreen::ViewElement)
