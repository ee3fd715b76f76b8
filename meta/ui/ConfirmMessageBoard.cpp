/*
 * Shows a message and one button from the panel data. Initialize and UpdatePanel both hand the
 * data to the base first and then call Refresh, which reads it back through Data().
 */
#include "meta/ui/ConfirmMessageBoard.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "meta/localization/LocalizedText.h"

namespace Zarvo::Meta::Core {

void ConfirmMessageBoard::Reflect(Engine::TypeBuilder<ConfirmMessageBoard>& builder) {
    builder.Base<UIPanel>()
        .Field("m_message", &ConfirmMessageBoard::m_message)
        .Field("m_buttonName", &ConfirmMessageBoard::m_buttonName)
        .Method("OnClick", &ConfirmMessageBoard::OnClick);
}

// Remembers the term authored on the button before Refresh first passes that label on, so it can
// serve as the default name.
void ConfirmMessageBoard::Awake() {
    if (Engine::Text* label = m_buttonName.Get()) m_buttonDefaultName = LocalizedText::LabelTerm(*label);
}

void ConfirmMessageBoard::Initialize(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::Initialize(std::move(data));
    Refresh();
}

void ConfirmMessageBoard::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    Refresh();
}

void ConfirmMessageBoard::Refresh() {
    if (!Data()) return;
    if (Engine::Text* message = m_message.Get()) LocalizedText::SetLabel(*message, Data()->Message);
    ShowButtonLabel(m_buttonName.Get(), Data()->Button, m_buttonDefaultName);
}

// A button without an action still hides the board; the action runs first, while the board has not
// yet been asked to hide.
void ConfirmMessageBoard::OnClick() {
    if (Data() && Data()->Button.Action) Data()->Button.Action();
    InvokeHidePanel();
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::ConfirmMessageBoard)
