#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Range.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "meta/model/coins/FlyItemAnimatorKeys.h"

namespace Engine {
class Camera;
class Canvas;
class PrefabAsset;
class RectTransform;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

class FlyItemToUI;

// A burst of 3D items that appear around a start point in front of one camera and fly to the place of a
// screen element seen by another (a reward flying into its counter).
//
// A finish that cannot be brought onto the items' plane spawns nothing: IsPlaying goes back to false and
// both callbacks run at once, so whoever waits for the effect goes on.
class FlyItemsSpawner : public Engine::Component {
public:
    using Callback = std::function<void()>;

    static void Reflect(Engine::TypeBuilder<FlyItemsSpawner>& builder);

    void SetCameras(Engine::Camera* fromCamera, Engine::Camera* toCamera);
    void Play(Callback onPlayFirstElementFinished, Callback onPlayLastElementFinished, bool notUseRay = false,
              bool notChangeLayer = false);
    // Takes every item alive away.
    void Clear();
    bool IsPlaying() const { return m_isPlaying; }
    std::size_t ItemsAlive() const;

    Engine::Ref<Engine::Camera> m_StartCamera;
    Engine::Ref<Engine::Camera> m_FinishCamera;
    Engine::Ref<FlyItemToUI> m_FlyItemTemplate;
    Engine::Ref<Engine::Canvas> m_Canvas;
    EFlyItemStartPositionType eFlyItemStartPositionType = EFlyItemStartPositionType::spawnerPosition;
    Engine::Vector3 m_StartPosition{0.0f};
    Engine::Ref<Engine::Transform> m_StartPositionTransformAnchor;
    float m_SpawnMaxOffset = 0.0f;
    std::int32_t m_SpawnItemsCount = 0;
    Engine::Vector3 m_Scale{2.508708f, 0.550318f, 2.508708f};
    float m_AppearanceDelay = 0.2f;
    float m_AppearanceDuration = 0.5f;
    Engine::FloatRange m_FlyDelay{0.2f, 0.28f};
    Engine::FloatRange m_FlyDuration{0.35f, 0.7f};
    Engine::Vector4 m_FlyOffsetPositions{0.0f};
    EFlyItemFinishPositionType eFlyItemFinishPositionType = EFlyItemFinishPositionType::finishPosition;
    Engine::Ref<Engine::RectTransform> m_UITargetElement;
    Engine::Vector3 m_FinishFixedPosition{0.0f};

protected:
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Vector3 StartPoint() const;
    Engine::Vector3 FinishPoint() const;
    void OnItemFinished(FlyItemToUI& item, std::size_t index);

    std::vector<Engine::Ref<FlyItemToUI>> m_FlyItemToUI;
    bool m_isPlaying = false;
    Callback m_onFirst;
    Callback m_onLast;
};

}  // namespace Zarvo::Meta::Core
