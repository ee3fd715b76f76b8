/*
 * Gives operation types readable names.
 */
#include "meta/ui/UIPanelOperation.h"

namespace Zarvo::Meta::Core {

std::string ToString(UIPanelOperation::OperationType type) {
    switch (type) {
        case UIPanelOperation::OperationType::ShowPanel: return "ShowPanel";
        case UIPanelOperation::OperationType::HidePanel: return "HidePanel";
        case UIPanelOperation::OperationType::UpdatePanel: return "UpdatePanel";
        case UIPanelOperation::OperationType::ChangePanel: return "ChangePanel";
    }
    // Reached only by values outside the enum, so a cast 7 gives "7"; an enumerator added without
    // its own case would also print as a number.
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Zarvo::Meta::Core
