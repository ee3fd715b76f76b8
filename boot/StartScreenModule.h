#pragma once

#include "meta/modules/Module.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// The screen the boot ends on while the game has no module of its own to show: its environment (a title
// card) is up exactly while the module is shown.
class StartScreenModule : public Zarvo::Meta::Core::Module {
public:
    static void Reflect(Engine::TypeBuilder<StartScreenModule>& builder);
};

}  // namespace Game
