/*
 * Keeps one program-wide list of providers: the constructor adds its own address and the
 * destructor removes it, so the list owns nothing.
 */
#include "meta/ui/AssetPathProviderAttribute.h"

#include <algorithm>
#include <utility>

namespace Zarvo::Meta::Core {

namespace {
// Filled before main by the static declarations; read on the main thread only.
std::vector<const AssetPathProviderAttribute*>& Providers() {
    // Built on first use, so a provider constructed during static initialisation in another file
    // can register whatever order the files initialise in.
    static std::vector<const AssetPathProviderAttribute*> providers;
    return providers;
}
}  // namespace

AssetPathProviderAttribute::AssetPathProviderAttribute(std::string typeName, Predicate isMessageBoard, Predicate isHud)
    : m_typeName(std::move(typeName)), m_isMessageBoard(isMessageBoard), m_isHud(isHud) {
    Providers().push_back(this);
}

AssetPathProviderAttribute::~AssetPathProviderAttribute() {
    auto& providers = Providers();
    providers.erase(std::remove(providers.begin(), providers.end(), this), providers.end());
}

std::vector<const AssetPathProviderAttribute*> AssetPathProviderAttribute::All() { return Providers(); }

}  // namespace Zarvo::Meta::Core
