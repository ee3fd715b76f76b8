/*
 * Lists the progress record's four fields under text names, pairing each name with the member that
 * holds it.
 */
#include "game_flow/Data.h"

namespace Zarvo::Meta::GameCore {

void Data::DescribeFields(Core::RecordFields<Data>& fields) {
    fields.Field("AttemptsCount", &Data::AttemptsCount)
        .Field("CurrentLevelNumber", &Data::CurrentLevelNumber)
        .Field("CurrentLevelIndex", &Data::CurrentLevelIndex)
        .Field("CurrentSubLevel", &Data::CurrentSubLevel);
}

}  // namespace Zarvo::Meta::GameCore
