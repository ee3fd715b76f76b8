#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/di/TypeName.h"
#include "meta/ui/UIPanelData.h"

namespace Zarvo::Meta::Core {

// Panel data of one kind handed to a panel (or board, or widget) that takes another.
class PanelDataCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Views panel data as T: none stays none; data of another kind throws PanelDataCastError naming both
// kinds and the panel.
template <class T>
    requires std::derived_from<T, UIPanelData>
std::shared_ptr<T> PanelDataAs(const std::shared_ptr<UIPanelData>& data, const std::string& panelId) {
    if (!data) return nullptr;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(data);
    if (!typed) {
        const UIPanelData& given = *data;
        throw PanelDataCastError("panel " + panelId + ": data of type " + Engine::DiTypeName(typeid(given)) +
                                 " cannot be used as " + Engine::DiTypeName(typeid(T)));
    }
    return typed;
}

}  // namespace Zarvo::Meta::Core
