/*
 * Finds a loadable level asset by name through two parallel lists. IndexOf searches LevelInfos for
 * the name, and GetLevel uses the position it finds to pick from Levels. The order of both lists
 * therefore has to be kept in step: moving an entry in one alone makes names lead to the wrong
 * assets.
 */
#include "game_flow/LevelsConfigAddressable.h"

#include <stdexcept>

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void LevelsConfigAddressable::LevelInfo::Reflect(Engine::TypeBuilder<LevelInfo>& builder) {
    builder.Field("Name", &LevelInfo::Name).Field("NeedInstantiate", &LevelInfo::NeedInstantiate);
}

void LevelsConfigAddressable::LevelReference::Reflect(Engine::TypeBuilder<LevelReference>& builder) {
    // The guid is reached through the base class's accessor, so it is exposed as a property, not a
    // field. Setting it assigns a newly built reference over the old one.
    builder.Property(
        "m_AssetGUID", [](const LevelReference& self) { return self.guid(); },
        [](LevelReference& self, std::string value) { self = LevelReference(std::move(value)); });
}

void LevelsConfigAddressable::Reflect(Engine::TypeBuilder<LevelsConfigAddressable>& builder) {
    builder.Field("Levels", &LevelsConfigAddressable::Levels).Field("LevelInfos", &LevelsConfigAddressable::LevelInfos);
}

// A linear scan in which the first match wins: with the names A, B, B, looking up B gives 1, and
// the last entry is unreachable by name.
std::size_t LevelsConfigAddressable::IndexOf(std::string_view levelId) const {
    for (std::size_t i = 0; i < LevelInfos.size(); ++i) {
        if (LevelInfos[i].Name == levelId) return i;
    }
    const std::string asset = name().empty() ? std::string() : " '" + name() + "'";
    throw std::out_of_range("LevelsConfigAddressable" + asset + ": no entry of LevelInfos is named '" +
                            std::string(levelId) + "'");
}

const LevelsConfigAddressable::LevelInfo& LevelsConfigAddressable::GetLevelInfo(std::string_view levelId) const {
    return LevelInfos[IndexOf(levelId)];
}

LevelsConfigAddressable::LevelReference& LevelsConfigAddressable::GetLevel(std::string_view levelId) {
    const std::size_t index = IndexOf(levelId);
    // The lists can differ in length: with five names and four references, the fifth name has
    // index 4 and is refused here.
    if (index >= Levels.size()) {
        const std::string asset = name().empty() ? std::string() : " '" + name() + "'";
        throw std::out_of_range("LevelsConfigAddressable" + asset + ": '" + std::string(levelId) + "' is entry " +
                                std::to_string(index) + " of LevelInfos, but Levels has only " +
                                std::to_string(Levels.size()) + " entries");
    }
    // The caller gets the table's own entry, so growing or replacing Levels invalidates references
    // and pointers kept from earlier calls.
    return Levels[index];
}

}  // namespace Game

ENGINE_RECORD_AS(Game::LevelsConfigAddressable::LevelInfo, "LevelsConfigAddressable.LevelInfo")
ENGINE_RECORD_AS(Game::LevelsConfigAddressable::LevelReference, "LevelsConfigAddressable.LevelReference")
ENGINE_ASSET(Game::LevelsConfigAddressable)
