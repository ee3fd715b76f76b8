#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetEntry.h"
#include "engine/reflect/ContentError.h"

namespace Engine {

// The content index, <contentRoot>/assets.json: every asset's GUID, path, kind, address and labels.
// Only entries that passed every check are held; the others are reported when the file is read.
class AssetIndex {
public:
    static constexpr std::string_view kFileName = "assets.json";

    // Null when the file cannot be read or is not JSON. Otherwise every problem found is added to
    // `errors` as "content/assets.json: /assets/3/guid: ..." and the entries without one are kept.
    static std::unique_ptr<AssetIndex> Read(const std::string& contentRoot, ContentErrors& errors);

    const std::vector<AssetEntry>& entries() const { return m_entries; }
    // Null when nothing matches.
    const AssetEntry* FindByGuid(std::string_view guid) const;
    const AssetEntry* FindByAddress(std::string_view address) const;
    // A GUID first, then an address.
    const AssetEntry* Find(std::string_view guidOrAddress) const;
    // Every entry carrying `label`, in index order.
    std::vector<const AssetEntry*> WithLabel(std::string_view label) const;

private:
    std::vector<AssetEntry> m_entries;
    std::map<std::string, std::size_t, std::less<>> m_byGuid;
    std::map<std::string, std::size_t, std::less<>> m_byAddress;
};

}  // namespace Engine
