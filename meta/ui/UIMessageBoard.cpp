/*
 * Picks the text for a message board button and passes it to the label through LocalizedText; a
 * null label is skipped.
 */
#include "meta/ui/UIMessageBoard.h"

#include "engine/ui/Text.h"
#include "meta/localization/LocalizedText.h"
#include "meta/ui/UiMessageBoardButton.h"

namespace Zarvo::Meta::Core {

void ShowButtonLabel(Engine::Text* label, const UiMessageBoardButton& button, const std::string& defaultName) {
    if (!label) return;
    LocalizedText::SetLabel(*label, button.Type == UiMessageBoardButtonType::None ? defaultName : ToString(button.Type));
}

}  // namespace Zarvo::Meta::Core
