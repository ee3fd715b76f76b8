/*
 * Tints a handle's sprite according to whether the handle is held, called by BoneTarget and open
 * to wired events.
 */
#include "minigames/packing/BoneTargetView.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

void BoneTargetView::Reflect(Engine::TypeBuilder<BoneTargetView>& builder) {
    builder.Field("m_spriteRenderer", &BoneTargetView::m_spriteRenderer)
        .Field("m_inactiveColor", &BoneTargetView::m_inactiveColor)
        .Field("m_activeColor", &BoneTargetView::m_activeColor)
        .Method("SetTargetActivated", &BoneTargetView::SetTargetActivated);
}

void BoneTargetView::SetTargetActivated(bool value) {
    // Without a sprite the call does nothing, so a handle can work with no visible marker.
    if (Engine::SpriteRenderer* sprite = m_spriteRenderer.Get()) sprite->SetColor(value ? m_activeColor : m_inactiveColor);
}

}  // namespace Game

ENGINE_COMPONENT(Game::BoneTargetView)
