#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Engine {
class GameObject;
class PrefabAsset;
class RectTransform;
}  // namespace Engine

namespace Game {

class BaseAim;
class BaseInputLogic;
class IInputManager;
class Throwable;

// The throwing sub-level, slingshot fashion: the finger goes down and pulls back, the aim previews the
// throw while it moves, and lifting the finger throws with the last aim's direction and force (every
// lift throws again). The first thing the throwable touches ends the sub-level 0.55 s later, won either
// way; touching m_target also leaves m_vfxObject where it hit. A throw that has touched nothing within
// kMissReturnSeconds (it flew off the world) comes back to its start point to be thrown again, so the
// sub-level can never hang on it.
class ThrowLevel : public PuzzleLevelInfo {
public:
    static constexpr float kCompleteDelaySeconds = 0.55f;
    static constexpr float kMissReturnSeconds = 3.0f;

    static void Reflect(Engine::TypeBuilder<ThrowLevel>& builder);

    void Inject(Engine::DiContainer& container) override;

    void OnInput(Engine::Vector2 position);
    void OnInputUp(Engine::Vector2 position);
    void ThrowableCollision(Engine::GameObject* other, Engine::Vector3 position);

    bool HasHit() const { return m_hasHit; }
    // Throws that came back untouched.
    int Returns() const { return m_returns; }

    std::shared_ptr<BaseInputLogic> m_inputLogic;
    Engine::Ref<BaseAim> m_aim;
    Engine::Ref<Throwable> m_throwable;
    Engine::Ref<Engine::GameObject> m_target;
    std::shared_ptr<Engine::PrefabAsset> m_vfxObject;
    float m_forceMultiplier = 10.0f;
    // Where the drop hint goes (a marker kept below the throwable, so the hint shows the pull down
    // without covering what is thrown); without one it shows where the hint layer puts it.
    Engine::Ref<Engine::RectTransform> m_hintTarget;
    Engine::Ref<IInputManager> m_inputManager;

protected:
    void Start() override;
    // Keeps a shown drop hint over its marker while the camera glides in.
    void Update() override;
    void OnDestroy() override;

private:
    void ReturnUntouchedThrow();
    void ShowDropHint();

    Engine::DiContainer* m_container = nullptr;
    bool m_subscribed = false;
    bool m_hitSubscribed = false;
    bool m_hasHit = false;
    bool m_isHintShown = false;
    int m_returns = 0;
    char m_missTimer = 0;  // the address tags the return timer
};

}  // namespace Game
