/*
 * Keeps a RectTransform inside the screen's safe area by turning the unsafe margins from screen
 * pixels into units of the canvas scaler's reference resolution and writing them as the rect's
 * offsets. It does so on Awake and, while enabled, again after each resolution or orientation
 * change.
 */
#include "meta/ui/UIScreenSafeArea.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/runtime/Screen.h"
#include "meta/ui/DeviceChange.h"

namespace Zarvo::Meta::Core {

void UIScreenSafeArea::Reflect(Engine::TypeBuilder<UIScreenSafeArea>& builder) {
    builder.Field("m_CanvasScaler", &UIScreenSafeArea::m_CanvasScaler)
        .Field("m_TargetRectTransform", &UIScreenSafeArea::m_TargetRectTransform)
        .Field("m_LeftSide", &UIScreenSafeArea::m_LeftSide)
        .Field("m_RightSide", &UIScreenSafeArea::m_RightSide)
        .Field("m_UpSide", &UIScreenSafeArea::m_UpSide)
        .Field("m_BottomSide", &UIScreenSafeArea::m_BottomSide);
}

Engine::Rect UIScreenSafeArea::GetScreenSafeArea() { return Engine::Screen::safeArea(); }

void UIScreenSafeArea::Awake() {
    if (!m_TargetRectTransform) m_TargetRectTransform = GetComponent<Engine::RectTransform>();
    ResizeSafeArea();
}

void UIScreenSafeArea::OnEnable() {
    DeviceChange::OnResolutionChange.Add(this, &UIScreenSafeArea::OnResolutionChange);
    DeviceChange::OnOrientationChange.Add(this, &UIScreenSafeArea::OnOrientationChange);
}

// Mirrors OnEnable pair by pair, so a disabled component gets no further callbacks.
void UIScreenSafeArea::OnDisable() {
    DeviceChange::OnResolutionChange.Remove(this, &UIScreenSafeArea::OnResolutionChange);
    DeviceChange::OnOrientationChange.Remove(this, &UIScreenSafeArea::OnOrientationChange);
}

// The argument is not needed, as the resize reads the current screen values itself.
void UIScreenSafeArea::OnResolutionChange(Engine::Vector2 /*resolution*/) { ResizeSafeArea(); }

void UIScreenSafeArea::OnOrientationChange(Engine::DeviceOrientation /*orientation*/) { ResizeSafeArea(); }

void UIScreenSafeArea::ResizeSafeArea() {
    if (!m_CanvasScaler) {
        // The search begins at the parent, so a scaler on this object itself is not picked up.
        if (Engine::GameObject* parent = gameObject().parent()) {
            m_CanvasScaler = parent->GetComponentInParent<Engine::CanvasScaler>(true);
        }
    }
    if (!m_TargetRectTransform) m_TargetRectTransform = GetComponent<Engine::RectTransform>();
    Engine::CanvasScaler* scaler = m_CanvasScaler.Get();
    Engine::RectTransform* target = m_TargetRectTransform.Get();
    // The offsets stay as they were; the lookups above run again on the next change.
    if (!scaler || !target) return;

    const Engine::Rect safe = GetScreenSafeArea();
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // Both are divisors below.
    if (width <= 0.0f || height <= 0.0f) return;
    const Engine::Vector2 reference = scaler->referenceResolution();

    // A safe.x of 50 on a 1000 pixel wide screen with a reference width of 2000 gives 50 / 1000 *
    // 2000 = 100. A side that is switched off gets 0 and reaches its anchor.
    const Engine::Vector2 lowerLeft(m_LeftSide ? safe.x / width * reference.x : 0.0f,
                                    m_BottomSide ? safe.y / height * reference.y : 0.0f);
    // Negative because the upper right corner has to move inwards. With width 1000, safe.x 50 and
    // safe.width 900, 50 pixels remain on the right, which gives -100 at a reference width of
    // 2000.
    const Engine::Vector2 upperRight(m_RightSide ? -(width - safe.width - safe.x) / width * reference.x : 0.0f,
                                     m_UpSide ? -(height - safe.height - safe.y) / height * reference.y : 0.0f);
    target->SetOffsetMin(lowerLeft);
    target->SetOffsetMax(upperRight);
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::UIScreenSafeArea)
