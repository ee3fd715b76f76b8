/*
 * Declares which contracts the shared test parts carry, such as IGreeter for ShopModule.
 */
#include "tests/meta/modules/ModuleTestParts.h"

#include "meta/modules/ContractBindings.h"

namespace Tests::Modules {
META_CONTRACTS(ShopModule, IGreeter)
META_CONTRACTS(ArgsModule)
META_CONTRACTS(ShopView)
META_CONTRACTS(LoadingStateBehaviour, ILoading)
}  // namespace Tests::Modules
