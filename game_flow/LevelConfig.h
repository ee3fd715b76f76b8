#pragma once

#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// Base of per-level data assets: a level asset is either an object template with a level component or
// one of these, which configures the level object already placed in the game scene.
class LevelConfig : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<LevelConfig>& builder);
};

}  // namespace Game
