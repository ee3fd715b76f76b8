#pragma once

#include "engine/core/Range.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

class BoneTargetView;
class ICameraManager;
class IInputManager;

// A handle of the body to pack. Pressed, it follows the finger over the world plane z = 0 (the camera
// looks along +Z), held within m_xLimits and m_yLimits; its local x stays 0 so it keeps to its rail.
class BoneTarget : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<BoneTarget>& builder);

    void Inject(Engine::DiContainer& container) override;

    // The drag step: the handle to the point under the finger.
    void ChangeTargetPosition();
    bool IsHeld() const { return m_isHeld; }

    Engine::Ref<BoneTargetView> m_boneTargetView;
    Engine::FloatRange m_xLimits{-10.0f, 10.0f};  // world X
    Engine::FloatRange m_yLimits{-10.0f, 10.0f};  // world Y

    Engine::Ref<IInputManager> m_inputManager;
    Engine::Ref<ICameraManager> m_cameraManager;

protected:
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    bool m_isHeld = false;
};

}  // namespace Game
