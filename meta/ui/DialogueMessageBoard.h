#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "meta/ui/MessageBoardData.h"
#include "meta/ui/UIMessageBoard.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// A message with a confirm and a decline button. An update changes the message only; the button
// labels stay as the board was initialised.
class DialogueMessageBoard : public UIMessageBoard<DialogueMessageBoardData> {
public:
    static void Reflect(Engine::TypeBuilder<DialogueMessageBoard>& builder);

    void Initialize(std::shared_ptr<UIPanelData> data) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override;

    // Wired to the buttons: the button's action, then the board's hide.
    void OnConfirmButtonClick();
    void OnDeclineButtonClick();

    Engine::Ref<Engine::Text> m_message;
    Engine::Ref<Engine::Text> m_confirmButtonName;
    Engine::Ref<Engine::Text> m_declineButtonName;
    std::string m_confirmButtonDefaultName;
    std::string m_declineButtonDefaultName;

protected:
    void Awake() override;

private:
    void ShowMessage();
};

}  // namespace Zarvo::Meta::Core
