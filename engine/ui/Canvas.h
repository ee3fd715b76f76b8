#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Camera;
class RectTransform;
class UISystem;

// How a canvas is placed. Both are laid out and ray-cast in screen pixels. An overlay draws after every
// camera; a camera-space canvas draws right after its worldCamera's pass, so cameras of a higher depth
// draw over it (and without a camera that renders, it draws as an overlay). Its plane distance is
// not modelled: it does not depth-test against the camera's objects.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree. A root canvas (no enabled Canvas above it) fits its RectTransform to the
// screen: pivot at the screen's centre, size = screen / scaleFactor, scale = scaleFactor, so world
// coordinates of everything under it are screen pixels. The scale factor comes from a CanvasScaler
// on the same object (1 without one). Root canvases are re-fitted when enabled and when their scaler
// changes, and at the start of a frame's input dispatch when something they depend on changed since
// their last fit: the screen or the safe area, a canvas setting, canvases coming or going, their own
// pose, or anything in the layout under them (see RectTransform::MarkLayoutChanged). The UISystem
// keeps the live ones listed, so that fitting never searches the world. A nested canvas is an
// ordinary element of its root canvas.
class Canvas : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& b);
    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) {
        m_renderMode = mode;
        m_fitPending = true;
    }
    // Root canvases with a higher order draw (and take pointers) above lower ones.
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) {
        m_sortingOrder = order;
        m_fitPending = true;
    }
    // The camera a ScreenSpaceCamera canvas draws with.
    Camera* worldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);

    // The factor the canvas was last fitted with.
    float scaleFactor() const { return m_scaleFactor; }

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    RectTransform& rectTransform() const;

    // Where a point of this canvas's world space shows on the screen, in pixels: a camera-space canvas
    // with a camera projects it through that camera; otherwise the point's x and y already are pixels.
    Vector2 ScreenPoint(const Vector3& world) const;

    // Fits a root canvas to the current screen and brings the layout below it up to date (see
    // RectTransform::SyncLayout); does nothing for a nested canvas or when neither a UISystem nor an
    // Application is running. True when it fitted.
    bool FitToScreen();

    // Whether anything this canvas's fit depends on changed since it last fitted (or looked and found
    // itself nested): MarkChanged, a flagged layout under it, or a pose moved behind its back.
    bool needsFit() const;
    // Fit again at the next frame (the screen changed, canvases came or went, a setting changed).
    void MarkChanged() { m_fitPending = true; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The UI system of this canvas's world, or null when none serves it (the canvas is then not fitted).
    UISystem* uiSystem() const;
    // What a fit leaves: nothing pending, the layout flag down, the pose it set.
    void ForgetChanges();

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    Ref<Camera> m_worldCamera;
    float m_scaleFactor = 1.0f;
    bool m_fitPending = true;
    Matrix4x4 m_fittedPose{1.0f};  // the world matrix the last fit left, to notice moves behind its back
};

}  // namespace Engine
