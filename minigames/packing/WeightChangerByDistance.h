#pragma once

#include "engine/core/Range.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class MultiAimConstraint;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class IUpdateManager;

// Lets a limb's aim constraint take hold only as its handle is pulled away: each tick the constraint's
// weight goes from 0 (constrained object and first source within m_impactDistanceRange.min of each
// other) to 1 (at least max apart), linearly between.
class WeightChangerByDistance : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<WeightChangerByDistance>& builder);

    void Inject(Engine::DiContainer& container) override;

    // The update manager's tick.
    void OnUpdate(float deltaTime);
    // The weight for distance d, as the tick sets it.
    static float WeightFor(float d, const Engine::FloatRange& range);

    Engine::Ref<Engine::MultiAimConstraint> m_multiAimConstaint;
    Engine::FloatRange m_impactDistanceRange{0.0f, 1.0f};  // world units

    Engine::Ref<IUpdateManager> m_updateManager;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Subscribe();

    bool m_created = false;
    bool m_subscribed = false;
};

}  // namespace Game
