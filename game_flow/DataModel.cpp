#include "game_flow/DataModel.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Zarvo::Meta::GameCore {

namespace {

void Clamp(const char* member, std::int32_t value, std::int32_t low, std::int32_t high,
           const std::function<void(std::int32_t)>& set) {
    if (value >= low && value <= high) return;
    const std::int32_t clamped = std::clamp(value, low, high);
    Engine::Log::Warning(std::string(DataModel::kFullTypeName) + ": stored " + member + " " + std::to_string(value) +
                         " is out of range (" + std::to_string(low) + " to " + std::to_string(high) +
                         "); using " + std::to_string(clamped));
    set(clamped);
}

}  // namespace

void DataModel::SetPersistence(Core::PersistentObject record) {
    Core::DataModel<GameCore::Data>::SetPersistence(std::move(record));
    if (!HasData()) return;
    GameCore::Data& data = Data();
    Clamp("CurrentLevelIndex", data.CurrentLevelIndex.Value(), 0, kMaxLevelIndex,
          [&](std::int32_t value) { data.CurrentLevelIndex.SetValue(value); });
    // The number is index + 1 once a level has started, 0 before the first one.
    Clamp("CurrentLevelNumber", data.CurrentLevelNumber, 0, kMaxLevelIndex + 1,
          [&](std::int32_t value) { data.CurrentLevelNumber = value; });
    Clamp("CurrentSubLevel", data.CurrentSubLevel.Value(), 0, std::numeric_limits<std::int32_t>::max(),
          [&](std::int32_t value) { data.CurrentSubLevel.SetValue(value); });
    // Counted up by one per failed attempt: a stored maximum would overflow on the next failure.
    Clamp("AttemptsCount", data.AttemptsCount, 0, std::numeric_limits<std::int32_t>::max() - 1,
          [&](std::int32_t value) { data.AttemptsCount = value; });
}

void DataModel::SaveLevelWon() {
    const GameCore::Data& live = Data();
    auto won = std::make_shared<GameCore::Data>();
    won->AttemptsCount = 0;
    won->CurrentLevelNumber = live.CurrentLevelNumber;
    won->CurrentLevelIndex.SetValue(live.CurrentLevelIndex.Value() + 1);
    // As the flow leaves it once the win is counted: past the last sub-level.
    won->CurrentSubLevel.SetValue(live.CurrentSubLevel.Value() + 1);
    // Saved through the holder like every save, with the won record in its place for that moment only;
    // the live record, and whatever subscribes to its values, is left untouched.
    std::shared_ptr<GameCore::Data> kept = DataPointer();
    SetData(std::move(won));
    try {
        Save();
    } catch (...) {
        SetData(std::move(kept));
        throw;
    }
    SetData(std::move(kept));
}

}  // namespace Zarvo::Meta::GameCore
