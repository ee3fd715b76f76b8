#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "meta/ui/PanelDataCast.h"
#include "meta/ui/UIPanel.h"
#include "meta/ui/UiMessageBoardButton.h"

namespace Engine {
class Text;
}

namespace Zarvo::Meta::Core {

// A message board: a panel whose data is of kind T. Unlike UiPanel<T>, the typed data is taken before
// the base sees it and dropped after the base let go of it. Data of another kind throws
// PanelDataCastError.
template <class T>
    requires std::derived_from<T, UIPanelData>
class UIMessageBoard : public UIPanel {
public:
    void Initialize(std::shared_ptr<UIPanelData> data) override {
        m_data = PanelDataAs<T>(data, PanelId());
        UIPanel::Initialize(std::move(data));
    }
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override {
        m_data = PanelDataAs<T>(data, PanelId());
        UIPanel::UpdatePanel(std::move(data));
    }
    void DeInitialize() override {
        UIPanel::DeInitialize();
        m_data.reset();
    }

    const std::shared_ptr<T>& Data() const { return m_data; }

private:
    std::shared_ptr<T> m_data;
};

// Shows a button's label: its type's name, or the label's authored default when the type is None.
void ShowButtonLabel(Engine::Text* label, const UiMessageBoardButton& button, const std::string& defaultName);

}  // namespace Zarvo::Meta::Core
