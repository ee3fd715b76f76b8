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

// A message with one button.
class ConfirmMessageBoard : public UIMessageBoard<ConfirmMessageBoardData> {
public:
    static void Reflect(Engine::TypeBuilder<ConfirmMessageBoard>& builder);

    void Initialize(std::shared_ptr<UIPanelData> data) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override;

    // Wired to the button: its action, then the board's hide.
    void OnClick();

    Engine::Ref<Engine::Text> m_message;
    Engine::Ref<Engine::Text> m_buttonName;
    std::string m_buttonDefaultName;

protected:
    void Awake() override;

private:
    void Refresh();
};

}  // namespace Zarvo::Meta::Core
