/*
 * Sorts one bundle in two passes of Play, told apart by whether the finger is down. With the
 * finger up, a pass picks a resting bundle, queues the press, the glide to the lamp and a wait,
 * and keeps the bundle in m_held. With the finger down, the next pass reads the mark, picks the
 * tray and queues the glide, the lift and a pause. Both only queue steps, so the idle test at the
 * top of Play holds back each decision until the steps before it have played.
 */
#include "autoplay/MoneySortPlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/DragAim.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/TweenFacade.h"
#include "engine/runtime/MainCamera.h"
#include "engine/physics/Collider.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "minigames/money/LabeledMoneyLevel.h"
#include "minigames/money/MoneyContainer.h"
#include "minigames/money/UltravioletItem.h"
#include "minigames/money/UltravioletLamp.h"
#include "minigames/money/UltravioletMaterial.h"

namespace Game {

namespace {

// The bundle's own camera comes before the main one. The result can still be null, so Play checks
// it before aiming.
Engine::Camera* CameraOf(const UltravioletItem& bundle) {
    if (Engine::Camera* camera = bundle.m_mainCamera.Get()) return camera;
    return Engine::MainCamera();
}

}  // namespace

MoneySortPlayer::MoneySortPlayer(LabeledMoneyLevel& level) : m_level(&level) {}

// Measures distance in x and z only, so the lamp's height above the bundle does not count. With a
// radius of 0.5, offsets of 0.3 and 0.3 are lit (0.18 < 0.25), while 0.4 and 0.4 are not (0.32).
bool MoneySortPlayer::ShowsMark(const UltravioletItem& bundle) {
    const Engine::MeshRenderer* renderer = bundle.m_meshRenderer.Get();
    const std::shared_ptr<Engine::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material) return false;
    const Engine::Vector4 lamp = material->GetVector(UltravioletItem::kUltravioletPos);
    const float radius = material->GetFloat(UltravioletMaterial::kRadius);
    const Engine::Vector3 at = bundle.transform().position();
    const float dx = lamp.x - at.x, dz = lamp.z - at.z;
    const bool lit = dx * dx + dz * dz < radius * radius;
    return lit && material->GetColor(UltravioletMaterial::kMarkColor).a > 0.0f;
}

UltravioletItem* MoneySortPlayer::RestingBundle() const {
    const LabeledMoneyLevel* level = m_level.Get();
    if (!level) return nullptr;
    for (UltravioletItem* bundle : level->gameObject().GetComponentsInChildren<UltravioletItem>()) {
        // A bundle still tweening is passed over, since a press aimed at it now could miss it by
        // the time the finger lands.
        if (!bundle->IsOnContainer() && !Engine::TweenFacade::IsTweening(&bundle->transform())) return bundle;
    }
    return nullptr;
}

MoneyContainer* MoneySortPlayer::TrayFor(bool marked) const {
    const LabeledMoneyLevel* level = m_level.Get();
    if (!level) return nullptr;
    for (const Engine::Ref<MoneyContainer>& tray : level->m_containers) {
        if (MoneyContainer* container = tray.Get(); container && container->IsLabeledMoneyContainer() == marked) {
            return container;
        }
    }
    return nullptr;
}

void MoneySortPlayer::Play(AutoplayContext& context) {
    if (!context.pointer.idle() || !m_gate.Ready(context)) return;
    PointerScript& finger = context.pointer;
    if (finger.pressed()) {
        // Holding a bundle under the lamp: what shows on it decides the tray.
        UltravioletItem* bundle = m_held.Get();
        Engine::Camera* camera = bundle ? CameraOf(*bundle) : nullptr;
        MoneyContainer* tray = bundle ? TrayFor(ShowsMark(*bundle)) : nullptr;
        const auto at = tray && camera ? DragAim::FingerPointFor(*bundle, tray->transform().position(), *camera) : std::nullopt;
        // Empty when the bundle, tray, camera or aim point is missing. The finger must still lift,
        // or the next pass would take this branch again instead of picking up a bundle.
        if (!at) {
            m_stuck = "no tray to drop the bundle in";
            finger.Release();
            finger.Wait(kAfterDropSeconds);
            return;
        }
        finger.Glide({*at}, kDragSpeed);
        finger.Release();
        finger.Wait(kAfterDropSeconds);
        m_held = nullptr;
        return;
    }
    UltravioletItem* bundle = RestingBundle();
    if (!bundle) {
        m_stuck = "no bundle lying on the table";
        return;
    }
    const LabeledMoneyLevel* level = m_level.Get();
    const UltravioletLamp* lamp = level ? level->m_ultravioletLamp.Get() : nullptr;
    Engine::Camera* camera = CameraOf(*bundle);
    const Engine::Collider* collider = bundle->gameObject().GetComponent<Engine::Collider>();
    if (!lamp || !camera || !collider) {
        m_stuck = "no lamp, camera or bundle collider to play with";
        return;
    }
    const auto press = ScreenLocator::TapPointOf(*collider, *camera);
    Engine::Vector3 underLamp = lamp->transform().position();
    // Aims for the point at the bundle's own height below the lamp, which is what the x and z test
    // in ShowsMark needs.
    underLamp.y = bundle->transform().position().y;
    const auto atLamp = DragAim::FingerPointFor(*bundle, underLamp, *camera);
    if (!press || !atLamp) {
        m_stuck = "the bundle or the lamp is not on screen";
        return;
    }
    // Set ahead of the outcome: it stands as the reason unless a later pass replaces it.
    m_stuck = "the bundle was not taken by a tray";
    finger.Press(*press);
    finger.Glide({*atLamp}, kDragSpeed);
    finger.Wait(kLookSeconds);
    m_held = bundle;
}

}  // namespace Game
