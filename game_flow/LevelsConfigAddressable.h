#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// The level asset table: entry i of LevelInfos names the loadable asset at entry i of Levels (an
// object template with a level component, or a level data asset).
class LevelsConfigAddressable : public Engine::ScriptableAsset {
public:
    struct LevelInfo {
        std::string Name;
        bool NeedInstantiate = false;  // authored, not read

        static void Reflect(Engine::TypeBuilder<LevelInfo>& builder);
    };

    // One loadable level asset, authored as {"m_AssetGUID": "<guid>"}.
    class LevelReference : public Engine::AssetReference {
    public:
        LevelReference() = default;
        explicit LevelReference(std::string guid) : Engine::AssetReference(std::move(guid)) {}
        static void Reflect(Engine::TypeBuilder<LevelReference>& builder);
    };

    static void Reflect(Engine::TypeBuilder<LevelsConfigAddressable>& builder);

    // The first LevelInfos entry named `levelId` (exact comparison). Throws std::out_of_range naming
    // the id when there is none.
    const LevelInfo& GetLevelInfo(std::string_view levelId) const;
    // The Levels entry at the position of that LevelInfos entry: the same entry (and so the same load)
    // for every call with the id. Throws std::out_of_range for an unknown id or a Levels list too short.
    LevelReference& GetLevel(std::string_view levelId);

    std::vector<LevelReference> Levels;
    std::vector<LevelInfo> LevelInfos;

private:
    std::size_t IndexOf(std::string_view levelId) const;
};

}  // namespace Game
