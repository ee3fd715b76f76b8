#pragma once

#include "minigames/painting/Stain.h"

namespace Game {

// Blood on a floor: the target is the whole mask, counted again at every reading.
class BloodStain : public Stain {
public:
    static void Reflect(Engine::TypeBuilder<BloodStain>& builder);

    float Progress() const override;
};

}  // namespace Game
