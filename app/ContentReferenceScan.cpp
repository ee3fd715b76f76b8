/*
 * Walks the parsed JSON of the content folder and looks up each GUID-shaped string value in the
 * asset index. Files are taken in sorted order, and each is walked with an explicit stack of
 * values paired with their JSON pointers. That pointer and the file's display path name the place
 * of an error, and the same pair is used to skip places that already have one.
 */
#include "app/ContentReferenceScan.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentFiles.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/IAssetResolver.h"
#include "engine/reflect/JsonFieldReader.h"

namespace Game {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kIndexFile = "assets.json";

// Every JSON file under `root`, as paths relative to it, in a stable order.
std::vector<std::string> JsonFiles(const fs::path& root) {
    std::vector<std::string> files;
    std::error_code ec;
    // Errors land in `ec` instead of being thrown, so a folder that cannot be opened gives an
    // empty list.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        const std::string relative = it->path().lexically_relative(root).generic_string();
        // The whole relative path is compared, so only the index at the root is left out; a file
        // of that name in a subfolder is still scanned.
        if (relative != kIndexFile) files.push_back(relative);
    }
    // Directory iteration has no set order; sorting keeps the error order the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::size_t FindDanglingReferences(const std::string& contentDir, const Engine::AssetDatabase& assets,
                                   const Engine::ContentErrors& alreadyReported, Engine::ContentErrors& errors) {
    std::set<std::pair<std::string, std::string>> reportedPlaces;
    for (const Engine::ContentError& e : alreadyReported.entries()) reportedPlaces.emplace(e.file, e.jsonPath);

    std::size_t references = 0;
    for (const std::string& relative : JsonFiles(contentDir)) {
        std::string text, error;
        if (!Engine::ContentFiles::ReadText(fs::path(contentDir) / relative, text, error)) continue;
        // A file that does not parse is reported by whoever loads it; there is nothing to look into here.
        const Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (document.is_discarded()) continue;
        const std::string file = Engine::AssetDatabase::DisplayPath(relative);

        // Depth-first in the file's order, without recursion, so deep nesting costs heap, not stack.
        std::vector<std::pair<const Json*, std::string>> pending{{&document, ""}};
        while (!pending.empty()) {
            // Moved out before the pop, since the pushes below may reallocate the stack. The value
            // pointers stay good because `document` is not changed.
            auto [value, path] = std::move(pending.back());
            pending.pop_back();
            if (value->is_object()) {
                // Pushed last to first, so the first member is popped first. Keys only go into the
                // path and are not tested as GUIDs.
                for (auto it = value->rbegin(); it != value->rend(); ++it) {
                    pending.emplace_back(&it.value(), Engine::JsonPointer(path, it.key()));
                }
            } else if (value->is_array()) {
                // The test comes before the decrement: size 3 visits 2, 1, 0, and an empty array
                // visits nothing.
                for (std::size_t i = value->size(); i-- > 0;) pending.emplace_back(&(*value)[i], Engine::JsonPointer(path, i));
            } else if (value->is_string()) {
                const std::string& guid = value->get_ref<const std::string&>();
                if (!Engine::IsValidGuid(guid)) continue;
                // Counted before the lookup, so known, dangling and already reported references
                // are all in the total, repeats included.
                ++references;
                if (assets.FindByGuid(guid) || reportedPlaces.count({file, path}) > 0) continue;
                errors.Add(file, path,
                           "no asset with GUID " + guid + " in " + Engine::AssetDatabase::DisplayPath(kIndexFile));
            }
        }
    }
    return references;
}

}  // namespace Game
