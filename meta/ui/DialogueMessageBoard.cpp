/*
 * Shows a message with two buttons whose labels and actions come from the panel data. Initialize
 * fills in all three texts, while UpdatePanel redraws just the message; the click handlers read
 * the actions from the current data at the moment of the click.
 */
#include "meta/ui/DialogueMessageBoard.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "meta/localization/LocalizedText.h"

namespace Zarvo::Meta::Core {

void DialogueMessageBoard::Reflect(Engine::TypeBuilder<DialogueMessageBoard>& builder) {
    builder.Base<UIPanel>()
        .Field("m_message", &DialogueMessageBoard::m_message)
        .Field("m_confirmButtonName", &DialogueMessageBoard::m_confirmButtonName)
        .Field("m_declineButtonName", &DialogueMessageBoard::m_declineButtonName)
        .Method("OnConfirmButtonClick", &DialogueMessageBoard::OnConfirmButtonClick)
        .Method("OnDeclineButtonClick", &DialogueMessageBoard::OnDeclineButtonClick);
}

// Captures both authored terms before Initialize hands the labels to ShowButtonLabel, which
// receives them as default names. A label that is not assigned leaves its default empty.
void DialogueMessageBoard::Awake() {
    if (Engine::Text* label = m_confirmButtonName.Get()) m_confirmButtonDefaultName = LocalizedText::LabelTerm(*label);
    if (Engine::Text* label = m_declineButtonName.Get()) m_declineButtonDefaultName = LocalizedText::LabelTerm(*label);
}

void DialogueMessageBoard::Initialize(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::Initialize(std::move(data));
    // The base call has to come first because it receives the data; without data the texts stay as
    // they are.
    if (!Data()) return;
    ShowMessage();
    ShowButtonLabel(m_confirmButtonName.Get(), Data()->ConfirmButton, m_confirmButtonDefaultName);
    ShowButtonLabel(m_declineButtonName.Get(), Data()->DeclineButton, m_declineButtonDefaultName);
}

void DialogueMessageBoard::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    if (Data()) ShowMessage();
}

void DialogueMessageBoard::ShowMessage() {
    if (Engine::Text* message = m_message.Get()) LocalizedText::SetLabel(*message, Data()->Message);
}

// The action is optional, the hide is not: with no data or an empty action the click just closes
// the board.
void DialogueMessageBoard::OnConfirmButtonClick() {
    if (Data() && Data()->ConfirmButton.Action) Data()->ConfirmButton.Action();
    InvokeHidePanel();
}

void DialogueMessageBoard::OnDeclineButtonClick() {
    if (Data() && Data()->DeclineButton.Action) Data()->DeclineButton.Action();
    InvokeHidePanel();
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::DialogueMessageBoard)
