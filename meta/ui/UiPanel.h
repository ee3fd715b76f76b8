#pragma once

#include <concepts>
#include <memory>

#include "meta/ui/PanelDataCast.h"
#include "meta/ui/UIPanel.h"

namespace Zarvo::Meta::Core {

// A panel whose data is of kind T, handed over already cast. Data of another kind throws
// PanelDataCastError, after BaseData was set.
template <class T>
    requires std::derived_from<T, UIPanelData>
class UiPanel : public UIPanel {
public:
    void Initialize(std::shared_ptr<UIPanelData> data) override {
        UIPanel::Initialize(data);
        m_data = PanelDataAs<T>(data, PanelId());
    }
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override {
        UIPanel::UpdatePanel(data);
        m_data = PanelDataAs<T>(data, PanelId());
    }
    // The typed view goes before the base data it views.
    void DeInitialize() override {
        m_data.reset();
        UIPanel::DeInitialize();
    }

protected:
    const std::shared_ptr<T>& Data() const { return m_data; }

private:
    std::shared_ptr<T> m_data;
};

}  // namespace Zarvo::Meta::Core
