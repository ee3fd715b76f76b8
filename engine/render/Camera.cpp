/*
 * Derives view and projection matrices from the object's transform, a vertical field of view and
 * two clip planes, and converts points between world, viewport and screen space. Viewport
 * coordinates run from 0 to 1 across the view, and screen coordinates scale them by the pixel
 * size. Both carry the distance in front of the camera in z, so a point can be taken to the screen
 * and back. The conversions work from the field of view directly, not from the projection matrix,
 * so a change to one formula must be matched in the other. The setters throw on values that would
 * break these divisions.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>
#include <string>

#include "engine/runtime/Application.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
// Depth-first, parent before children. An inactive object ends the search of its whole subtree,
// while a tagged object without a live camera does not: its children are still tried.
Camera* FindTagged(GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.tag() == Camera::kMainCameraTag) {
        if (auto* camera = object.GetComponent<Camera>(); camera && ComponentMessages::IsLive(*camera)) return camera;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (Camera* found = FindTagged(object.child(i))) return found;
    }
    return nullptr;
}
}  // namespace

// Walks the scenes and their roots in order on every call and returns the first match, so with
// several tagged cameras the earliest in the hierarchy wins. Null without an application or a
// match.
Camera* Camera::main() {
    Application* app = Application::TryCurrent();
    if (!app) return nullptr;
    World& world = app->world();
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        Scene& scene = world.sceneAt(s);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) {
            if (Camera* found = FindTagged(scene.root(r))) return found;
        }
    }
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range test so that NaN is refused too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        throw std::invalid_argument("Camera on '" + gameObject().path() + "': field of view must be in (0, 180), got " +
                                    std::to_string(degrees));
    }
    m_fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Equal planes would divide by zero in projectionMatrix, and a near plane at zero would leave
    // ScreenPointToRay without a direction.
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        throw std::invalid_argument("Camera on '" + gameObject().path() + "': clip planes need 0 < near < far, got " +
                                    std::to_string(nearPlane) + " and " + std::to_string(farPlane));
    }
    m_near = nearPlane;
    m_far = farPlane;
}

int Camera::pixelWidth() const {
    // A size given to SetPixelSize wins over the screen's. With neither, both dimensions fall back
    // to 1, which keeps aspect() at 1 instead of dividing by zero.
    if (m_pixelWidth > 0) return m_pixelWidth;
    Application* app = Application::TryCurrent();
    return app ? app->platform().screenWidth() : 1;
}

int Camera::pixelHeight() const {
    if (m_pixelHeight > 0) return m_pixelHeight;
    Application* app = Application::TryCurrent();
    return app ? app->platform().screenHeight() : 1;
}

void Camera::SetPixelSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("Camera on '" + gameObject().path() + "': pixel size must be positive, got " +
                                    std::to_string(width) + "x" + std::to_string(height));
    }
    m_pixelWidth = width;
    m_pixelHeight = height;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Camera space keeps the engine's left-handed axes: +Z is in front of the camera.
    const Transform& t = transform();
    // Only position and rotation enter the view matrix, so scaling the object does not change the
    // view. The translation applies first, then the inverse rotation.
    const Matrix4x4 rotation = glm::mat4_cast(glm::inverse(t.rotation()));
    Matrix4x4 translation(1.0f);
    translation[3] = Vector4(-t.position(), 1.0f);
    return rotation * translation;
}

Matrix4x4 Camera::projectionMatrix() const {
    // Left-handed perspective into OpenGL's clip space: camera-space z in [near, far] maps to [-1, 1].
    const float f = 1.0f / std::tan(m_fieldOfView * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m(0.0f);
    m[0][0] = f / aspect();
    m[1][1] = f;
    // With near 1 and far 3 this is 2 and the offset below is -3: z = 1 gives (2 - 3) / 1 = -1,
    // and z = 3 gives (6 - 3) / 3 = 1.
    m[2][2] = (m_far + m_near) / (m_far - m_near);
    // Copies camera-space z into w, which makes the divide by w shrink distant things.
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * m_far * m_near / (m_far - m_near);
    return m;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Vector3 p = Vector3(worldToCameraMatrix() * Vector4(worldPoint, 1.0f));
    const float tanHalf = std::tan(m_fieldOfView * Mathf::Deg2Rad * 0.5f);
    // A point in the camera's own plane has no projection; it is reported as the view's centre at
    // depth 0. Points behind the camera do get through, mirrored and with negative z, so callers
    // must check the sign of z.
    if (std::abs(p.z) < 1e-12f) return {0.5f, 0.5f, 0.0f};
    // At 90 degrees and aspect 2, camera-space (2, 1, 2) gives nx = 2 / (2 * 1 * 2) = 0.5 and ny =
    // 0.5, hence viewport (0.75, 0.75, 2).
    const float nx = p.x / (p.z * tanHalf * aspect());
    const float ny = p.y / (p.z * tanHalf);
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

// Undoes WorldToScreenPoint. The z passed in is the depth along the camera's forward axis, not the
// length of the line to the point; at z = 0 every pixel maps to the camera's position.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const Vector3 viewport = ScreenToViewportPoint(screenPoint);
    const float tanHalf = std::tan(m_fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float z = screenPoint.z;
    const Vector3 local((viewport.x * 2.0f - 1.0f) * tanHalf * aspect() * z, (viewport.y * 2.0f - 1.0f) * tanHalf * z, z);
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewportPoint) const {
    return {viewportPoint.x * static_cast<float>(pixelWidth()), viewportPoint.y * static_cast<float>(pixelHeight()),
            viewportPoint.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPoint) const {
    return {screenPoint.x / static_cast<float>(pixelWidth()), screenPoint.y / static_cast<float>(pixelHeight()),
            screenPoint.z};
}

// The ray starts on the near plane, so it cannot meet anything closer than what the camera draws.
Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    const Vector3 onNear = ScreenToWorldPoint(Vector3(screenPoint, m_near));
    return Ray(onNear, onNear - transform().position());
}

void Camera::Reflect(TypeBuilder<Camera>& b) {
    // Each plane is checked against the other as the file has it so far: raising both past the defaults
    // needs the far plane first.
    EnumType<CameraClearFlags>({{"SolidColor", CameraClearFlags::SolidColor},
                                {"Depth", CameraClearFlags::Depth},
                                {"Nothing", CameraClearFlags::Nothing},
                                {"Skybox", CameraClearFlags::Skybox}});
    // Loading goes through the same checked setters as code, so an out-of-range authored value
    // throws.
    b.Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .Property(
            "nearClipPlane", &Camera::nearClipPlane,
            [](Camera& camera, float nearPlane) { camera.SetClipPlanes(nearPlane, camera.farClipPlane()); })
        .Property(
            "farClipPlane", &Camera::farClipPlane,
            [](Camera& camera, float farPlane) { camera.SetClipPlanes(camera.nearClipPlane(), farPlane); })
        .Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor)
        .Property("depth", &Camera::depth, &Camera::SetDepth)
        .Property("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags)
        // A bit per layer, as the layer list numbers them.
        .Property(
            "cullingMask", [](const Camera& camera) { return camera.cullingMask().value; },
            [](Camera& camera, std::uint32_t mask) { camera.SetCullingMask(LayerMask{mask}); });
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Camera)
