/*
 * Opens the engine's assets over the content directory and instantiates prefabs from them,
 * fetching the prefab through Load and handing the same database to the instantiator.
 */
#include "support/ShippedContent.h"

#include "engine/runtime/EngineAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"

namespace Tests {

// m_openErrors is declared before m_assets, so it is already constructed when the opening call
// receives it.
ShippedContent::ShippedContent(Errors errors)
    : m_errors(errors), m_assets(Engine::OpenEngineAssets(ODDJOBS_CONTENT_DIR, m_openErrors)) {}

Engine::GameObject& ShippedContent::Instantiate(const std::string& guid, Engine::Scene& scene) {
    auto prefab = Load<Engine::PrefabAsset>(guid);
    Engine::InstantiateOptions options;
    options.scene = &scene;
    options.assets = m_assets.get();
    Engine::ContentErrors errors;
    Engine::GameObject* root = Engine::PrefabInstantiator::Instantiate(*prefab, options, errors);
    if (m_errors == Errors::Fail) {
        EXPECT_TRUE(errors.empty()) << errors.ToString();
    }
    if (!root) throw std::runtime_error(guid + " did not instantiate: " + errors.ToString());
    return *root;
}

}  // namespace Tests
