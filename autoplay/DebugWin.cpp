/*
 * Looks the overlay up again whenever the kept reference is empty, and presses win only if
 * m_levelResult is set.
 */
#include "autoplay/DebugWin.h"

#include "autoplay/WorldSearch.h"
#include "game_flow/DebugController.h"

namespace Game {

bool DebugWin::operator()() {
    if (!m_overlay) m_overlay = FindInWorld<DebugController>(m_world);
    DebugController* overlay = m_overlay.Get();
    if (!overlay || !overlay->m_levelResult) return false;
    overlay->OnWinLevel();
    return true;
}

}  // namespace Game
