/*
 * Picks captions from the reflected lists: good and bad ones go through one shared random draw,
 * money-sorting ones through a fixed mapping from score to band. Both ways check the list's size
 * before indexing and put the asset's description in the error.
 */
#include "level_play/AnnouncerConfig.h"

#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"

namespace Game {

namespace {
// Falls back to the guid when the asset has no name, so the error can still be traced to an asset.
std::string Describe(const AnnouncerConfig& config) {
    return "AnnouncerConfig '" + (config.name().empty() ? config.guid() : config.name()) + "'";
}
}  // namespace

void AnnouncerData::Reflect(Engine::TypeBuilder<AnnouncerData>& builder) {
    builder.Field("text", &AnnouncerData::text).Field("color", &AnnouncerData::color);
}

void AnnouncerConfig::Reflect(Engine::TypeBuilder<AnnouncerConfig>& builder) {
    builder.Field("GoodAnnouncer", &AnnouncerConfig::GoodAnnouncer)
        .Field("BadAnnouncer", &AnnouncerConfig::BadAnnouncer)
        .Field("MoneySortAnnouncer", &AnnouncerConfig::MoneySortAnnouncer);
}

const AnnouncerData& AnnouncerConfig::GetGoodAnnouncer() const { return Random(GoodAnnouncer, "GoodAnnouncer"); }

const AnnouncerData& AnnouncerConfig::GetBadAnnouncer() const { return Random(BadAnnouncer, "BadAnnouncer"); }

// The upper bounds are inclusive and tested in rising order: 4 gives band 1, 5 gives 2, 10 gives
// 3.
std::size_t AnnouncerConfig::MoneySortBand(int value) {
    if (value <= 0) return 0;
    if (value <= 4) return 1;
    if (value <= 9) return 2;
    return 3;
}

const AnnouncerData& AnnouncerConfig::GetMoneySortAnnouncer(int value) const {
    // Checked for every score, so a short list fails at once and not only when a high band comes
    // up; entries past the fourth are never picked.
    if (MoneySortAnnouncer.size() < kMoneySortBands) {
        throw std::out_of_range(Describe(*this) + ": MoneySortAnnouncer has " +
                                std::to_string(MoneySortAnnouncer.size()) + " entries, it needs " +
                                std::to_string(kMoneySortBands) + " (no result, 1-4, 5-9, 10 and more)");
    }
    return MoneySortAnnouncer[MoneySortBand(value)];
}

const AnnouncerData& AnnouncerConfig::Random(const std::vector<AnnouncerData>& list, const char* listName) const {
    if (list.empty()) throw std::out_of_range(Describe(*this) + ": " + listName + " is empty");
    // The size is the exclusive upper bound: three entries give 0, 1 or 2.
    const int index = Engine::Random::Shared().Range(0, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(index)];
}

}  // namespace Game

ENGINE_RECORD(Game::AnnouncerData)
ENGINE_ASSET(Game::AnnouncerConfig)
