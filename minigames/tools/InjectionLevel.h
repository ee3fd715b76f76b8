#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace Game {

class Mover;

// The injection sub-level: a syringe visits the points of m_targetTransforms in order. The sequence is
// wired in the level's content: each call of CheckFinishLevel sends the mover to the next point (what
// the mover carries takes the syringe there), and the call after the last point wins the sub-level.
// The press hint is shown and hidden from the same wiring, over a marker that follows the syringe.
class InjectionLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<InjectionLevel>& builder);

    void CheckFinishLevel();
    // For the wiring: the tap hint over m_hintTarget (press and hold the syringe), and away again.
    void ShowPressHint();
    void HidePressHint();

    int CurrentIndexTransform() const { return currentIndexTransform; }

    std::vector<Engine::Ref<Engine::Transform>> m_targetTransforms;
    Engine::Ref<Mover> m_mover;
    Engine::Ref<Engine::RectTransform> m_hintTarget;

private:
    void NextPosition();

    int currentIndexTransform = 0;
};

}  // namespace Game
