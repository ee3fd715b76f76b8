#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "meta/assets/ComponentReference.h"
#include "meta/modules/BaseModule.h"

namespace Zarvo::Meta::Core {

class UIManager;
class UIPanel;
class UIPanelData;

// The base kind of a module's UI part: what shows the module's panel while the module is shown. The
// binding pass binds UI parts last, once the module and its view are bound.
//
// Showing the part queues a show of its start panel on the UI manager, hiding it queues the hide; the
// panel itself appears and goes as the manager's queue runs. The panel is injected from the module's
// own container, so it reaches the module and its services. A part without a start panel (or with a
// key the content does not know) shows and hides nothing.
class DependedUiBase : public BaseModule {
public:
    // A panel template named by its asset GUID, whose root carries a UIPanel.
    class PanelAssetReference : public ComponentReference<UIPanel> {
    public:
        PanelAssetReference() = default;
        explicit PanelAssetReference(std::string guid) : ComponentReference(std::move(guid)) {}
    };

    static void Reflect(Engine::TypeBuilder<DependedUiBase>& builder);
    DependedUiBase();
    ~DependedUiBase() override;

    const std::type_info& BaseClass() const override { return typeid(DependedUiBase); }

    UIManager* UiManager() const { return m_uiManager.Get(); }
    const PanelAssetReference& StartPanelRef() const { return _startPanelRef; }
    void SetStartPanelRef(PanelAssetReference reference) { _startPanelRef = std::move(reference); }

    // What the start panel is given, made afresh at every show so it reflects that show's arguments.
    virtual std::shared_ptr<UIPanelData> CreatePanelData();

protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnShow() override;
    void OnHide() override;
    void OnBindingInherited(const Binding& /*binding*/) override {}
    void BindBaseClass(Engine::DiContainer& container, const std::optional<std::string>& id) override {
        BindAs<DependedUiBase>(container, id);
    }

    PanelAssetReference _startPanelRef;

private:
    // A key the content knows; the manager is needed only then.
    bool HasStartPanel() const;
    UIManager* RequireManager(const char* what) const;

    Engine::Ref<UIManager> m_uiManager;
};

}  // namespace Zarvo::Meta::Core
