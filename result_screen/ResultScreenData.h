#pragma once

#include <cstdint>
#include <string>

#include "meta/model/DataModel.h"
#include "meta/model/RecordFields.h"

namespace Zarvo::Meta::ResultScreen {

// How many multiplier offers in a row the player has declined since the last accepted one.
class ResultScreenDataModel {
public:
    std::int32_t ProfitMultiplierTryIndex = 0;

    static void DescribeFields(Core::RecordFields<ResultScreenDataModel>& fields) {
        fields.Field("ProfitMultiplierTryIndex", &ResultScreenDataModel::ProfitMultiplierTryIndex);
    }
};

// The result screen's record, stored under "Zarvo.Meta.ResultScreen.ResultScreenData". The try index is
// saved whenever it changes (SetProfitMultiplierTryIndex), so the next offer survives a restart.
class ResultScreenData : public Core::DataModel<ResultScreenDataModel> {
public:
    static constexpr const char* kFullTypeName = "Zarvo.Meta.ResultScreen.ResultScreenData";

    std::string FullTypeName() const override { return kFullTypeName; }

    std::int32_t ProfitMultiplierTryIndex() const { return Data().ProfitMultiplierTryIndex; }
    // Stores and saves a changed index; an equal one writes nothing.
    void SetProfitMultiplierTryIndex(std::int32_t index);
};

}  // namespace Zarvo::Meta::ResultScreen
