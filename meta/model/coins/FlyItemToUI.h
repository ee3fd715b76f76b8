#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class Camera;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// One item of a fly-items effect: it plays its appearance clip, then flies along a curve to its finish
// and reports its arrival once. Destroyed before it arrives, it still reports, so whoever counts the
// items never waits for it.
class FlyItemToUI : public Engine::Component {
public:
    using Finished = std::function<void(FlyItemToUI&)>;

    static void Reflect(Engine::TypeBuilder<FlyItemToUI>& builder);

    // After `delay`, plays the appearance clip stretched to last `duration` seconds.
    void ShowAppearanceAnimation(float delay, float duration);
    // After `delay`, flies from where the item is then to `finishPosition` in `duration` seconds along a
    // quadratic curve whose middle point is moved by a random offset (x from flyOffsetPositions.x..z, y
    // from .y..w) turned into the frame of the way there and `gameCamera`'s view.
    void ShowFlyAnimation(Engine::Camera& gameCamera, Finished onFinished, Engine::Vector3 finishPosition,
                          Engine::Vector4 flyOffsetPositions, float delay, float duration);

    bool IsFlying() const { return m_flyRoutine.IsRunning(); }
    Engine::Vector3 OffsetPosition() const { return m_OffsetPosition; }

    Engine::Ref<Engine::Animator> m_Animator;

protected:
    void OnDestroy() override;

private:
    Engine::Routine Appear(float delay, float duration);
    Engine::Routine Fly(float delay, float duration);
    void Arrive();

    Finished OnPrevFinished;
    Engine::RoutineHandle m_appearRoutine;
    Engine::RoutineHandle m_flyRoutine;
    Engine::Vector3 m_StartPosition{0.0f};
    Engine::Vector3 m_OffsetPosition{0.0f};
    Engine::Vector3 m_FinishPosition{0.0f};
};

}  // namespace Zarvo::Meta::Core
