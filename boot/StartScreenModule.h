#pragma once

#include "meta/modules/Module.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// A title card the loader configuration can end the boot on instead of the game (a build without the game
// scene, say): its environment is up exactly while the module is shown.
class StartScreenModule : public Zarvo::Meta::Core::Module {
public:
    static void Reflect(Engine::TypeBuilder<StartScreenModule>& builder);
};

}  // namespace Game
