#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game_flow/Data.h"
#include "meta/model/DataModel.h"
#include "meta/modules/BaseModule.h"

namespace Zarvo::Meta::GameCore {

// Holds the level progress; stored under "Zarvo.Meta.GameCore.DataModel". Written back only when the
// game flow calls Save().
class DataModel : public Core::DataModel<Data> {
public:
    static constexpr const char* kFullTypeName = "Zarvo.Meta.GameCore.DataModel";

    // The highest level index a stored record may hold. Far past anything played (a level takes a
    // minute or more), and low enough that the level number never overflows and the shuffled
    // repetition's list of played levels stays a few megabytes.
    static constexpr std::int32_t kMaxLevelIndex = 99'999;

    std::string FullTypeName() const override { return kFullTypeName; }

    // Takes the record like every data model, then brings progress that no run can have written (a
    // negative level index or count, an index past kMaxLevelIndex) back into range, with a warning
    // naming the record and the member, so a damaged save resumes at a level that exists.
    void SetPersistence(Core::PersistentObject record) override;

    // Stores the progress as it stands once the current level has been counted as won (the next
    // index, the sub-level past the last, no failed attempts), while the record in memory stays as it is until the flow gets there.
    // The flow calls it when a level's last sub-level is won, so that the win outlives the process
    // even if it ends during the celebration.
    void SaveLevelWon();

    // Show arguments for the result screen module, kept beside the progress but never stored. Held as
    // the modules' common argument base so the game flow does not depend on the result screen.
    const std::shared_ptr<Core::BaseModule::AbstractArgs>& Result() const { return m_result; }
    void SetResult(std::shared_ptr<Core::BaseModule::AbstractArgs> result) { m_result = std::move(result); }

private:
    std::shared_ptr<Core::BaseModule::AbstractArgs> m_result;
};

}  // namespace Zarvo::Meta::GameCore
