/*
 * Turns a level's dirty stains into finger strokes. Whenever the pointer is idle, Play takes the
 * first stain still dirty, projects its mesh bounds to a screen rectangle, lays a zigzag over it
 * and queues that as one stroke. No sweep starts until the rectangle has held still over several
 * looks and, where pictures are taken, one has been requested. The pass number drives direction,
 * spacing and speed, and goes back to zero for a new stain.
 */
#include "autoplay/CleaningPlayer.h"

#include <algorithm>
#include <cmath>

#include "autoplay/AutoplayContext.h"
#include "autoplay/IAutoplayShots.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/MainCamera.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "minigames/painting/DefaultBrush.h"
#include "minigames/painting/DrawingLevel.h"
#include "minigames/painting/Stain.h"

namespace Game {

namespace {

// A pixel of slack on each value keeps small jitter in the projected bounds from restarting the
// steady count.
bool SameRect(const Engine::Rect& a, const Engine::Rect& b) {
    constexpr float kPixel = 1.0f;
    return std::abs(a.x - b.x) < kPixel && std::abs(a.y - b.y) < kPixel && std::abs(a.width - b.width) < kPixel &&
           std::abs(a.height - b.height) < kPixel;
}

}  // namespace

CleaningPlayer::CleaningPlayer(DrawingLevel& level) : m_level(&level) {}

Stain* CleaningPlayer::NextDirtyStain() const {
    const DrawingLevel* level = m_level.Get();
    if (!level) return nullptr;
    for (const Engine::Ref<Stain>& entry : level->m_stains) {
        Stain* stain = entry.Get();
        if (stain && !stain->IsCompleted()) return stain;
    }
    return nullptr;
}

DefaultBrush* CleaningPlayer::Tool() const {
    const DrawingLevel* level = m_level.Get();
    if (!level) return nullptr;
    for (DefaultBrush* tool : level->gameObject().GetComponentsInChildren<DefaultBrush>()) {
        if (tool->isActiveAndEnabled()) return tool;
    }
    return nullptr;
}

Engine::Camera* CleaningPlayer::CameraOf(const DefaultBrush& tool) {
    // The tool follows the finger through its own camera; that is the view the sweep is aimed in.
    if (Engine::Camera* camera = tool.m_mainCamera.Get()) return camera;
    return Engine::MainCamera();
}

std::optional<Engine::Rect> CleaningPlayer::ExtentOf(Stain& stain, const Engine::Camera& camera) {
    Engine::MeshRenderer* surface = stain.m_meshRenderer.Get();
    if (!surface) surface = stain.gameObject().GetComponentInChildren<Engine::MeshRenderer>();
    if (!surface) return std::nullopt;
    return ScreenLocator::RectOf(surface->bounds(), camera);
}

float CleaningPlayer::RowSpacing(const Engine::Rect& extent, int pass) {
    // For a 400 by 200 extent this is 200 / 4 = 50 pixels.
    const float first = std::clamp(std::min(extent.width, extent.height) / kRowsPerSide, kMinRowSpacing, kMaxRowSpacing);
    // pass / 2 gives both directions of a pair the same spacing: from 50, passes 0 and 1 use 50, 2
    // and 3 use 25, 4 and 5 use 12.5, and later ones 6.25 raised to the minimum of 12.
    return std::max(kMinRowSpacing, first / static_cast<float>(1 << std::min(pass / 2, kTightenings)));
}

float CleaningPlayer::Speed(const Engine::Rect& extent, int pass) {
    // Spacing 50 gives 1000 pixels per second; spacing 25 would give 500 and is raised to 900.
    return std::clamp(RowSpacing(extent, pass) * kSpeedPerRowSpacing, kMinSpeed, kMaxSpeed);
}

std::vector<Engine::Vector2> CleaningPlayer::SweepPath(const Engine::Rect& extent, int pass) {
    const bool alongRows = pass % 2 == 0;
    const float spacing = RowSpacing(extent, pass);
    // Every other pair of passes sets its rows half a row over, between the earlier ones.
    const float phase = (pass / 2) % 2 == 1 ? 0.5f : 0.0f;
    const float acrossMin = alongRows ? extent.yMin() : extent.xMin();
    const float acrossMax = alongRows ? extent.yMax() : extent.xMax();
    const float alongMin = alongRows ? extent.xMin() : extent.yMin();
    const float alongMax = alongRows ? extent.xMax() : extent.yMax();
    std::vector<float> rows;
    // Without the phase, rows start half a spacing inside the edge: 200 pixels across at spacing
    // 50 puts them at 25, 75, 125 and 175.
    for (float at = acrossMin + spacing * (0.5f + phase); at < acrossMax; at += spacing) rows.push_back(at);
    // An extent too narrow for the first row still gets one through its middle, so the path is
    // never empty.
    if (rows.empty()) rows.push_back((acrossMin + acrossMax) * 0.5f);
    std::vector<Engine::Vector2> path;
    path.reserve(rows.size() * 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool forward = i % 2 == 0;
        // Reversing on every other row puts the end of one beside the start of the next, which
        // spares a long diagonal across the stain.
        for (const float along : {forward ? alongMin : alongMax, forward ? alongMax : alongMin}) {
            path.push_back(alongRows ? Engine::Vector2(along, rows[i]) : Engine::Vector2(rows[i], along));
        }
    }
    return path;
}

void CleaningPlayer::Play(AutoplayContext& context) {
    if (!context.pointer.idle()) return;
    Stain* stain = NextDirtyStain();
    DefaultBrush* tool = Tool();
    Engine::Camera* camera = tool ? CameraOf(*tool) : nullptr;
    // Nothing left to sweep: the level's own check decides.
    if (!stain) return;
    if (!camera) {
        m_stuck = tool ? "no camera to aim the tool through" : "no active cleaning tool";
        return;
    }
    // Measured anew before each sweep, so a view that has moved since the last one is still aimed
    // at correctly.
    const std::optional<Engine::Rect> extent = ExtentOf(*stain, *camera);
    if (!extent) {
        m_stuck = "stain '" + stain->gameObject().name() + "' is not on screen";
        return;
    }
    m_stuck.clear();

    if (!m_started) {
        // The first look has nothing to match and gives 0, so six matches in a row take at least
        // seven looks; a jump starts the count over.
        m_steadyFrames = m_lastExtent && SameRect(*m_lastExtent, *extent) ? m_steadyFrames + 1 : 0;
        m_lastExtent = extent;
        if (m_steadyFrames < kSteadyFrames) return;
        if (context.shots && !m_beforeShotTaken) {
            m_beforeShotTaken = true;
            context.shots->Request(context.shotName + "-before");
            return;  // the picture is of the next frame; the first touch comes after it
        }
        m_started = true;
    }
    if (m_stain.Get() != stain) {
        m_stain = stain;
        m_pass = 0;
    }
    std::vector<Engine::Vector2> path = SweepPath(*extent, m_pass);
    // The path says where the tool should go; taking the offset off gives the finger's place,
    // which must itself stay on screen.
    for (Engine::Vector2& point : path) point = ScreenLocator::ClampToScreen(point - tool->m_raycastOffset);
    context.pointer.Stroke(path, Speed(*extent, m_pass));
    ++m_pass;
}

void CleaningPlayer::OnWon(AutoplayContext& context) {
    if (context.shots) context.shots->Request(context.shotName + "-won");
}

}  // namespace Game
