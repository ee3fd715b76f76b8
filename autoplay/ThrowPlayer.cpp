/*
 * Play is called over and over and moves through three phases: it waits for a held throwable that
 * has settled in view, aims, then watches until the throwable is back in the hand. Aiming runs
 * across calls, since a pull's dots can be read only after the pointer has made it: TryNext moves
 * the finger, and the next Play with an idle pointer scores that pull with Miss. The best pull so
 * far carries over into the finer rounds.
 */
#include "autoplay/ThrowPlayer.h"

#include <algorithm>
#include <limits>

#include "autoplay/AutoplayContext.h"
#include "autoplay/IAutoplayShots.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/MainCamera.h"
#include "engine/physics/Collider.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "minigames/throwing/Throwable.h"
#include "minigames/throwing/ThrowLevel.h"
#include "minigames/throwing/TrajectoryAim.h"

namespace Game {

namespace {

// Projects p on the line through a and b and clamps it to the segment, so a point past an end
// measures to that end: for a (0,0,0), b (10,0,0) and p (13,4,0), t is 1.3 cut to 1 and the
// distance is 5. Two equal points would divide by zero, so t stays 0 there.
float SegmentDistance(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 p) {
    const Engine::Vector3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return Engine::Distance(a + ab * t, p);
}

}  // namespace

ThrowPlayer::ThrowPlayer(ThrowLevel& level) : m_level(&level) {}

float ThrowPlayer::Miss(Engine::Vector3 from, const std::vector<Engine::Vector3>& dots, Engine::Vector3 target) {
    if (dots.empty()) return std::numeric_limits<float>::infinity();
    float nearest = SegmentDistance(from, dots.front(), target);
    for (std::size_t i = 1; i < dots.size(); ++i) nearest = std::min(nearest, SegmentDistance(dots[i - 1], dots[i], target));
    return nearest;
}

// Keeps the order of Points(), as Miss joins neighbours into segments. An empty list means no path
// is shown.
std::vector<Engine::Vector3> ThrowPlayer::ShownDots() const {
    std::vector<Engine::Vector3> dots;
    const ThrowLevel* level = m_level.Get();
    const auto* aim = level ? dynamic_cast<const TrajectoryAim*>(level->m_aim.Get()) : nullptr;
    if (!aim || !aim->gameObject().activeInHierarchy()) return dots;
    for (const Engine::Ref<Engine::GameObject>& entry : aim->Points()) {
        const Engine::GameObject* dot = entry.Get();
        if (dot && dot->activeInHierarchy()) dots.push_back(dot->transform().position());
    }
    return dots;
}

std::optional<Engine::Vector3> ThrowPlayer::TargetPoint() const {
    const ThrowLevel* level = m_level.Get();
    const Engine::GameObject* target = level ? level->m_target.Get() : nullptr;
    if (!target) return std::nullopt;
    // The middle of what the target takes up: a path through it goes in.
    if (const auto* collider = target->GetComponentInChildren<Engine::Collider>()) return collider->bounds().center;
    return target->transform().position();
}

void ThrowPlayer::QueueCandidates() {
    m_candidates.clear();
    if (m_round == 0) {
        // Down runs from 120 to 720 in 11 values and side from -360 to 360 in 13, so 143 pulls.
        // Screen y grows upwards, hence the minus.
        for (float down = kMinPull; down <= kMaxPull; down += kCoarseStep) {
            for (float side = -kMaxSideways; side <= kMaxSideways; side += kCoarseStep) m_candidates.push_back({side, -down});
        }
        return;
    }
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // The middle is left out, as its miss is already known.
            if (dx != 0 || dy != 0) m_candidates.push_back(m_best + Engine::Vector2(static_cast<float>(dx), static_cast<float>(dy)) * m_step);
        }
    }
}

void ThrowPlayer::StartAiming(AutoplayContext& context) {
    const Engine::Rect screen = ScreenLocator::ScreenRect();
    m_pressAt = {screen.width * kPressX, screen.height * kPressY};
    context.pointer.Press(m_pressAt);
    m_round = 0;
    m_step = kCoarseStep;
    // Infinity lets the first pull that draws dots win, while one without dots, itself infinite,
    // never passes the < test in Play.
    m_bestMiss = std::numeric_limits<float>::infinity();
    m_trying.reset();
    QueueCandidates();
    m_phase = Phase::Aiming;
}

void ThrowPlayer::TryNext(AutoplayContext& context) {
    if (m_candidates.empty()) {
        if (m_round < kRefinements) {
            ++m_round;
            // Four rounds of eight neighbours shrink the step from 60 to 30, 15, 7.5 and 3.75
            // pixels.
            m_step *= 0.5f;
            QueueCandidates();
        } else {
            // The best pull found: go there and let go.
            context.pointer.MoveTo(ScreenLocator::ClampToScreen(m_pressAt + m_best), 0.0f);
            // The path it settled on, as the player sees it just before letting go.
            if (context.shots) context.shots->Request(context.shotName + "-aim");
            context.pointer.Wait(0.1f);
            context.pointer.Release();
            m_phase = Phase::Thrown;
            return;
        }
    }
    m_trying = m_candidates.back();
    m_candidates.pop_back();
    // m_trying keeps the unclamped pull; the final move clamps m_best the same way, so it ends at
    // the point that was scored.
    context.pointer.MoveTo(ScreenLocator::ClampToScreen(m_pressAt + *m_trying), 0.0f);
}

void ThrowPlayer::Play(AutoplayContext& context) {
    ThrowLevel* level = m_level.Get();
    const Throwable* throwable = level ? level->m_throwable.Get() : nullptr;
    if (!level || !throwable) {
        m_stuck = "nothing to throw";
        return;
    }
    if (!context.pointer.idle()) return;
    const Engine::Camera* camera = Engine::MainCamera();
    const std::optional<Engine::Vector3> target = TargetPoint();
    if (!camera || !target) {
        m_stuck = camera ? "no target to aim at" : "no camera";
        return;
    }
    switch (m_phase) {
        case Phase::Waiting: {
            if (!throwable->IsHeld()) return;
            const Engine::Vector3 seen = camera->WorldToScreenPoint(throwable->transform().position());
            if (!m_view.Settled({seen.x, seen.y})) return;
            if (context.shots && !m_beforeShotTaken) {
                m_beforeShotTaken = true;
                context.shots->Request(context.shotName + "-before");
                return;
            }
            // Set ahead of the outcome, so Stuck() already has the reason if aiming never leads
            // further.
            m_stuck = "no pull drew a path near the target";
            StartAiming(context);
            TryNext(context);
            return;
        }
        case Phase::Aiming: {
            if (m_trying) {
                const float miss = Miss(throwable->transform().position(), ShownDots(), *target);
                if (miss < m_bestMiss) {
                    m_bestMiss = miss;
                    m_best = *m_trying;
                }
                m_trying.reset();
            }
            TryNext(context);
            return;
        }
        case Phase::Thrown:
            m_stuck = "the throw missed and came back";
            // Back untouched: aim again.
            if (throwable->IsHeld() && !level->HasHit()) {
                m_phase = Phase::Waiting;
                // The view must settle anew before the next press; m_beforeShotTaken stays set, so
                // the "-before" shot is not repeated.
                m_view.Reset();
            }
            return;
    }
}

void ThrowPlayer::OnWon(AutoplayContext& context) {
    if (context.shots) context.shots->Request(context.shotName + "-won");
}

}  // namespace Game
