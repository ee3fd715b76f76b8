/*
 * Relays press, drag and release events from the UI as three events carrying screen positions, and
 * keeps a pressed flag and the press and latest positions for code that polls instead. The pointer
 * handlers write that state before raising an event, so a listener that reads the getters sees
 * matching values. The camera reference is taken at injection and first used in Start, which
 * attaches the canvas and then announces a neutral position.
 */
#include "level_play/InputManager.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/PointerEventData.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/runtime/Screen.h"
#include "level_play/ICameraManager.h"
#include "level_play/ServiceRef.h"

namespace Game {

void InputManager::Reflect(Engine::TypeBuilder<InputManager>& builder) {
    builder.Base<BaseManager>().Field("m_canvas", &InputManager::m_canvas).Method("ResetInput", &InputManager::ResetInput);
}

void InputManager::Inject(Engine::DiContainer& container) {
    // A missing camera manager leaves the reference empty here; Start reports it.
    m_cameraManager = ServiceRef(container.TryResolve<ICameraManager>());
}

void InputManager::Initialize(Engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<InputManager, IInputManager>().FromInstance(*this);
}

void InputManager::Start() {
    ICameraManager* cameras = m_cameraManager.Get();
    if (!cameras) {
        Engine::Log::Error("InputManager '" + gameObject().name() +
                           "': no ICameraManager was bound when it was injected; list the camera manager before it");
    }
    if (Engine::Canvas* canvas = m_canvas.Get(); canvas && cameras) canvas->SetWorldCamera(cameras->Camera());
    ResetInput();
}

// Sends listeners to the middle of the view without raising the release event. With no camera it
// takes half the screen size: 1080 x 1920 gives (540, 960).
void InputManager::ResetInput() {
    m_isInputHandle = false;
    Engine::Camera* camera = m_cameraManager ? m_cameraManager->Camera() : nullptr;
    const Engine::Vector2 centre =
        camera ? Engine::Vector2(camera->ViewportToScreenPoint(Engine::Vector3(0.5f, 0.5f, 0.0f)))
               : Engine::Vector2(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())) *
                     0.5f;
    m_eventInput.Invoke(centre);
}

void InputManager::OnPointerDown(const Engine::PointerEventData& eventData) {
    m_isInputHandle = true;
    m_inputPosition = eventData.position;
    m_clickInputPosition = eventData.position;
    // Press before position, so whoever follows both events hears of the press first.
    m_eventInputDown.Invoke(eventData.position);
    m_eventInput.Invoke(eventData.position);
}

void InputManager::OnDrag(const Engine::PointerEventData& eventData) {
    m_inputPosition = eventData.position;
    m_eventInput.Invoke(eventData.position);
}

void InputManager::OnPointerUp(const Engine::PointerEventData& eventData) {
    m_isInputHandle = false;
    m_inputPosition = eventData.position;
    m_eventInputUp.Invoke(eventData.position);
}

}  // namespace Game

ENGINE_COMPONENT(Game::InputManager)
