/*
 * Stores a non-owning pointer to the container; the BindData overload without parameters
 * dereferences it later, so the container must still be alive then.
 */
#include "meta/modules/ScriptableModuleInstaller.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Core {

void ScriptableModuleInstaller::Reflect(Engine::TypeBuilder<ScriptableModuleInstaller>&) {}

ScriptableModuleInstaller::~ScriptableModuleInstaller() = default;

void ScriptableModuleInstaller::InstallBindings(Engine::DiContainer& container) { m_container = &container; }

}  // namespace Zarvo::Meta::Core

ENGINE_ASSET(Zarvo::Meta::Core::ScriptableModuleInstaller)
