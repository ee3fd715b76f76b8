#pragma once

#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;
class World;

// What a camera does to the target before drawing. Cameras draw in depth order into the same target,
// so a later camera with Depth (or Nothing) paints over what the earlier ones drew.
enum class CameraClearFlags {
    SolidColor,  // colour to backgroundColor and depth
    Depth,       // depth only: the picture so far stays, but nothing in it occludes this camera's objects
    Nothing,
    Skybox,      // colour to the scene's skybox (RenderSettings) and depth; backgroundColor without one
};

// A perspective camera looking along its transform's +Z. Screen positions are pixels with the origin
// at the bottom-left; "z" of a screen point is the distance in front of the camera along its forward.
class Camera : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& b);
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first live camera in the world whose object is tagged "MainCamera", or null.
    static Camera* main(const World& world);

    float fieldOfView() const { return m_fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return m_near; }
    float farClipPlane() const { return m_far; }
    void SetClipPlanes(float nearPlane, float farPlane);
    const Color& backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    int depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    // Layers whose renderers this camera draws; every layer by default.
    LayerMask cullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }

    // The target size in pixels; until set, the screen of the world's IScreenMetrics (1 x 1 without one).
    int pixelWidth() const;
    int pixelHeight() const;
    void SetPixelSize(int width, int height);
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;  // OpenGL clip space, -1..1 depth

    Ray ScreenPointToRay(const Vector2& screenPoint) const;  // starts on the near plane
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;

private:
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int m_depth = 0;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    LayerMask m_cullingMask = LayerMask::Everything();
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
};

}  // namespace Engine
