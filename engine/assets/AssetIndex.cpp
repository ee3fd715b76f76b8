/*
 * Turns the JSON asset list into checked entries and answers lookups over them. Reading parses the
 * file, validates each asset object in file order, keeps the ones that raised no error, and then
 * builds the GUID and address maps over the kept list. Problems are collected instead of stopping
 * at the first, so one run reports them across the whole list. The maps hold positions in the
 * entry vector, which is not changed once they are built; the pointers that lookups return point
 * into that vector and last as long as the index does.
 */
#include "engine/assets/AssetIndex.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentFiles.h"
#include "engine/core/JsonText.h"
#include "engine/reflect/IAssetResolver.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string Quote(std::string_view text) { return ContentFiles::Quote(text); }

// Compares whole path components, so "a/../b.png" is refused while "a..b.png" passes. Backslashes
// are refused first because only some platforms treat them as separators, and the same index has
// to mean the same files everywhere.
bool SafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

// Appends to `out` only the entries that pass every check. A wrong overall shape ends the read
// with one error; a problem inside one asset costs only that asset.
void ReadIndex(const std::string& root, const Json& doc, std::vector<AssetEntry>& out, ContentErrors& errors) {
    const std::string file = ContentFiles::DisplayPath(AssetIndex::kFileName);
    if (!doc.is_object()) {
        errors.Add(file, "", "expected an object with an \"assets\" array, got " + std::string(doc.type_name()));
        return;
    }
    // An unknown top-level field is reported, but the assets are still read.
    for (const auto& [key, value] : doc.items()) {
        if (key != "assets") errors.Add(file, "/" + key, "unknown field " + Quote(key) + " (expected \"assets\")");
    }
    if (!doc.contains("assets")) {
        errors.Add(file, "", "missing the \"assets\" array");
        return;
    }
    // The const operator[] must not be used with an absent key, so the contains() check above has
    // to come first.
    const Json& list = doc["assets"];
    if (!list.is_array()) {
        errors.Add(file, "/assets", "expected an array, got " + list.dump());
        return;
    }

    // These hold positions in the file for the "first at" messages, unlike the index's own maps,
    // which hold positions among the kept entries. An asset rejected for another reason still
    // claims its GUID and address here, so a later duplicate of it is reported too.
    std::map<std::string, std::size_t> guidAt;  // -> position in the file
    std::map<std::string, std::size_t> addressAt;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        const std::string at = "/assets/" + std::to_string(i);
        if (!item.is_object()) {
            errors.Add(file, at, "expected an asset object, got " + item.dump());
            continue;
        }
        // The error count at the start of the asset; any growth by the end of the loop body means
        // that it is rejected.
        const std::size_t before = errors.size();
        AssetEntry entry;
        entry.index = i;

        for (const auto& [key, value] : item.items()) {
            if (key != "guid" && key != "path" && key != "type" && key != "address" && key != "labels") {
                errors.Add(file, at + "/" + key,
                           "unknown field " + Quote(key) + " (expected guid, path, type, address, labels)");
            }
        }
        // Returns false after reporting a missing or non-string field, so the caller skips the
        // content checks and the field yields one error, not two.
        auto requireString = [&](const char* field, std::string& target) {
            if (!item.contains(field)) {
                errors.Add(file, at, std::string("missing \"") + field + "\"");
                return false;
            }
            const Json& v = item[field];
            if (!v.is_string()) {
                errors.Add(file, at + "/" + field, "expected a string, got " + v.dump());
                return false;
            }
            target = v.get<std::string>();
            return true;
        };

        if (requireString("guid", entry.guid)) {
            if (!IsValidGuid(entry.guid)) {
                errors.Add(file, at + "/guid",
                           "malformed GUID " + Quote(entry.guid) + " (expected 32 lower-case hex digits)");
            } else if (auto it = guidAt.find(entry.guid); it != guidAt.end()) {
                errors.Add(
                    file, at + "/guid",
                    "duplicate GUID " + Quote(entry.guid) + " (first at /assets/" + std::to_string(it->second) + ")");
            } else {
                guidAt.emplace(entry.guid, i);
            }
        }
        std::string type;
        if (requireString("type", type)) {
            if (auto kind = ParseAssetKind(type)) {
                entry.kind = *kind;
            } else {
                // The kind keeps its default here, which does no harm because the added error
                // keeps the entry out.
                errors.Add(file, at + "/type",
                           "unknown asset type " + Quote(type) + " (expected one of " + AssetKindNames() + ")");
            }
        }
        if (requireString("path", entry.path)) {
            if (!SafeRelativePath(entry.path)) {
                errors.Add(file, at + "/path",
                           "path " + Quote(entry.path) +
                               " must be relative to the content folder, '/'-separated, "
                               "without \"..\"");
            } else {
                // With an error code the query does not throw; a path that cannot be examined
                // counts as missing.
                std::error_code ec;
                if (!fs::is_regular_file(fs::path(root) / entry.path, ec)) {
                    errors.Add(file, at + "/path", "missing file " + Quote(entry.path));
                }
            }
        }
        if (item.contains("address")) {
            const Json& v = item["address"];
            if (!v.is_string()) {
                errors.Add(file, at + "/address", "expected a string, got " + v.dump());
            } else {
                entry.address = v.get<std::string>();
                // An empty address is the same as none, so many assets may have one without being
                // duplicates.
                if (!entry.address.empty()) {
                    if (auto it = addressAt.find(entry.address); it != addressAt.end()) {
                        errors.Add(file, at + "/address",
                                   "duplicate address " + Quote(entry.address) + " (first at /assets/" +
                                       std::to_string(it->second) + ")");
                    } else {
                        addressAt.emplace(entry.address, i);
                    }
                }
            }
        }
        if (item.contains("labels")) {
            const Json& v = item["labels"];
            if (!v.is_array()) {
                errors.Add(file, at + "/labels", "expected an array of strings, got " + v.dump());
            } else {
                // Each bad label is reported at its own position, and the rest are still checked.
                for (std::size_t j = 0; j < v.size(); ++j) {
                    if (!v[j].is_string() || v[j].get<std::string>().empty()) {
                        errors.Add(file, at + "/labels/" + std::to_string(j),
                                   "expected a label (a non-empty string), got " + v[j].dump());
                    } else {
                        entry.labels.push_back(v[j].get<std::string>());
                    }
                }
            }
        }
        // With three assets of which /assets/1 is bad, the last keeps index 2 but sits at position
        // 1 in `out`.
        if (errors.size() == before) out.push_back(std::move(entry));
    }
}


}  // namespace

// A non-null result does not mean a clean read: JSON of the wrong shape gives an empty index plus
// errors, so callers must look at `errors` as well.
std::unique_ptr<AssetIndex> AssetIndex::Read(const std::string& contentRoot, ContentErrors& errors) {
    const std::string display = ContentFiles::DisplayPath(kFileName);
    std::vector<std::uint8_t> bytes;
    std::string readError;
    if (!ContentFiles::Read(fs::path(contentRoot) / kFileName, bytes, readError)) {
        errors.Add(display, "", readError + " in " + Quote(contentRoot));
        return nullptr;
    }
    Json doc;
    try {
        doc = JsonText::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const Json::exception& e) {
        errors.Add(display, "", "not valid JSON: " + ContentFiles::ParseErrorText(e.what()));
        return nullptr;
    }
    auto index = std::make_unique<AssetIndex>();
    ReadIndex(contentRoot, doc, index->m_entries, errors);
    // Runs after all entries are in place. Duplicates were rejected during the read, so each
    // emplace inserts a new key.
    for (std::size_t i = 0; i < index->m_entries.size(); ++i) {
        index->m_byGuid.emplace(index->m_entries[i].guid, i);
        if (!index->m_entries[i].address.empty()) index->m_byAddress.emplace(index->m_entries[i].address, i);
    }
    return index;
}

const AssetEntry* AssetIndex::FindByGuid(std::string_view guid) const {
    // The map's transparent comparator lets the view be searched for without building a string.
    auto it = m_byGuid.find(guid);
    return it == m_byGuid.end() ? nullptr : &m_entries[it->second];
}

const AssetEntry* AssetIndex::FindByAddress(std::string_view address) const {
    if (address.empty()) return nullptr;
    auto it = m_byAddress.find(address);
    return it == m_byAddress.end() ? nullptr : &m_entries[it->second];
}

const AssetEntry* AssetIndex::Find(std::string_view guidOrAddress) const {
    // If one asset's address equals another's GUID, the GUID wins.
    if (const AssetEntry* entry = FindByGuid(guidOrAddress)) return entry;
    return FindByAddress(guidOrAddress);
}

// An entry that lists the same label twice still appears once.
std::vector<const AssetEntry*> AssetIndex::WithLabel(std::string_view label) const {
    std::vector<const AssetEntry*> out;
    for (const AssetEntry& entry : m_entries) {
        if (entry.HasLabel(label)) out.push_back(&entry);
    }
    return out;
}

}  // namespace Engine
