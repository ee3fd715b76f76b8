#pragma once

#include "level_play/TutorialType.h"
#include "meta/ui/UIPanelData.h"

namespace Game {

// Panel data naming a hint; kept for panels that want to carry one, though no panel reads it today.
class TutorialPanelData : public Zarvo::Meta::Core::UIPanelData {
public:
    Game::TutorialType TutorialType = Game::TutorialType::Tap;
};

}  // namespace Game
