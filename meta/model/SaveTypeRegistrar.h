#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/di/TypeName.h"
#include "meta/model/RecordFields.h"
#include "meta/model/SaveTypeRegistry.h"

namespace Zarvo::Meta::Core {

// Makes Concrete known to saved data under `tag`, wherever one of Declared... is declared (the class
// itself is always included, so a tag naming it reads where it is declared too). Place one as a static
// object beside the class:
//
//   const SaveTypeRegistrar<CoinsCurrency, IItem> kCoinsTag("Model.Item.Currency.CoinsCurrency, zarvo-meta");
template <class Concrete, class... Declared>
    requires(SaveRecord<Concrete> && std::is_default_constructible_v<Concrete> && !std::is_abstract_v<Concrete> &&
             (std::is_base_of_v<Declared, Concrete> && ...))
class SaveTypeRegistrar {
public:
    explicit SaveTypeRegistrar(std::string_view tag) {
        Register<Concrete>(tag);
        (Register<Declared>(tag), ...);
    }

private:
    template <class D>
    static void Register(std::string_view tag) {
        SaveTypeEntry entry{std::string(tag), typeid(D), typeid(Concrete), Engine::DiTypeName(typeid(D)),
                            Engine::DiTypeName(typeid(Concrete)), {}, {}};
        entry.writeMembers = [](const void* declaredObject, SaveOut& out) {
            const D& declared = *static_cast<const D*>(declaredObject);
            if constexpr (std::is_polymorphic_v<D>) {
                RecordFields<Concrete>::Instance().WriteMembers(dynamic_cast<const Concrete&>(declared), out);
            } else {
                RecordFields<Concrete>::Instance().WriteMembers(static_cast<const Concrete&>(declared), out);
            }
        };
        entry.read = [](const SaveIn& in) -> std::shared_ptr<void> {
            auto made = std::make_shared<Concrete>();
            RecordFields<Concrete>::Instance().ReadMembers(in, *made);
            return std::static_pointer_cast<void>(std::static_pointer_cast<D>(std::move(made)));
        };
        SaveTypeRegistry::Add(std::move(entry));
    }
};

}  // namespace Zarvo::Meta::Core
