/*
 * Takes the key straight from FullTypeName, so changing that name also changes where records are
 * looked up.
 */
#include "meta/model/IPersistence.h"

namespace Zarvo::Meta::Core {

std::string GetDefaultSaveKey(const IPersistence& persistence) { return persistence.FullTypeName(); }

}  // namespace Zarvo::Meta::Core
