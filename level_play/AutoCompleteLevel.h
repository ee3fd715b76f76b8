#pragma once

#include "level_play/PuzzleLevelInfo.h"

namespace Game {

// A sub-level with nothing to do: it wins itself on its first frame, after the start sequence, and
// plays the usual celebration, camera return and report. Useful for interludes and for testing the flow.
class AutoCompleteLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<AutoCompleteLevel>& builder);

protected:
    void Start() override;
};

}  // namespace Game
