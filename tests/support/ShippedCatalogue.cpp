/*
 * Answers lookups on level and sub-level order straight from TestLevels.json in the content
 * directory. Nothing is cached: a call parses the file again, and ShippedLevelIdsBefore does so
 * twice, once for the ids and once through ShippedLevelIndex. An unreadable file, malformed JSON
 * or an absent key throws rather than giving a short list.
 */
#include "support/ShippedCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Tests {

namespace {

nlohmann::json ReadCatalogue() {
    const std::string path = std::string(ODDJOBS_CONTENT_DIR) + "/configs/levels/TestLevels.json";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read the catalogue " + path);
    return nlohmann::json::parse(file);
}

}  // namespace

std::vector<std::string> ShippedLevelIds() {
    const nlohmann::json catalogue = ReadCatalogue();
    std::vector<std::string> ids;
    for (const nlohmann::json& level : catalogue.at("Levels")) {
        ids.push_back(level.at("LevelId").get<std::string>());
    }
    return ids;
}

std::vector<std::string> ShippedSubLevelIds() {
    const nlohmann::json catalogue = ReadCatalogue();
    std::vector<std::string> ids;
    for (const nlohmann::json& level : catalogue.at("Levels")) {
        for (const nlohmann::json& subLevel : level.at("SubLevels")) {
            ids.push_back(subLevel.at("SubLevelId").get<std::string>());
        }
    }
    return ids;
}

std::vector<std::string> ShippedRepeatedLevelIds() {
    const nlohmann::json catalogue = ReadCatalogue();
    std::vector<std::string> ids;
    for (const nlohmann::json& level : catalogue.at("Levels")) {
        // A level without the key counts as repeated; an explicit false leaves it out.
        if (level.value("RepeatLevel", true)) ids.push_back(level.at("LevelId").get<std::string>());
    }
    return ids;
}

std::vector<std::string> ShippedSubLevelIdsOf(const std::string& levelId) {
    const nlohmann::json catalogue = ReadCatalogue();
    for (const nlohmann::json& level : catalogue.at("Levels")) {
        // The first level with this id decides the result; an empty SubLevels array gives an empty
        // list, not an error.
        if (level.at("LevelId") != levelId) continue;
        std::vector<std::string> ids;
        for (const nlohmann::json& subLevel : level.at("SubLevels")) ids.push_back(subLevel.at("SubLevelId").get<std::string>());
        return ids;
    }
    throw std::runtime_error("the shipped catalogue has no level '" + levelId + "'");
}

int ShippedLevelIndex(const std::string& levelId) {
    const std::vector<std::string> ids = ShippedLevelIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == levelId) return static_cast<int>(i);
    }
    throw std::runtime_error("the shipped catalogue has no level '" + levelId + "'");
}

std::vector<std::string> ShippedLevelIdsBefore(const std::string& levelId) {
    std::vector<std::string> ids = ShippedLevelIds();
    // The index equals the number of levels in front, so cutting to it drops the named level and
    // those after it: for a, b, c and "c" the index is 2 and a, b remain. An unknown id throws
    // from ShippedLevelIndex.
    ids.resize(static_cast<std::size_t>(ShippedLevelIndex(levelId)));
    return ids;
}

}  // namespace Tests
