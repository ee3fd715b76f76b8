#pragma once

#include "level_play/PuzzleLevelInfo.h"

namespace Engine {
class RectTransform;
}

namespace Game {

// The printing chore. Its scene does the work through wired events: a button starts the printer, and
// the printer's completion event calls CompletePrinting, which wins the sub-level.
class PrinterLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<PrinterLevel>& builder);

    // The win, for the scene's wired events (the base's own completion cannot be reached from them).
    void CompletePrinting() { OnLevelCompleted(-1); }
    // For wired events: the tap hint over `target` (the control to press; none while that marker is
    // switched off, as once its control has been used), and away again. Without a tutorial manager
    // they do nothing.
    void ShowTapHint(Engine::RectTransform* target);
    void HideTapHint();
};

}  // namespace Game
