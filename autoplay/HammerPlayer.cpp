/*
 * Knocks nails in by holding the finger down over one at a time. Play has two states, told apart
 * by whether the pointer is pressed: while holding it only times the hold and decides when to
 * lift, and otherwise it picks the first loose nail it can see and presses at its foot. m_nail and
 * m_heldFor carry the hold from one frame to the next.
 */
#include "autoplay/HammerPlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/MainCamera.h"
#include "engine/core/Bounds.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "minigames/click_collect_install/FixBoardLevel.h"
#include "minigames/interactables/Nail.h"

namespace Game {

namespace {

// Where the nail goes into the board: the bottom of what is drawn of it, under its middle.
std::optional<Engine::Vector3> FootOf(const Nail& nail) {
    // Left empty until the first renderer, so the box is not stretched to take in the world
    // origin.
    std::optional<Engine::Bounds> drawn;
    for (const Engine::MeshRenderer* renderer : nail.gameObject().GetComponentsInChildren<Engine::MeshRenderer>()) {
        const Engine::Bounds b = renderer->bounds();
        if (drawn) {
            drawn->Encapsulate(b);
        } else {
            drawn = b;
        }
    }
    if (!drawn) return std::nullopt;
    return Engine::Vector3(drawn->center.x, drawn->min().y, drawn->center.z);
}

}  // namespace

HammerPlayer::HammerPlayer(FixBoardLevel& level) : m_level(&level) {}

void HammerPlayer::Play(AutoplayContext& context) {
    FixBoardLevel* level = m_level.Get();
    if (!level || !context.pointer.idle() || !m_view.Ready(context)) return;
    if (context.pointer.pressed()) {
        m_heldFor += context.deltaTime;
        const Nail* nail = m_nail.Get();
        // Any of these ends the hold. A nail that timed out is still loose, so the next search can
        // pick it again and press with a freshly projected point.
        if (!nail || nail->IsFixed() || m_heldFor >= kMaxHoldSeconds || level->IsCompleted()) {
            context.pointer.Release();
            // Queued behind the release, so the finger stays up for a moment before the next
            // press.
            context.pointer.Wait(kAfterLiftSeconds);
        }
        return;
    }
    const Engine::Camera* camera = Engine::MainCamera();
    if (!camera) {
        m_stuck = "no main camera to aim through";
        return;
    }
    for (const Engine::Ref<Nail>& entry : level->m_nails) {
        Nail* nail = entry.Get();
        if (!nail || nail->IsFixed() || !nail->isActiveAndEnabled()) continue;
        const std::optional<Engine::Vector3> foot = FootOf(*nail);
        // A nail with no mesh gets a depth of -1 and so takes the same way out as one behind the
        // camera.
        const Engine::Vector3 onScreen = foot ? camera->WorldToScreenPoint(*foot) : Engine::Vector3(0.0f, 0.0f, -1.0f);
        if (onScreen.z <= 0.0f) {
            m_stuck = "'" + nail->gameObject().name() + "' is not on screen";
            continue;
        }
        m_stuck = "the hammer held over '" + nail->gameObject().name() + "' did not knock it in";
        m_nail = nail;
        m_heldFor = 0.0f;
        context.pointer.Press(ScreenLocator::ClampToScreen({onScreen.x, onScreen.y}));
        return;
    }
}

}  // namespace Game
