#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Tests {

// A copy of the shipped content with the test-only sub-levels of tests/content/placeholder_levels laid
// over it: the task group of three bubbles ("wash", "pack") and the sub-level that wins by itself
// ("sort", "throw"), in three levels after the shipped ones ("first_wash", "sort_and_pack",
// "house_call"). The game never ships them; tests of the ready-made kinds and of the flow play them.
class PlaceholderLevels {
public:
    PlaceholderLevels();

    // The content folder to start the game over.
    std::string root() const { return m_dir.path().string(); }
    // The level index of `levelId` in this content's catalogue; throws when it has no such level.
    int LevelIndex(const std::string& levelId) const;

private:
    PrefsTests::TempDir m_dir;
};

// The placeholder assets alone, for tests that build a content folder of their own: each file's
// path inside the content, where it lies in the test tree, and its line for assets.json.
struct PlaceholderAsset {
    std::string path;
    std::filesystem::path source;
    std::string indexLine;
};
std::vector<PlaceholderAsset> PlaceholderAssets();

}  // namespace Tests
