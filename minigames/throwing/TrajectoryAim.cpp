/*
 * Turns a launch into a row of visible dots. Show hides the old dots, has FillAimPoses recompute
 * the sampled path, then walks the samples and moves pooled dots onto them before handing on to
 * BaseAim. The pool is filled once, by whichever of Inject and Awake first finds a container, and
 * its dots are then switched on and off rather than created per aim.
 */
#include "minigames/throwing/TrajectoryAim.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Game {

void TrajectoryAim::Reflect(Engine::TypeBuilder<TrajectoryAim>& builder) {
    builder.Base<BaseAim>()
        .Field("m_pointTemplate", &TrajectoryAim::m_pointTemplate)
        .Field("m_maxPoints", &TrajectoryAim::m_maxPoints)
        .Field("m_maxAimLength", &TrajectoryAim::m_maxAimLength)
        .Field("m_distanceBetweenPoints", &TrajectoryAim::m_distanceBetweenPoints)
        .Field("m_timeStep", &TrajectoryAim::m_timeStep);
}

void TrajectoryAim::Inject(Engine::DiContainer& container) {
    m_container = &container;
    InitializePoints();
}

void TrajectoryAim::Awake() {
    m_aimPoses.assign(static_cast<std::size_t>(std::max(0, m_maxAimLength)), Engine::Vector3(0.0f));
    InitializePoints();
}

// Called from both Inject and Awake. Without a container it returns with the flag still clear, so
// a later Inject can make the dots. The flag is set before the template check, so a missing
// template is logged once and not retried.
void TrajectoryAim::InitializePoints() {
    if (m_pointsMade || !m_container) return;
    m_pointsMade = true;
    if (!m_pointTemplate) {
        Engine::Log::Error("TrajectoryAim '" + gameObject().name() + "': m_pointTemplate is not set; no dots to show");
        return;
    }
    for (int i = 0; i < m_maxPoints; ++i) {
        Engine::GameObject& point = m_container->InstantiatePrefab(*m_pointTemplate, &gameObject());
        point.SetActive(false);
        m_points.emplace_back(&point);
    }
}

void TrajectoryAim::HidePoints() {
    for (const Engine::Ref<Engine::GameObject>& entry : m_points) {
        if (Engine::GameObject* point = entry.Get()) point->SetActive(false);
    }
}

void TrajectoryAim::Hide() {
    HidePoints();
    BaseAim::Hide();
}

// With m_maxPoints 20, a force of 0.5 gives 10 dots, and 0.125 gives 2.5, which rounds to 2.
int TrajectoryAim::PointCount(float force) const {
    // nearbyint rounds as the floating-point environment does: to nearest, halves to even.
    const float wanted = std::nearbyint(static_cast<float>(m_maxPoints) * force);
    // Written as a negated comparison so that NaN also ends as 0 instead of reaching the integer
    // cast.
    if (!(wanted > 0.0f)) return 0;
    return static_cast<int>(wanted);
}

void TrajectoryAim::FillAimPoses(Engine::Vector3 fromPosition, Engine::Vector3 toPosition) {
    // Sized again on each call because m_maxAimLength is a public field that may have changed
    // since Awake; a negative length counts as 0.
    m_aimPoses.resize(static_cast<std::size_t>(std::max(0, m_maxAimLength)));
    const Engine::PhysicsWorld* world = gameObject().world().services().Find<Engine::PhysicsWorld>();
    const Engine::Vector3 gravity = world ? world->gravity() : Engine::Vector3(0.0f, -9.81f, 0.0f);
    for (std::size_t i = 0; i < m_aimPoses.size(); ++i) {
        const float t = m_timeStep * static_cast<float>(i);
        // Position under constant acceleration: start + v * t + g * t² / 2. With v = (0, 5, 0) and
        // the fallback gravity, the sample at t = 1 lies 5 - 4.905 = 0.095 above the start.
        m_aimPoses[i] = fromPosition + toPosition * t + gravity * (t * t * 0.5f);
    }
}

void TrajectoryAim::Show(Engine::Vector3 from, Engine::Vector3 direction, float force, float multiplier) {
    HidePoints();
    FillAimPoses(from, direction * (force * multiplier));
    // The dot count comes from the bare force; multiplier changes the launch speed alone.
    const int count = std::min(PointCount(force), static_cast<int>(m_points.size()));
    int placed = 0;
    float run = 0.0f;
    // Starts at 1 because a step needs a previous sample, so the launch point itself gets no dot.
    for (std::size_t i = 1; i < m_aimPoses.size() && placed < count; ++i) {
        run += Engine::Distance(m_aimPoses[i - 1], m_aimPoses[i]);
        // With a spacing of 0.3, samples 0.2 apart get a dot on every second one (0.4), and
        // samples 0.5 apart on each. The overshoot is dropped when run restarts at 0.
        if (run < m_distanceBetweenPoints) continue;
        if (Engine::GameObject* point = m_points[static_cast<std::size_t>(placed)].Get()) {
            point->SetActive(true);
            point->transform().SetPosition(m_aimPoses[i]);
        }
        ++placed;
        run = 0.0f;
    }
    BaseAim::Show(from, direction, force, multiplier);
}

}  // namespace Game

ENGINE_COMPONENT(Game::TrajectoryAim)
