#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// A button in the 3D scene, pressed by tapping its collider. Click mode fires on the press (optionally
// bobbing in and out); hold mode fires on the press and again when the finger lets go or slides off.
class WorldButton : public Engine::Component {
public:
    enum class TypeActivity : std::int32_t { Click = 0, Hold = 1 };

    static void Reflect(Engine::TypeBuilder<WorldButton>& builder);

    // Editor helper: the pose the button has now becomes its pressed-in pose.
    void SetDefaultEndMovePosition();
    bool IsMoving() const { return m_isMoving; }
    bool IsHoldButton() const { return m_isHoldButton; }

    bool m_isEnable = true;
    TypeActivity m_typeActivity = TypeActivity::Click;
    Engine::EditorEvent m_editorMouseDown;
    Engine::EditorEvent m_editorMouseUp;
    bool m_isEnableAnimation = false;
    float m_duration = 0.5f;
    Engine::Vector3 m_endMovePosition{0.0f};
    Engine::Vector3 m_startMovePosition{0.0f};

protected:
    void Awake() override;
    void OnMouseDown() override;
    void OnMouseUp() override { Release(); }
    void OnMouseExit() override { Release(); }

private:
    void Release();
    void PlayClickAnimation();

    bool m_isMoving = false;
    bool m_isHoldButton = false;
};

}  // namespace Game
