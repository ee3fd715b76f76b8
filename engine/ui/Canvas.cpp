#include "engine/ui/Canvas.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
bool IsLiveCanvas(const Canvas* canvas) { return canvas && ComponentMessages::IsLive(*canvas); }
}  // namespace

void Canvas::Awake() { RequireRectTransform(gameObject()); }

UISystem* Canvas::uiSystem() const { return gameObject().world().services().Find<UISystem>(); }

void Canvas::OnEnable() {
    if (UISystem* ui = uiSystem()) {
        ui->AddCanvas(*this);
        // Canvases below this one have stopped being roots.
        ui->MarkAllCanvasesChanged();
    }
    m_fitPending = true;
    FitToScreen();
}

// Paired with every OnEnable, destruction included, so the UI never holds a canvas that is gone.
void Canvas::OnDisable() {
    if (UISystem* ui = uiSystem()) {
        ui->RemoveCanvas(*this);
        // Canvases below this one may have become roots.
        ui->MarkAllCanvasesChanged();
    }
}

RectTransform& Canvas::rectTransform() const { return RequireRectTransform(gameObject()); }

// Starts at the parent, so this canvas's own state and other canvases on the same object play no
// part.
bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        for (Canvas* canvas : o->GetComponents<Canvas>()) {
            if (IsLiveCanvas(canvas)) return false;
        }
    }
    return true;
}

Vector2 Canvas::ScreenPoint(const Vector3& world) const {
    // A camera-space canvas whose camera is null falls through to the overlay case.
    if (const Camera* camera = worldCamera(); m_renderMode == RenderMode::ScreenSpaceCamera && camera) {
        const Vector3 onScreen = camera->WorldToScreenPoint(world);
        return {onScreen.x, onScreen.y};
    }
    return {world.x, world.y};
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        for (Canvas* canvas : o->GetComponents<Canvas>()) {
            // Keeps overwriting on the way up, so the topmost live canvas wins; with none above,
            // the result is this canvas.
            if (IsLiveCanvas(canvas)) root = canvas;
        }
    }
    return *root;
}

bool Canvas::needsFit() const {
    if (m_fitPending) return true;
    const RectTransform& rt = rectTransform();
    return rt.layoutChanged() || rt.localToWorldMatrix() != m_fittedPose;
}

void Canvas::ForgetChanges() {
    RectTransform& rt = rectTransform();
    rt.ClearLayoutChanged();
    m_fittedPose = rt.localToWorldMatrix();
    m_fitPending = false;
}

bool Canvas::FitToScreen() {
    if (!isRootCanvas()) {
        // Its root canvas syncs it; whatever flagged it flagged that root as well. Becoming a root
        // again comes with a mark (a canvas above going away, or a move).
        ForgetChanges();
        return false;
    }
    const UISystem* ui = uiSystem();
    if (!ui) return false;
    const Vector2 screen(static_cast<float>(ui->screenWidth()), static_cast<float>(ui->screenHeight()));
    float scale = 1.0f;
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && ComponentMessages::IsLive(*scaler)) {
        scale = scaler->ComputeScaleFactor(screen);
    }
    m_scaleFactor = scale;

    RectTransform& rt = rectTransform();
    // Anchors and pivot keep anchoredPosition, so the rectangle goes first and the pose is set last.
    rt.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    rt.SetPivot(Vector2(0.5f));
    rt.SetSizeDelta(screen / scale);
    const Vector3 centre(screen * 0.5f, 0.0f);
    const Vector3 scale3(scale, scale, 1.0f);
    if (const Transform* p = rt.parent()) {
        // An overlay ignores whatever its parents do to it.
        if (rt.position() != centre) rt.SetPosition(centre);
        if (rt.rotation() != Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) rt.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        const Vector3 parentScale = p->lossyScale();
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        const Vector3 local(divide(scale, parentScale.x), divide(scale, parentScale.y), divide(1.0f, parentScale.z));
        if (rt.localScale() != local) rt.SetLocalScale(local);
    } else {
        if (rt.localPosition() != centre) rt.SetLocalPosition(centre);
        if (rt.localRotation() != Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) {
            rt.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        }
        if (rt.localScale() != scale3) rt.SetLocalScale(scale3);
    }
    rt.SyncLayout();
    ForgetChanges();
    return true;
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = Ref<Camera>(camera);
    m_fitPending = true;
}

void Canvas::Reflect(TypeBuilder<Canvas>& b) {
    EnumType<RenderMode>(
        {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
    b.Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .Field("worldCamera", &Canvas::m_worldCamera);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Canvas)
