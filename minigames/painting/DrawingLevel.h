#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Game {

class IInputManager;
class Stain;

// The cleaning sub-level: wins once every stain reads as clean. The stains are checked in list order
// (Stain::CheckCompletion, which completes a stain that reads clean), and a pass stops at the first one
// still dirty, so a later stain is not checked (and cannot complete) before those ahead of it are clean. A pass runs on every finger lift and every m_frameCheckResult-th frame
// (the first frame included); the drag hint goes as soon as any stain shows progress past its first
// reading (what the picture of a splat leaves clear reads as progress before any stroke). A sub-level whose
// content points the hint at a stain (m_hintWaitsForCamera, with ShowDragHint wired to the camera's
// arrival) shows it there once the camera stands still, rather than where the hint layer keeps it.
class DrawingLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<DrawingLevel>& builder);

    void Inject(Engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    void HandleCleaningResult();
    // Shows the drag hint over the UI element `target` (a marker kept over a stain), unless cleaning has
    // begun already. Without a target the hint shows where it stands.
    void ShowDragHint(Engine::RectTransform* target);

    int FrameCheckResult() const { return m_frameCheckResult; }
    // Throws std::invalid_argument below 1: the check runs every that many frames.
    void SetFrameCheckResult(int frames);
    bool IsTutorialShowed() const { return m_isTutorialShowed; }
    int CurrentFrame() const { return m_currentframe; }

    std::vector<Engine::Ref<Stain>> m_stains;
    bool m_hintWaitsForCamera = false;  // Initialize leaves the hint to ShowDragHint
    Engine::Ref<IInputManager> m_inputManager;

protected:
    void Update() override;

private:
    void OnInputUp(Engine::Vector2 position);
    // Whether `progress`, read from stain number `stain`, is past where that stain started.
    bool Cleaned(std::size_t stain, float progress);

    int m_frameCheckResult = 15;
    bool m_isTutorialShowed = false;
    int m_currentframe = 0;
    bool m_subscribed = false;
    bool m_isStarted = false;
    std::vector<float> m_startProgress;  // per stain, its first reading this start; -1 before it
};

}  // namespace Game
