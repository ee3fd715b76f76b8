/*
 * Updates the stored try index, assigning it before Save so that the record already holds the new
 * value.
 */
#include "result_screen/ResultScreenData.h"

namespace Zarvo::Meta::ResultScreen {

void ResultScreenData::SetProfitMultiplierTryIndex(std::int32_t index) {
    if (Data().ProfitMultiplierTryIndex == index) return;
    Data().ProfitMultiplierTryIndex = index;
    Save();
}

}  // namespace Zarvo::Meta::ResultScreen
