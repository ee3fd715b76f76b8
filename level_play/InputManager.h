#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/EventHandlers.h"
#include "level_play/BaseManager.h"
#include "level_play/IInputManager.h"

namespace Engine {
class Canvas;
}

namespace Game {

class ICameraManager;

// Sits on a full-screen element under a canvas of the game scene and turns the UI event system's
// pointer events into the game's one-finger events. Being a UI receiver, it only hears presses that no
// UI element above it took, so panel buttons keep working over the play area. Events are not filtered
// by pointer: with two fingers both are passed on, and IsInputHandle follows the last press or release.
class InputManager : public BaseManager,
                     public IInputManager,
                     public Engine::IInjectable,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IDragHandler {
public:
    static void Reflect(Engine::TypeBuilder<InputManager>& builder);

    void Inject(Engine::DiContainer& container) override;
    void Initialize(Engine::DiContainer& container) override;

    Engine::Event<Engine::Vector2>& EventInputDown() override { return m_eventInputDown; }
    Engine::Event<Engine::Vector2>& EventInput() override { return m_eventInput; }
    Engine::Event<Engine::Vector2>& EventInputUp() override { return m_eventInputUp; }
    bool IsInputHandle() const override { return m_isInputHandle; }
    Engine::Vector2 InputPosition() const override { return m_inputPosition; }
    Engine::Vector2 ClickInputPosition() const override { return m_clickInputPosition; }
    void ResetInput() override;

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;

    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<ICameraManager> m_cameraManager;

protected:
    // Binds the canvas to the game camera, then starts from a clean, released state.
    void Start() override;

private:
    Engine::Event<Engine::Vector2> m_eventInputDown;
    Engine::Event<Engine::Vector2> m_eventInput;
    Engine::Event<Engine::Vector2> m_eventInputUp;
    Engine::Vector2 m_inputPosition{0.0f};
    Engine::Vector2 m_clickInputPosition{0.0f};
    bool m_isInputHandle = false;
};

}  // namespace Game
