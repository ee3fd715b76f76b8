/*
 * Clones the template around a start point and sends the copies to where the finish appears on
 * screen. Play turns the finish into a screen point of the finish camera, casts a ray through it
 * and takes as target the point where the ray crosses the plane that holds the start point and
 * faces along the start camera's view. Each copy reports to OnItemFinished, which drops it from
 * the list of items; that list and m_isPlaying together decide when the last callback runs. The
 * cameras and the template must be set before Play, or it ends at once.
 */
#include "meta/model/coins/FlyItemsSpawner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ray.h"
#include "engine/prefab/ObjectCloner.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "meta/model/coins/FlyItemToUI.h"
#include "meta/utils/Layers.h"

namespace Zarvo::Meta::Core {

namespace {

// Where the ray meets the plane through `point` facing `normal`, at a positive distance.
std::optional<Engine::Vector3> HitPlane(const Engine::Ray& ray, Engine::Vector3 point, Engine::Vector3 normal) {
    // The distance to the plane along its normal, divided by how much of the direction runs along
    // that normal: a plane 10 units ahead met with facing 0.5 is 20 along the ray. A ray nearly
    // parallel to the plane is refused before the division.
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float distance = glm::dot(point - ray.origin, normal) / facing;
    if (distance <= 0.0f) return std::nullopt;
    return ray.origin + ray.direction * distance;
}

}  // namespace

void FlyItemsSpawner::Reflect(Engine::TypeBuilder<FlyItemsSpawner>& builder) {
    builder.Field("m_StartCamera", &FlyItemsSpawner::m_StartCamera)
        .Field("m_FinishCamera", &FlyItemsSpawner::m_FinishCamera)
        .Field("m_FlyItemTemplate", &FlyItemsSpawner::m_FlyItemTemplate)
        .Field("m_Canvas", &FlyItemsSpawner::m_Canvas)
        .Field("m_StartPosition", &FlyItemsSpawner::m_StartPosition)
        .Field("m_StartPositionTransformAnchor", &FlyItemsSpawner::m_StartPositionTransformAnchor)
        .Field("m_SpawnMaxOffset", &FlyItemsSpawner::m_SpawnMaxOffset)
        .Field("m_SpawnItemsCount", &FlyItemsSpawner::m_SpawnItemsCount)
        .Field("m_Scale", &FlyItemsSpawner::m_Scale)
        .Field("m_AppearanceDelay", &FlyItemsSpawner::m_AppearanceDelay)
        .Field("m_AppearanceDuration", &FlyItemsSpawner::m_AppearanceDuration)
        .Field("eFlyItemStartPositionType", &FlyItemsSpawner::eFlyItemStartPositionType)
        .Field("eFlyItemFinishPositionType", &FlyItemsSpawner::eFlyItemFinishPositionType)
        .Field("m_FlyOffsetPositions", &FlyItemsSpawner::m_FlyOffsetPositions)
        .Field("m_UITargetElement", &FlyItemsSpawner::m_UITargetElement)
        .Field("m_FinishFixedPosition", &FlyItemsSpawner::m_FinishFixedPosition);
}

// Play reads both cameras when it starts, so a change made during a burst counts from the next
// one.
void FlyItemsSpawner::SetCameras(Engine::Camera* fromCamera, Engine::Camera* toCamera) {
    m_StartCamera = Engine::Ref<Engine::Camera>(fromCamera);
    m_FinishCamera = Engine::Ref<Engine::Camera>(toCamera);
}

void FlyItemsSpawner::OnEnable() {
    Clear();
    m_isPlaying = false;
}

// The flag is ignored, so items are taken away on the pause and again on the return from it.
void FlyItemsSpawner::OnApplicationPause(bool /*paused*/) { Clear(); }

void FlyItemsSpawner::Clear() {
    // Taken out first: a destroyed item reports its arrival, which looks into the list.
    std::vector<Engine::Ref<FlyItemToUI>> items = std::move(m_FlyItemToUI);
    m_FlyItemToUI.clear();
    for (const Engine::Ref<FlyItemToUI>& held : items) {
        if (FlyItemToUI* item = held.Get()) {
            // Deactivated first, so the item is out of sight whenever its destruction takes
            // effect.
            item->gameObject().SetActive(false);
            Engine::Destroy(item->gameObject());
        }
    }
}

std::size_t FlyItemsSpawner::ItemsAlive() const {
    // A reference to a destroyed item yields null but may stay in the list until the next arrival,
    // so the list's size alone could be too high.
    return static_cast<std::size_t>(std::count_if(m_FlyItemToUI.begin(), m_FlyItemToUI.end(),
                                                  [](const Engine::Ref<FlyItemToUI>& item) { return item.Get() != nullptr; }));
}

Engine::Vector3 FlyItemsSpawner::StartPoint() const {
    switch (eFlyItemStartPositionType) {
        case EFlyItemStartPositionType::fixedPosition: return m_StartPosition;
        case EFlyItemStartPositionType::transformAnchor:
            if (const Engine::Transform* anchor = m_StartPositionTransformAnchor.Get()) return anchor->position();
            // Without an anchor the items start at the spawner itself.
            return transform().position();
        case EFlyItemStartPositionType::spawnerPosition: break;
    }
    return transform().position();
}

// Play takes this point as screen coordinates under an overlay canvas and as world coordinates
// otherwise, so a fixed position has to be given in the matching space.
Engine::Vector3 FlyItemsSpawner::FinishPoint() const {
    switch (eFlyItemFinishPositionType) {
        case EFlyItemFinishPositionType::finishPosition: return m_FinishFixedPosition;
        case EFlyItemFinishPositionType::rectAnchor:
            if (const Engine::RectTransform* target = m_UITargetElement.Get()) return target->position();
            return Engine::Vector3(0.0f);
        case EFlyItemFinishPositionType::coinsCounter: break;
    }
    return Engine::Vector3(0.0f);
}

void FlyItemsSpawner::Play(Callback onPlayFirstElementFinished, Callback onPlayLastElementFinished, bool notUseRay,
                           bool notChangeLayer) {
    m_isPlaying = true;
    Clear();
    m_onFirst = std::move(onPlayFirstElementFinished);
    m_onLast = std::move(onPlayLastElementFinished);

    Engine::Camera* startCamera = m_StartCamera.Get();
    Engine::Camera* finishCamera = m_FinishCamera.Get();
    FlyItemToUI* itemTemplate = m_FlyItemTemplate.Get();
    const Engine::Vector3 start = StartPoint();
    std::optional<Engine::Vector3> target;
    Engine::Vector3 unprojected(0.0f);
    // If one of these is missing, the target stays empty and the branch for an effect that cannot
    // fly ends the run. A count of zero goes the same way, but without the warning.
    if (startCamera && finishCamera && itemTemplate && m_SpawnItemsCount > 0) {
        const Engine::Vector3 normal = glm::normalize(startCamera->transform().forward());
        const Engine::Vector3 finish = FinishPoint();
        const Engine::Canvas* canvas = m_Canvas.Get();
        const bool overlay = canvas && canvas->renderMode() == Engine::RenderMode::ScreenSpaceOverlay;
        // An overlay canvas has its elements in screen coordinates already, while other canvases
        // have them in the world. Both paths end in viewport coordinates, whose depth is dropped
        // on the next line because only the screen point matters for the ray.
        const Engine::Vector3 viewport = overlay ? finishCamera->ScreenToViewportPoint(finish) : finishCamera->WorldToViewportPoint(finish);
        const Engine::Vector3 screen = finishCamera->ViewportToScreenPoint(Engine::Vector3(viewport.x, viewport.y, 0.0f));
        const Engine::Ray ray = finishCamera->ScreenPointToRay(Engine::Vector2(screen));
        target = HitPlane(ray, start, normal);
        // The plane may lie behind the ray's origin. A distance of -12 is refused the first time,
        // and with the direction reversed it becomes 12 and gives the same point on the line.
        if (!target) target = HitPlane(Engine::Ray(ray.origin, -ray.direction), start, normal);
        // The alternative finish for notUseRay: the same screen point at a depth equal to the
        // finish camera's distance from the start. The plane hit above still decides whether
        // anything flies, even when this point is the one used.
        unprojected = finishCamera->ScreenToWorldPoint(Engine::Vector3(screen.x, screen.y, glm::length(start - finishCamera->transform().position())));
    }
    if (!target) {
        // Nothing can fly: the effect is over before it began, and its callbacks say so.
        if (m_SpawnItemsCount > 0) {
            Engine::Log::Warning("FlyItemsSpawner on '" + gameObject().path() +
                                 "': the finish cannot be brought onto the items' plane (or a camera or the item "
                                 "template is missing); nothing flies");
        }
        // The flag is cleared and both callbacks are taken into locals before either runs, so a
        // callback can call Play again without its new callbacks being mixed up with these.
        m_isPlaying = false;
        Callback first = std::move(m_onFirst);
        Callback last = std::move(m_onLast);
        if (first) first();
        if (last) last();
        return;
    }

    Engine::Random& random = Engine::Random::Shared();
    // The start camera cannot be null here, because a target is found only inside the block that
    // checked it.
    const Engine::Vector3 forward = glm::normalize(startCamera->transform().forward());
    const Engine::Vector3 up = startCamera->transform().up();
    for (std::int32_t i = 0; i < m_SpawnItemsCount; ++i) {
        Engine::GameObject& copy = Engine::ObjectCloner::Clone(itemTemplate->gameObject(), &gameObject());
        copy.SetActive(true);
        auto* item = copy.GetComponent<FlyItemToUI>();
        if (!item) continue;
        // The camera's up turned about its forward stays perpendicular to the view, so the items
        // spread over a disc of radius m_SpawnMaxOffset facing the camera. The distance is drawn
        // evenly, which makes them denser near the centre. The position has to be set before
        // ShowFlyAnimation, which measures the way from it.
        const Engine::Vector3 turned = Engine::AngleAxis(random.Range(-180.0f, 180.0f), forward) * up;
        copy.transform().SetPosition(start + turned * random.Range(0.0f, m_SpawnMaxOffset));
        copy.transform().SetRotation(Engine::LookRotation(forward, up));
        item->ShowAppearanceAnimation(m_AppearanceDelay, m_AppearanceDuration);
        if (!notChangeLayer) Layers::SetLayerOnAll(copy, Layers::UI_INDEX());
        copy.transform().SetLocalScale(m_Scale);
        // Index 0 marks the item spawned first, not the one that lands first. With the default
        // ranges an arrival falls between 0.2 + 0.35 = 0.55 and 0.28 + 0.7 = 0.98 seconds, so
        // another item may overtake it.
        const std::size_t index = m_FlyItemToUI.size();
        m_FlyItemToUI.emplace_back(item);
        // The callback holds a Ref instead of this, so an item that reports after the spawner is
        // gone finds null and does nothing.
        const Engine::Ref<FlyItemsSpawner> self(this);
        item->ShowFlyAnimation(
            *startCamera,
            [self, index](FlyItemToUI& arrived) {
                if (FlyItemsSpawner* spawner = self.Get()) spawner->OnItemFinished(arrived, index);
            },
            notUseRay ? unprojected : *target, m_FlyOffsetPositions, random.Range(m_FlyDelay.min, m_FlyDelay.max),
            random.Range(m_FlyDuration.min, m_FlyDuration.max));
    }
}

void FlyItemsSpawner::OnItemFinished(FlyItemToUI& item, std::size_t index) {
    // Found by identity, since positions shift as items leave and the spawn index no longer fits
    // the list. References to items already destroyed go too, or the list might never become
    // empty.
    std::erase_if(m_FlyItemToUI, [&item](const Engine::Ref<FlyItemToUI>& held) { return !held.Get() || held.Get() == &item; });
    // An item that reports from its own destruction is already on its way out and must not be
    // destroyed a second time.
    if (!item.gameObject().IsPendingDestroy()) Engine::Destroy(item.gameObject());
    if (index == 0 && m_onFirst) {
        // Taken out and nulled before the call, so it runs once and may itself set new callbacks
        // through Play.
        Callback first = std::move(m_onFirst);
        m_onFirst = nullptr;
        first();
    }
    // Whichever item empties the list ends the run. With a single item both callbacks come from
    // the same arrival, the first one before the last. Clearing the flag before the call keeps a
    // later report from ending the run twice.
    if (m_FlyItemToUI.empty() && m_isPlaying) {
        m_isPlaying = false;
        Callback last = std::move(m_onLast);
        m_onLast = nullptr;
        if (last) last();
    }
}

}  // namespace Zarvo::Meta::Core

// These tables pair each enumerator from FlyItemAnimatorKeys.h with its name; one added there has
// a name here only once it is listed.
ENGINE_ENUM(Zarvo::Meta::Core::EFlyItemStartPositionType,
            {"fixedPosition", Zarvo::Meta::Core::EFlyItemStartPositionType::fixedPosition},
            {"transformAnchor", Zarvo::Meta::Core::EFlyItemStartPositionType::transformAnchor},
            {"spawnerPosition", Zarvo::Meta::Core::EFlyItemStartPositionType::spawnerPosition})
ENGINE_ENUM(Zarvo::Meta::Core::EFlyItemFinishPositionType,
            {"rectAnchor", Zarvo::Meta::Core::EFlyItemFinishPositionType::rectAnchor},
            {"coinsCounter", Zarvo::Meta::Core::EFlyItemFinishPositionType::coinsCounter},
            {"finishPosition", Zarvo::Meta::Core::EFlyItemFinishPositionType::finishPosition})
ENGINE_COMPONENT(Zarvo::Meta::Core::FlyItemsSpawner)
