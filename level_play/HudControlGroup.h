#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The HUD lets every press through to the game: its canvas group blocks no raycasts. A control on it
// that must take presses itself (the settings button, the settings card) carries this next to a canvas
// group of its own that ignores the HUD's: each frame that group takes the HUD's fade, and takes
// presses only while the HUD is fully shown and interactable-looking, so a hidden or fading HUD never
// has a live button on it.
class HudControlGroup : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<HudControlGroup>& builder);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::CanvasGroup> m_group;
};

}  // namespace Game
