/*
 * Turns the provider's two load events into one command result: Execute subscribes and starts a
 * preload, and whichever event arrives first detaches both handlers and reports. Inject must run
 * before Execute.
 */
#include "meta/assets/LoadAssetsCommand.h"

#include <stdexcept>

#include "engine/di/DiContainer.h"
#include "meta/assets/AssetsProvider.h"

namespace Zarvo::Meta::Core {

LoadAssetsCommand::LoadAssetsCommand() = default;

// The provider outlives its waiters; a command dropped while waiting must not be called.
LoadAssetsCommand::~LoadAssetsCommand() { Unsubscribe(); }

void LoadAssetsCommand::Inject(Engine::DiContainer& container) { _assetsProvider = container.Resolve<AssetsProvider>(); }

void LoadAssetsCommand::Execute() {
    if (!_assetsProvider) throw std::logic_error("LoadAssetsCommand: no assets provider (the command was not injected)");
    // The flag keeps a second Execute during a wait from adding the handlers twice.
    if (!m_subscribed) {
        _assetsProvider->LoadCompleted.Add(this, &LoadAssetsCommand::OnLoadCompleted);
        _assetsProvider->LoadFailed.Add(this, &LoadAssetsCommand::OnLoadFailed);
        m_subscribed = true;
    }
    // The handlers are attached before this call, so an event raised inside it is still heard.
    _assetsProvider->PreloadAssets();
}

void LoadAssetsCommand::Unsubscribe() {
    if (!m_subscribed || !_assetsProvider) return;
    m_subscribed = false;
    _assetsProvider->LoadCompleted.Remove(this, &LoadAssetsCommand::OnLoadCompleted);
    _assetsProvider->LoadFailed.Remove(this, &LoadAssetsCommand::OnLoadFailed);
}

void LoadAssetsCommand::OnLoadCompleted() {
    Unsubscribe();
    // Reporting comes last, because a handler may release the command.
    OnCompleted(true);
}

void LoadAssetsCommand::OnLoadFailed(const std::string& /*message: logged by the provider*/) {
    Unsubscribe();
    OnCompleted(false);
}

}  // namespace Zarvo::Meta::Core
