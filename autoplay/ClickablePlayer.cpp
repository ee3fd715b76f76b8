/*
 * Queues a single tap at the screen's centre once the pointer is idle and the view is ready;
 * m_tapped then turns later calls away.
 */
#include "autoplay/ClickablePlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"

namespace Game {

void ClickablePlayer::Play(AutoplayContext& context) {
    if (m_tapped || !context.pointer.idle() || !m_view.Ready(context)) return;
    const Engine::Rect screen = ScreenLocator::ScreenRect();
    context.pointer.Tap({screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f});
    m_tapped = true;
}

}  // namespace Game
