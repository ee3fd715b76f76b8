#pragma once

#include <optional>
#include <string>
#include <vector>

#include "autoplay/ISubLevelPlayer.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
}

namespace Game {

class DefaultBrush;
class DrawingLevel;
class Stain;

// Cleans a stain sub-level: drags the tool over each stain still dirty, in the level's order, in
// zigzag sweeps across the stain's extent on screen, lifting after each sweep (a lift makes the level
// look again). Every second sweep crosses the one before; the rows tighten every two sweeps, so what
// one pass leaves between its rows the next ones reach. The tool sits m_raycastOffset pixels from the
// finger, so the finger runs that much beside the path the tool is to take.
class CleaningPlayer : public ISubLevelPlayer {
public:
    // Rows of the first sweeps: a fraction of the stain's smaller side on screen, within these bounds.
    static constexpr float kRowsPerSide = 4.0f;
    static constexpr float kMinRowSpacing = 12.0f;  // pixels
    static constexpr float kMaxRowSpacing = 160.0f;
    // The finger moves a third of a row per frame at 60 frames per second, so the tool's stamps overlap,
    // within bounds that keep tight rows from crawling and wide ones from skipping.
    static constexpr float kSpeedPerRowSpacing = 20.0f;  // pixels per second for each pixel of row spacing
    static constexpr float kMinSpeed = 900.0f;            // pixels per second
    static constexpr float kMaxSpeed = 3200.0f;
    // The rows halve every two sweeps, this many times at most; later sweeps keep shifting them.
    static constexpr int kTightenings = 3;
    // Frames the view must hold still before the first sweep (the camera glides in as a level starts).
    static constexpr int kSteadyFrames = 6;

    explicit CleaningPlayer(DrawingLevel& level);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override;
    std::string Stuck() const override { return m_stuck; }

    // The sweep over `extent` (screen pixels) for pass `pass` (0 and up), as tool positions; the first
    // pass runs along rows, the next along columns, and so on.
    static std::vector<Engine::Vector2> SweepPath(const Engine::Rect& extent, int pass);
    static float RowSpacing(const Engine::Rect& extent, int pass);
    static float Speed(const Engine::Rect& extent, int pass);

private:
    Stain* NextDirtyStain() const;
    DefaultBrush* Tool() const;
    static Engine::Camera* CameraOf(const DefaultBrush& tool);
    // Where the stain shows on screen.
    static std::optional<Engine::Rect> ExtentOf(Stain& stain, const Engine::Camera& camera);

    Engine::Ref<DrawingLevel> m_level;
    Engine::Ref<Stain> m_stain;  // the one being swept
    int m_pass = 0;
    bool m_started = false;  // the first sweep has been queued
    bool m_beforeShotTaken = false;
    std::string m_stuck;
    std::optional<Engine::Rect> m_lastExtent;
    int m_steadyFrames = 0;
};

}  // namespace Game
