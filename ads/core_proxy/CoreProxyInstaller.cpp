/*
 * Both entry points end in the same single binding; the static one lets code without an installer
 * object make it on a container.
 */
#include "ads/core_proxy/CoreProxyInstaller.h"

#include "ads/core_proxy/FakeAdsManagerProxy.h"
#include "engine/di/DiContainer.h"

namespace Zarvo::CoreProxy {

void CoreProxyInstaller::InstallBindings(Engine::DiContainer& container) { BindFakeProxy(container); }

void CoreProxyInstaller::BindFakeProxy(Engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<FakeAdsManagerProxy, IAdsProxy, IAnalyticsProxy>().AsSingle();
}

}  // namespace Zarvo::CoreProxy
