#include "tests/meta/model/SaveTestRecords.h"

#include "meta/model/SaveTypeRegistrar.h"

namespace SaveTests {

using Zarvo::Meta::Core::SaveTypeRegistrar;

const SaveTypeRegistrar<Coin, Piece> kCoinTag("Tests.Pieces.Coin, oddjobs-tests");
const SaveTypeRegistrar<Hat, Piece> kHatTag("Tests.Pieces.Hat, oddjobs-tests");
// Known to saved data, but not as a Piece.
const SaveTypeRegistrar<Bonus> kBonusTag("Tests.Bonus, oddjobs-tests");

}  // namespace SaveTests
