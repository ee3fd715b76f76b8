/*
 * Turns a button type into its label text, or its number when it has no name.
 */
#include "meta/ui/UiMessageBoardButton.h"

namespace Zarvo::Meta::Core {

std::string ToString(UiMessageBoardButtonType type) {
    switch (type) {
        case UiMessageBoardButtonType::None: return "None";
        case UiMessageBoardButtonType::Ok: return "Ok";
        case UiMessageBoardButtonType::No: return "No";
        case UiMessageBoardButtonType::Confirm: return "Confirm";
        case UiMessageBoardButtonType::Exit: return "Exit";
    }
    // Reached only by a value outside the enum: one cast from 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Zarvo::Meta::Core
