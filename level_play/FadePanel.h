#pragma once

#include "meta/ui/UIPanel.h"

namespace Game {

// Covers the screen between sub-levels that ask for a fade. Its look and its show and hide clips are
// all authored; the panel base plays them.
class FadePanel : public Zarvo::Meta::Core::UIPanel {
public:
    static void Reflect(Engine::TypeBuilder<FadePanel>& builder);
};

}  // namespace Game
