#pragma once

#include <cstddef>
#include <string>

namespace Engine {
class AssetDatabase;
class ContentErrors;
}  // namespace Engine

namespace Game {

// Finds every GUID a content file holds that names no asset of the index. Loading catches the references
// the engine resolves as it reads (prefab instances, asset fields), but many are kept as text and looked
// up only when used: a sprite, a loading-screen icon, a level asset of the catalogue. A dangling one of
// those loads cleanly and fails much later (a blank sprite, a game stuck after level 1), so the check
// reads every JSON file of `contentDir` (the index itself aside) and reports each string of 32
// lower-case hex digits, the only form content gives a GUID, that the index does not know, as
// "<file>: <jsonPath>: no asset with GUID ... in content/assets.json". A place `alreadyReported` already
// has an error for is left to that error. Returns the number of GUID references looked at.
std::size_t FindDanglingReferences(const std::string& contentDir, const Engine::AssetDatabase& assets,
                                   const Engine::ContentErrors& alreadyReported, Engine::ContentErrors& errors);

}  // namespace Game
