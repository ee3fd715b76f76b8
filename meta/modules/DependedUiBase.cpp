/*
 * Ties a panel to the showing and hiding of a module part. Both hooks run the base hook, stop if
 * the part has no usable start panel, and then pass the panel's GUID to the UI manager found at
 * injection. A missing manager is logged as an error and the panel request is dropped, so the part
 * itself still changes state.
 */
#include "meta/modules/DependedUiBase.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanel.h"
#include "meta/ui/UIPanelData.h"

namespace Zarvo::Meta::Core {

void DependedUiBase::Reflect(Engine::TypeBuilder<DependedUiBase>& builder) {
    builder.Base<BaseModule>().Field("_startPanelRef", &DependedUiBase::_startPanelRef);
}

DependedUiBase::DependedUiBase() = default;
DependedUiBase::~DependedUiBase() = default;

std::shared_ptr<UIPanelData> DependedUiBase::CreatePanelData() { return std::make_shared<UIPanelData>(); }

void DependedUiBase::InjectFields(Engine::DiContainer& container) {
    BaseModule::InjectFields(container);
    // Only a part with a start panel needs the manager, so one without can live in a context that has
    // none; a part that has a panel and no manager says so when it is shown.
    m_uiManager = container.TryResolve<UIManager>().get();
}

// Without an asset database no key can be checked, so the part counts as having no panel and the
// manager is never asked for.
bool DependedUiBase::HasStartPanel() const {
    const Engine::AssetDatabase* assets = gameObject().world().services().Find<Engine::AssetDatabase>();
    return assets && _startPanelRef.RuntimeKeyIsValid(*assets);
}

// `what` is the verb put into the log message. Callers must test the result, which is null after
// the error is logged.
UIManager* DependedUiBase::RequireManager(const char* what) const {
    UIManager* manager = m_uiManager.Get();
    if (!manager) {
        Engine::Log::Error(TypeName() + ": cannot " + what + " panel " + _startPanelRef.guid() +
                           ": no UI manager is bound or it is gone");
    }
    return manager;
}

void DependedUiBase::OnShow() {
    BaseModule::OnShow();
    if (!HasStartPanel()) return;
    if (UIManager* manager = RequireManager("show")) {
        // Show stores the arguments before it calls OnShow, so an override of CreatePanelData can
        // already read them through BaseArgs.
        manager->ShowPanel(_startPanelRef.guid(), CreatePanelData(), Container(), nullptr, false);
    }
}

void DependedUiBase::OnHide() {
    BaseModule::OnHide();
    if (!HasStartPanel()) return;
    if (UIManager* manager = RequireManager("hide")) manager->HidePanel(_startPanelRef.guid(), nullptr, false);
}

}  // namespace Zarvo::Meta::Core

ENGINE_RECORD_AS(Zarvo::Meta::Core::DependedUiBase::PanelAssetReference, "DependedUiBase.PanelAssetReference")
ENGINE_COMPONENT(Zarvo::Meta::Core::DependedUiBase)
