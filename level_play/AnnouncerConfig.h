#pragma once

#include <vector>

#include "engine/reflect/ScriptableAsset.h"
#include "level_play/AnnouncerData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// The announcer's captions: praise after a win, a verdict for a badly sorted bundle, and the grades
// of a money-sorting result.
class AnnouncerConfig : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<AnnouncerConfig>& builder);

    // Entries needed in MoneySortAnnouncer: one per score band.
    static constexpr std::size_t kMoneySortBands = 4;

    // Uniformly random entries, drawn from the shared generator. An empty list throws
    // std::out_of_range naming this asset.
    const AnnouncerData& GetGoodAnnouncer() const;
    const AnnouncerData& GetBadAnnouncer() const;
    // By score band: entry 0 for value <= 0 (no result), 1 for 1..4, 2 for 5..9, 3 for 10 and more.
    // Fewer than four entries throws std::out_of_range naming this asset.
    const AnnouncerData& GetMoneySortAnnouncer(int value) const;

    // Which MoneySortAnnouncer entry a score falls in.
    static std::size_t MoneySortBand(int value);

    std::vector<AnnouncerData> GoodAnnouncer;
    std::vector<AnnouncerData> BadAnnouncer;
    std::vector<AnnouncerData> MoneySortAnnouncer;

private:
    const AnnouncerData& Random(const std::vector<AnnouncerData>& list, const char* listName) const;
};

}  // namespace Game
