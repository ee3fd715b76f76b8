/*
 * Each pass of Play finds the first handle outside the packing area and queues one whole drag for
 * it: press, glide, lift and pause. Nothing is remembered about handles already moved; the level
 * is asked again every pass, so one that slips out is dragged again.
 */
#include "autoplay/PackingBodyPlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/MainCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "minigames/packing/PackingBodyLevel.h"

namespace Game {

PackingBodyPlayer::PackingBodyPlayer(PackingBodyLevel& level) : m_level(&level) {}

void PackingBodyPlayer::Play(AutoplayContext& context) {
    PackingBodyLevel* level = m_level.Get();
    if (!level || !context.pointer.idle() || !m_gate.Ready(context)) return;
    const Engine::BoxCollider* area = level->m_packingArea.Get();
    const Engine::Camera* camera = Engine::MainCamera();
    if (!area || !camera) {
        m_stuck = "no packing area or camera";
        return;
    }
    const Engine::Bounds box = area->bounds();
    const std::size_t count = level->m_boneTargets.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Engine::Transform* handle = level->m_boneTargets[i].Get();
        if (!handle || level->IsBoneTargetInsideArea(*handle)) continue;
        const Engine::Collider* collider = handle->gameObject().GetComponent<Engine::Collider>();
        const auto press = collider ? ScreenLocator::TapPointOf(*collider, *camera) : std::nullopt;
        // Side by side across the opening, in the upper half where the box's front does not hide them.
        const float across = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f : 0.0f;
        // The slot follows from the handle's index, so it stays the same however many others are
        // already in. Three handles get across values of -0.5, 0 and 0.5, which puts them at -0.3,
        // 0 and 0.3 of the box's width from its centre; a lone handle goes to the middle.
        const Engine::Vector3 spot(box.center.x + across * box.size().x * 0.6f, box.center.y + box.size().y * 0.15f,
                                   handle->position().z);
        const Engine::Vector3 onScreen = camera->WorldToScreenPoint(spot);
        // A depth of 0 or less is refused as a spot the camera cannot see.
        if (!press || onScreen.z <= 0.0f) {
            m_stuck = "handle '" + handle->gameObject().name() + "' or its spot is not on screen";
            return;
        }
        m_stuck = "the handles did not stay in the box";
        context.pointer.Press(*press);
        context.pointer.Glide({Engine::Vector2(onScreen.x, onScreen.y)}, kDragSpeed);
        context.pointer.Release();
        context.pointer.Wait(kAfterDropSeconds);
        return;
    }
}

}  // namespace Game
