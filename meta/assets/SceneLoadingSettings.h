#pragma once

#include <string>

#include "engine/prefab/SceneManager.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {

// One scene of a module or of the boot's scene switch: which scene, and whether it joins the loaded
// ones or replaces them. Authored as {"m_mode": "Additive", "m_name": "GameCore"}.
struct SceneLoadingSettings {
    static void Reflect(Engine::TypeBuilder<SceneLoadingSettings>& builder);

    Engine::LoadSceneMode m_mode = Engine::LoadSceneMode::Additive;
    std::string m_name;

    Engine::LoadSceneMode Mode() const { return m_mode; }
    const std::string& Name() const { return m_name; }

    friend bool operator==(const SceneLoadingSettings&, const SceneLoadingSettings&) = default;
};

}  // namespace Zarvo::Meta::Core
