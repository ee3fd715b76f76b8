#pragma once

#include <string>
#include <utility>

#include "meta/ui/UIPanelData.h"
#include "meta/ui/UiMessageBoardButton.h"

namespace Zarvo::Meta::Core {

// What the message boards show. A message is a localisation term; text without a translation shows as
// it is.
class ConfirmMessageBoardData : public UIPanelData {
public:
    ConfirmMessageBoardData() = default;
    explicit ConfirmMessageBoardData(std::string message, UiMessageBoardButton button = {})
        : Message(std::move(message)), Button(std::move(button)) {}

    std::string Message;
    UiMessageBoardButton Button;
};

class DialogueMessageBoardData : public UIPanelData {
public:
    DialogueMessageBoardData() = default;
    DialogueMessageBoardData(std::string message, UiMessageBoardButton confirmButton, UiMessageBoardButton declineButton)
        : Message(std::move(message)), ConfirmButton(std::move(confirmButton)), DeclineButton(std::move(declineButton)) {}

    std::string Message;
    UiMessageBoardButton ConfirmButton;
    UiMessageBoardButton DeclineButton;
};

class NotificationMessageBoardData : public UIPanelData {
public:
    NotificationMessageBoardData() = default;
    explicit NotificationMessageBoardData(std::string message, float lifeTime = 1.0f)
        : Message(std::move(message)), LifeTime(lifeTime) {}

    std::string Message;
    // Seconds until the board hides itself.
    float LifeTime = 1.0f;
};

}  // namespace Zarvo::Meta::Core
