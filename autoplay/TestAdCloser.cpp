/*
 * Each Look compares the ad screen with what the last one saw: an ad coming up counts as seen, and
 * one going away counts as closed if a tap was sent during it. While it shows, the result is true
 * whether or not a tap was possible.
 */
#include "autoplay/TestAdCloser.h"

#include "ads/sdk/TestAdScreen.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "autoplay/WorldSearch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

bool TestAdCloser::Look(const Engine::World& world, PointerScript& pointer) {
    if (!m_screen) {
        if (Zarvo::Ads::TestAdScreen* screen = FindInWorld<Zarvo::Ads::TestAdScreen>(world)) m_screen = screen;
    }
    Zarvo::Ads::TestAdScreen* screen = m_screen.Get();
    const bool showing = screen && screen->showing();
    if (!showing) {
        if (m_showing && m_tapped) ++m_closed;
        m_showing = false;
        return false;
    }
    if (!m_showing) {
        m_showing = true;
        m_tapped = false;
        ++m_seen;
        // A gesture begun on the level must not carry on under the ad.
        pointer.Cancel();
    }
    const Engine::Text* label = screen->m_closeLabel.Get();
    const Engine::RectTransform* button = screen->m_closeButton.Get();
    if (!label || !button || label->text() != "Close" || !pointer.idle()) return true;
    if (const auto at = ScreenLocator::CentreOf(button->gameObject())) {
        pointer.Tap(*at);
        m_tapped = true;
    }
    return true;
}

}  // namespace Game
