#pragma once

#include <memory>

namespace Engine {
class Installer;
class ProjectContext;
}  // namespace Engine

namespace Game {

// Hooks the loader configuration into the project-wide container, so that every module's settings
// records and bindings and the framework's shared services exist before the first scene loads.
class LoaderConfigsRegistration {
public:
    // Run once on the project context before it installs: registers OnPreInstallProjectContext.
    static void ProjectContextRegistration(Engine::ProjectContext& project);

    // Loads the "LoaderConfigs" asset from the resources and puts it first among the project's installers,
    // the framework's shared services right after it, and appends its template installers to the
    // project's template installers. Throws std::runtime_error when the content has no such asset.
    static void OnPreInstallProjectContext(Engine::ProjectContext& project);
};

}  // namespace Game
