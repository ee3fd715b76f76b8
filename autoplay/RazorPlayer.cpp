/*
 * Measures what hair is left and strokes the pointer across it, one sweep for each Play call that
 * finds the pointer idle. StandingHair merges the world boxes of the active hair objects,
 * ScreenLocator turns the result into a screen rectangle, and CleaningPlayer::SweepPath turns that
 * into points to follow. The hair is measured again before each stroke, so later strokes cover
 * only what still stands.
 */
#include "autoplay/RazorPlayer.h"

#include <vector>

#include "autoplay/AutoplayContext.h"
#include "autoplay/CleaningPlayer.h"
#include "autoplay/IAutoplayShots.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/MainCamera.h"
#include "engine/physics/Collider.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "minigames/tools/Razor.h"
#include "minigames/tools/RazorLevel.h"

namespace Game {

RazorPlayer::RazorPlayer(RazorLevel& level) : m_level(&level) {}

std::optional<Engine::Bounds> RazorPlayer::StandingHair(const RazorLevel& level) {
    const Engine::Transform* parent = level.m_parentHair.Get();
    if (!parent || !parent->gameObject().activeInHierarchy()) return std::nullopt;
    std::optional<Engine::Bounds> all;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        const Engine::GameObject& hair = parent->gameObject().child(i);
        if (!hair.activeInHierarchy()) continue;
        const auto* collider = hair.GetComponent<Engine::Collider>();
        // A hair without a collider still counts, as a box with no extent at its position.
        const Engine::Bounds bounds = collider ? collider->bounds() : Engine::Bounds(hair.transform().position(), {});
        // The first box is copied rather than merged into a default one, which could stretch the
        // result to a place where no hair stands.
        if (all) {
            all->Encapsulate(bounds);
        } else {
            all = bounds;
        }
    }
    return all;
}

void RazorPlayer::Play(AutoplayContext& context) {
    RazorLevel* level = m_level.Get();
    if (!level || !context.pointer.idle()) return;
    const Razor* razor = level->m_razor.Get();
    Engine::Camera* camera = razor ? razor->m_mainCamera.Get() : nullptr;
    if (!camera) camera = Engine::MainCamera();
    if (!razor || !camera) {
        m_stuck = razor ? "no camera to aim the razor through" : "no razor";
        return;
    }
    const std::optional<Engine::Bounds> hair = StandingHair(*level);
    if (!hair) return;  // all shaved: the level's own count decides
    std::optional<Engine::Rect> extent = ScreenLocator::RectOf(*hair, *camera);
    if (!extent) {
        m_stuck = "the hair is not on screen";
        return;
    }
    m_stuck.clear();
    if (!m_started) {
        // Checked only until the first stroke: shaving changes the extent and so moves its centre,
        // which would keep resetting the count.
        if (!m_view.Settled(extent->center())) return;
        if (context.shots && !m_beforeShotTaken) {
            m_beforeShotTaken = true;
            context.shots->Request(context.shotName + "-before");
            return;
        }
        m_started = true;
    }
    // Hair 200 pixels wide starting at x = 100 gives a sweep that starts at x = 70 and is 260
    // wide.
    const Engine::Rect sweep(extent->x - kMargin, extent->y - kMargin, extent->width + 2 * kMargin,
                             extent->height + 2 * kMargin);
    std::vector<Engine::Vector2> path = CleaningPlayer::SweepPath(sweep, m_pass);
    // Subtracting the offset makes finger plus offset land on the path point. Clamping comes last
    // so that the finger itself stays on screen.
    for (Engine::Vector2& point : path) point = ScreenLocator::ClampToScreen(point - razor->m_raycastOffset);
    context.pointer.Stroke(path, kSpeed);
    ++m_pass;
}

void RazorPlayer::OnWon(AutoplayContext& context) {
    if (context.shots) context.shots->Request(context.shotName + "-won");
}

}  // namespace Game
