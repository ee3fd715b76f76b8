/*
 * Play starts one long stroke and then only watches it: while the finger is down, each call checks
 * whether the grip is gone or the level done, and cuts the stroke short if so. A new stroke needs
 * an idle pointer, a grip and tweezers that have settled on screen.
 */
#include "autoplay/TweezersPlayer.h"

#include <vector>

#include "autoplay/AutoplayContext.h"
#include "autoplay/IAutoplayShots.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/MainCamera.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "minigames/tools/Pincette.h"
#include "minigames/tools/TakeOutLevel.h"

namespace Game {

TweezersPlayer::TweezersPlayer(TakeOutLevel& level) : m_level(&level) {}

void TweezersPlayer::Play(AutoplayContext& context) {
    TakeOutLevel* level = m_level.Get();
    const Pincette* tweezers = level ? level->m_pincette.Get() : nullptr;
    if (!level || !tweezers) {
        m_stuck = "no tweezers";
        return;
    }
    // Comes before the idle check, because the stroke has to end with the grip and not run out its
    // path.
    if (context.pointer.pressed()) {
        // The target let go of: lift, and wait for the tweezers to grip the next one.
        if (!tweezers->IsGripping() || level->IsCompleted()) context.pointer.Cancel();
        return;
    }
    if (!context.pointer.idle()) return;
    if (!tweezers->IsGripping()) {
        m_stuck = "the tweezers never gripped a target";
        m_view.Reset();
        return;
    }
    const Engine::Camera* camera = Engine::MainCamera();
    if (!camera) {
        m_stuck = "no camera";
        return;
    }
    const Engine::Vector3 seen = camera->WorldToScreenPoint(tweezers->transform().position());
    if (!m_view.Settled({seen.x, seen.y})) return;
    if (context.shots && !m_beforeShotTaken) {
        m_beforeShotTaken = true;
        context.shots->Request(context.shotName + "-before");
        return;
    }
    m_stuck = "pulling did not bring the target out";
    // Below the tweezers, clear of them, drawing back and forth towards the player.
    const Engine::Rect screen = ScreenLocator::ScreenRect();
    const Engine::Vector2 start = ScreenLocator::ClampToScreen({screen.width * 0.5f, screen.height * 0.3f}, 80.0f);
    std::vector<Engine::Vector2> path{start};
    const float stepSeconds = 220.0f / kSpeed;
    // One sweep of 220 pixels at 900 a second takes about 0.244 s, so i stops at 49, the last
    // below 12 s.
    for (int i = 1; static_cast<float>(i) * stepSeconds < kStrokeSeconds; ++i) {
        const float side = i % 2 == 0 ? -110.0f : 110.0f;
        // Steps 1 to 5 sink by 25 to 125 pixels and step 6 returns to the starting height, so the
        // zigzag stays in a band below start.
        const float down = static_cast<float>(i % 6) * -25.0f;
        path.push_back(ScreenLocator::ClampToScreen(start + Engine::Vector2(side, down), 40.0f));
    }
    context.pointer.Stroke(path, kSpeed);
}

void TweezersPlayer::OnWon(AutoplayContext& context) {
    if (context.shots) context.shots->Request(context.shotName + "-won");
}

}  // namespace Game
