#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
class PrefabAsset;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The bundles a sorting table brings in, in turn: the templates cycle from the first one on.
class MoneySpawnList : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<MoneySpawnList>& builder);

    // Starts over at the first template.
    void Init() { m_index = 0; }
    // The next template, then the counter moves on. Throws std::logic_error when the list is empty.
    const std::shared_ptr<Engine::PrefabAsset>& GetTemplate();
    int Index() const { return m_index; }

    std::vector<std::shared_ptr<Engine::PrefabAsset>> m_templates;

private:
    int m_index = 0;
};

}  // namespace Game
