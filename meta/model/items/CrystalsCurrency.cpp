/*
 * Registers the crystals currency as an IItem under its save tag during static initialisation.
 */
#include "meta/model/items/CrystalsCurrency.h"

#include "meta/model/SaveTypeRegistrar.h"

namespace Zarvo::Meta::Core {

namespace {
const SaveTypeRegistrar<CrystalsCurrency, IItem> g_crystalsTag(
    "Model.Item.Currency.CrystalsCurrency, zarvo-meta");
}  // namespace

}  // namespace Zarvo::Meta::Core
