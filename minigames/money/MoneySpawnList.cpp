/*
 * Hands out bundle templates in rotation, using a counter that advances on each successful call
 * until Init sets it back to 0.
 */
#include "minigames/money/MoneySpawnList.h"

#include <stdexcept>

#include "engine/reflect/TypeBuilder.h"
#include "engine/prefab/PrefabAsset.h"

namespace Game {

void MoneySpawnList::Reflect(Engine::TypeBuilder<MoneySpawnList>& builder) {
    builder.Field("m_templates", &MoneySpawnList::m_templates);
}

const std::shared_ptr<Engine::PrefabAsset>& MoneySpawnList::GetTemplate() {
    if (m_templates.empty()) {
        throw std::logic_error("MoneySpawnList '" + name() + "': m_templates is empty; list at least one bundle template");
    }
    // The counter itself is not wrapped, just the index taken from it: with three templates, a
    // counter of 4 picks index 1.
    const std::size_t index = static_cast<std::size_t>(m_index) % m_templates.size();
    ++m_index;
    return m_templates[index];
}

}  // namespace Game

ENGINE_ASSET(Game::MoneySpawnList)
