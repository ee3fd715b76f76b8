/*
 * Sorts panel ids into message boards and HUD panels by comparing text, not pointers.
 */
#include "meta/ui/UIPanels.h"

#include "meta/ui/AssetPathProviderAttribute.h"

namespace Zarvo::Meta::Core {

bool UIPanels::IsMessageBoard(std::string_view panelId) {
    return panelId == ConfirmPopup || panelId == DialoguePopup || panelId == NotificationPopup;
}

bool UIPanels::IsHud(std::string_view panelId) { return panelId == CoinsPanel; }

namespace {
// Built during static initialization; it receives the two tests as function pointers under the
// name "UIPanels".
const AssetPathProviderAttribute g_uiPanelsProvider{"UIPanels", &UIPanels::IsMessageBoard, &UIPanels::IsHud};
}  // namespace

}  // namespace Zarvo::Meta::Core
