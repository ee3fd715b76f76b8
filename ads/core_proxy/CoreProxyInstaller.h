#pragma once

#include "engine/di/Installer.h"

namespace Zarvo::CoreProxy {

// Puts the inert FakeAdsManagerProxy behind IAdsProxy and IAnalyticsProxy, one shared instance for
// both (and for FakeAdsManagerProxy itself). It belongs with the meta framework's core bindings,
// which cannot name it from below, so whoever installs those installs this right after them. An ads
// proxy installer that runs later unbinds both interfaces and binds the real proxy in their place.
class CoreProxyInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override;

    static void BindFakeProxy(Engine::DiContainer& container);
};

}  // namespace Zarvo::CoreProxy
