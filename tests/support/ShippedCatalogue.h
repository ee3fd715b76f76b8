#pragma once

#include <string>
#include <vector>

namespace Tests {

// The level ids of the shipped catalogue in file order, read from the file itself. Tests that play
// particular levels find them here, so levels added in front of them do not move their targets.
std::vector<std::string> ShippedLevelIds();

// The sub-level ids of the shipped catalogue, level after level, each level's in file order.
std::vector<std::string> ShippedSubLevelIds();

// The level index of `levelId` in the shipped catalogue; throws when it has no such level.
int ShippedLevelIndex(const std::string& levelId);

// The ids of the levels marked for repetition (RepeatLevel, true when unset), in file order: what
// comes round past the end of the catalogue.
std::vector<std::string> ShippedRepeatedLevelIds();

// The sub-level ids of the level `levelId`, in file order; throws when it has no such level.
std::vector<std::string> ShippedSubLevelIdsOf(const std::string& levelId);

// The ids of the levels the catalogue lists before `levelId`.
std::vector<std::string> ShippedLevelIdsBefore(const std::string& levelId);

}  // namespace Tests
