#include "minigames/painting/SprayCan.h"

#include "engine/reflect/TypeBuilder.h"
#include "minigames/painting/SprayCanView.h"

namespace Game {

void SprayCan::Reflect(Engine::TypeBuilder<SprayCan>& builder) {
    builder.Base<DefaultBrush>().Field("m_sprayCanView", &SprayCan::m_sprayCanView);
}

void SprayCan::OnUpdate(float) {
    HandleInput();
    if (SprayCanView* view = m_sprayCanView.Get()) view->SetParticleActive(IsInputHandle());
    // The can hisses for as long as it sprays, moving or not.
    if (IsInputHandle()) KeepWorkSound();
}

}  // namespace Game

ENGINE_COMPONENT(Game::SprayCan)
