#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Zarvo::Meta::Core {

enum class UiMessageBoardButtonType : std::int32_t { None = 0, Ok = 1, No = 2, Confirm = 3, Exit = 4 };

// "None", "Ok", "No", "Confirm", "Exit": the label a button of that type shows (a localisation term).
std::string ToString(UiMessageBoardButtonType type);

// A message board button: its type names its label; its action, if any, runs when it is pressed.
class UiMessageBoardButton {
public:
    UiMessageBoardButton() = default;
    UiMessageBoardButton(UiMessageBoardButtonType type, std::function<void()> action)
        : Type(type), Action(std::move(action)) {}

    UiMessageBoardButtonType Type = UiMessageBoardButtonType::None;
    std::function<void()> Action;
};

}  // namespace Zarvo::Meta::Core
