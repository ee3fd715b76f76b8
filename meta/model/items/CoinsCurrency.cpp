/*
 * Gives a new coins item its id and a zero balance, and registers its save tag during static
 * initialisation.
 */
#include "meta/model/items/CoinsCurrency.h"

#include "meta/model/SaveTypeRegistrar.h"

namespace Zarvo::Meta::Core {

CoinsCurrency::CoinsCurrency() {
    SetId(std::string(kId));
    SetValue(0.0);
}

namespace {
const SaveTypeRegistrar<CoinsCurrency, IItem> g_coinsTag(
    "Model.Item.Currency.CoinsCurrency, zarvo-meta");
}  // namespace

}  // namespace Zarvo::Meta::Core
