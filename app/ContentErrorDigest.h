#pragma once

#include <string>
#include <vector>

namespace Engine {
class ContentErrors;
}

namespace Game {

// What --check-content prints for a run's errors: each line once, and only root causes. A scene whose
// prefab is broken fails too, quoting the prefab's own error line in its message; the prefab is checked
// (and reported) by itself, so the scene's line is left out.
//
// Linear in the total length of the messages (times the number of distinct files with errors), not in
// the square of the number of errors: a bad list of a million entries gives a million lines, and each
// line is only compared with the lines its message could be quoting.
std::vector<std::string> RootCauseLines(const Engine::ContentErrors& errors);

}  // namespace Game
