/*
 * Describes one panel request as a plain value that can wait in a queue. Each of the four
 * constructors fills the fields its kind of request needs and leaves the others at their defaults.
 * The type is a separate argument that no constructor checks, so the caller must pass the one that
 * matches the constructor used.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "meta/ui/UIPanelData.h"

namespace Engine {
class DiContainer;
}

namespace Zarvo::Meta::Core {

// One request to the UI manager's queue.
class UIPanelOperation {
public:
    // Numbering starts at 1, so zero is none of these operations.
    enum class OperationType : std::int32_t { ShowPanel = 1, HidePanel = 2, UpdatePanel = 3, ChangePanel = 4 };

    // Show.
    UIPanelOperation(OperationType type, std::string panelId, std::shared_ptr<UIPanelData> data,
                     Engine::DiContainer* injectContainer, std::function<void()> completeAction, bool isInstanceAnim)
        : Type(type),
          PanelId(std::move(panelId)),
          Data(std::move(data)),
          InjectContainer(injectContainer),
          CompleteAction(std::move(completeAction)),
          IsInstanceAnim(isInstanceAnim) {}
    // Hide.
    UIPanelOperation(OperationType type, std::string panelId, std::function<void()> completeAction, bool isInstanceAnim)
        : Type(type), PanelId(std::move(panelId)), CompleteAction(std::move(completeAction)), IsInstanceAnim(isInstanceAnim) {}
    // Change: hides `hidePanelId`, shows `panelId`.
    UIPanelOperation(OperationType type, std::string hidePanelId, std::string panelId, std::shared_ptr<UIPanelData> data,
                     Engine::DiContainer* injectContainer, std::function<void()> completeAction, bool isInstanceAnim)
        : Type(type),
          PanelId(std::move(panelId)),
          HidePanelId(std::move(hidePanelId)),
          Data(std::move(data)),
          InjectContainer(injectContainer),
          CompleteAction(std::move(completeAction)),
          IsInstanceAnim(isInstanceAnim) {}
    // Update.
    UIPanelOperation(OperationType type, std::string panelId, std::shared_ptr<UIPanelData> data)
        : Type(type), PanelId(std::move(panelId)), Data(std::move(data)) {}

    // Has no default of its own; each constructor sets it.
    OperationType Type;
    // The panel the request acts on; in a change, the one to show.
    std::string PanelId;
    // Filled only by the change constructor, otherwise empty.
    std::string HidePanelId;
    // Shared, so the data stays alive as long as the request does; null after the hide
    // constructor.
    std::shared_ptr<UIPanelData> Data;
    // Not owned; a container outlives the requests made with it.
    Engine::DiContainer* InjectContainer = nullptr;
    // Left empty by the update constructor and possibly by callers; calling an empty std::function
    // throws, so test it first.
    std::function<void()> CompleteAction;
    bool IsInstanceAnim = false;
};

// "ShowPanel", "HidePanel", "UpdatePanel", "ChangePanel"; the number for a value outside them.
std::string ToString(UIPanelOperation::OperationType type);

}  // namespace Zarvo::Meta::Core
