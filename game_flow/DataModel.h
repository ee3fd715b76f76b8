#pragma once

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

    std::string FullTypeName() const override { return kFullTypeName; }

    // Show arguments for the result screen module, kept beside the progress but never stored. Held as
    // the modules' common argument base so the game flow does not depend on the result screen.
    const std::shared_ptr<Core::BaseModule::AbstractArgs>& Result() const { return m_result; }
    void SetResult(std::shared_ptr<Core::BaseModule::AbstractArgs> result) { m_result = std::move(result); }

private:
    std::shared_ptr<Core::BaseModule::AbstractArgs> m_result;
};

}  // namespace Zarvo::Meta::GameCore
