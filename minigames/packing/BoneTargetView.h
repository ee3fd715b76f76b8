#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The look of a body handle: its sprite in the active colour while held, the inactive one otherwise.
class BoneTargetView : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BoneTargetView>& builder);

    void SetTargetActivated(bool value);

    Engine::Ref<Engine::SpriteRenderer> m_spriteRenderer;
    Engine::Color m_inactiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_activeColor{0.5f, 1.0f, 0.5f, 1.0f};

protected:
    void Awake() override { SetTargetActivated(false); }
};

}  // namespace Game
