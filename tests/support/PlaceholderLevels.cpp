/*
 * Turns a copy of the shipped content into a test content folder: it overlays the placeholder
 * prefabs and config, then appends the entries of placeholders.json to the asset index, the level
 * asset table and the level catalogue. Malformed JSON or an absent key throws from the JSON
 * library, so a broken source stops construction. PlaceholderAssets reads the same list without
 * building a folder.
 */
#include "support/PlaceholderLevels.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Tests {

namespace {

namespace fs = std::filesystem;

const fs::path kPlaceholders = fs::path(ODDJOBS_TEST_CONTENT_DIR) / "placeholder_levels";

nlohmann::json Read(const fs::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    return nlohmann::json::parse(file);
}

void Write(const fs::path& path, const nlohmann::json& json) {
    std::ofstream file(path);
    file << json.dump(2) << "\n";
    // A failed open leaves the stream in a failed state, so this test after the insertion covers
    // that case as well.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

PlaceholderLevels::PlaceholderLevels() {
    const fs::path root = m_dir.path();
    fs::copy(ODDJOBS_CONTENT_DIR, root, fs::copy_options::recursive);
    for (const char* folder : {"prefabs", "config"}) {
        // The target folders already exist from the first copy; without overwrite_existing a file
        // present in both trees would throw.
        fs::copy(kPlaceholders / folder, root / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    const nlohmann::json placeholders = Read(kPlaceholders / "placeholders.json");

    nlohmann::json assets = Read(root / "assets.json");
    for (const nlohmann::json& entry : placeholders.at("assets")) assets.at("assets").push_back(entry);
    Write(root / "assets.json", assets);

    const fs::path tablePath = root / "configs/levels/TestLevelAssets.json";
    nlohmann::json table = Read(tablePath);
    for (const nlohmann::json& entry : placeholders.at("levelAssets")) {
        // Both arrays get one row per entry, so the new rows run in the same order in the two.
        table.at("Levels").push_back({{"m_AssetGUID", entry.at("guid")}});
        table.at("LevelInfos").push_back({{"Name", entry.at("Name")}, {"NeedInstantiate", true}});
    }
    Write(tablePath, table);

    const fs::path cataloguePath = root / "configs/levels/TestLevels.json";
    nlohmann::json catalogue = Read(cataloguePath);
    // Appending keeps the indexes of the shipped levels: after four of them, the first placeholder
    // level would get index 4.
    for (const nlohmann::json& level : placeholders.at("levels")) catalogue.at("Levels").push_back(level);
    Write(cataloguePath, catalogue);
}

std::vector<PlaceholderAsset> PlaceholderAssets() {
    std::vector<PlaceholderAsset> assets;
    const nlohmann::json placeholders = Read(kPlaceholders / "placeholders.json");
    for (const nlohmann::json& entry : placeholders.at("assets")) {
        const std::string path = entry.at("path");
        assets.push_back({path, kPlaceholders / path, entry.dump()});
    }
    return assets;
}

int PlaceholderLevels::LevelIndex(const std::string& levelId) const {
    const nlohmann::json catalogue = Read(m_dir.path() / "configs/levels/TestLevels.json");
    const nlohmann::json& levels = catalogue.at("Levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].at("LevelId") == levelId) return static_cast<int>(i);
    }
    throw std::runtime_error("the placeholder content has no level '" + levelId + "'");
}

}  // namespace Tests
