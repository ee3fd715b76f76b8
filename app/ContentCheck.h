#pragma once

#include <iosfwd>
#include <string>

namespace Game {

// `oddjobs --check-content`: opens the content folder's index and loads every asset in it the way the
// game would (configs read, prefabs and scenes instantiated into a headless world so broken references
// show up), looks up every GUID a content file holds in the index (FindDanglingReferences), then prints
// every problem found on `errors`, one "<file>: <jsonPath>: <message>" line each and root causes only
// (RootCauseLines), and a summary on `out`. Returns the process exit status: 0 when nothing is wrong, 1 otherwise.
int CheckContent(const std::string& contentDir, std::ostream& out, std::ostream& errors);

}  // namespace Game
