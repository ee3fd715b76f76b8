#pragma once

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/runtime/DeviceOrientation.h"

namespace Engine {
class CanvasScaler;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// Keeps a UI rectangle inside the screen's safe area (away from notches and rounded corners): fitted
// when created and again on every screen size or orientation change reported by DeviceChange while it
// is enabled. Each edge follows the safe area only when its flag is set. Without a canvas scaler on a
// parent (or set) the rectangle is left as it is.
class UIScreenSafeArea : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<UIScreenSafeArea>& builder);

    // The safe area in pixels, origin bottom left.
    static Engine::Rect GetScreenSafeArea();
    void ResizeSafeArea();

    Engine::Ref<Engine::CanvasScaler> m_CanvasScaler;
    Engine::Ref<Engine::RectTransform> m_TargetRectTransform;
    bool m_LeftSide = true;
    bool m_RightSide = true;
    bool m_UpSide = true;
    bool m_BottomSide = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnResolutionChange(Engine::Vector2 resolution);
    void OnOrientationChange(Engine::DeviceOrientation orientation);
};

}  // namespace Zarvo::Meta::Core
