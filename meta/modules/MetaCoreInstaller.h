#pragma once

#include "engine/di/Installer.h"

namespace Engine {
class DiContainer;
}

namespace Zarvo::Meta::Core {

// The framework's shared services for the project-wide container: the command factories, storage, the
// asset provider and the signal bus. It runs after the loader configuration has bound every module's
// settings and installer. The inert ads and analytics proxy that also belongs here lives above the meta
// layer, in the ads library's CoreProxyInstaller, so whoever installs this installs that right after.
class MetaCoreInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Zarvo::Meta::Core
