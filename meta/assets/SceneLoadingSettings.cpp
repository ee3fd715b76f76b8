/*
 * Describes the scene settings to the reflection system, so they can be authored as data.
 */
#include "meta/assets/SceneLoadingSettings.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Core {

void SceneLoadingSettings::Reflect(Engine::TypeBuilder<SceneLoadingSettings>& builder) {
    // Authored data refers to the modes by these names, so renaming one breaks existing records.
    Engine::EnumType<Engine::LoadSceneMode>(
        {{"Single", Engine::LoadSceneMode::Single}, {"Additive", Engine::LoadSceneMode::Additive}});
    builder.Field("m_mode", &SceneLoadingSettings::m_mode).Field("m_name", &SceneLoadingSettings::m_name);
}

}  // namespace Zarvo::Meta::Core

ENGINE_RECORD(Zarvo::Meta::Core::SceneLoadingSettings)
