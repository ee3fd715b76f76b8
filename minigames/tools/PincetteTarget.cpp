/*
 * Holds the direction and duration the tweezers read for a pull, and passes its completion on to
 * the handlers set up in m_onTakeOut.
 */
#include "minigames/tools/PincetteTarget.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void PincetteTarget::Reflect(Engine::TypeBuilder<PincetteTarget>& builder) {
    builder.Field("m_onTakeOut", &PincetteTarget::m_onTakeOut)
        .Field("m_takeOutDirection", &PincetteTarget::m_takeOutDirection)
        .Field("m_takeOutTime", &PincetteTarget::m_takeOutTime);
}

void PincetteTarget::OnTakeOut() {
    if (!m_onTakeOut.empty()) m_onTakeOut.Invoke();
}

}  // namespace Game

ENGINE_COMPONENT(Game::PincetteTarget)
