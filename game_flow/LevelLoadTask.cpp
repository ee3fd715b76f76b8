/*
 * Stores callbacks until the outcome is known, then hands it to each of them once.
 */
#include "game_flow/LevelLoadTask.h"

#include <utility>

namespace Game {

void LevelLoadTask::Then(std::function<void(bool succeeded)> continuation) {
    if (!continuation) return;
    if (m_done) {
        continuation(m_succeeded);
        return;
    }
    m_continuations.push_back(std::move(continuation));
}

void LevelLoadTask::Complete(bool succeeded) {
    if (m_done) return;
    m_done = true;
    m_succeeded = succeeded;
    // The flags are set and the list is moved out before the loop, so a continuation that calls
    // Then is answered at once and does not grow the vector being walked.
    std::vector<std::function<void(bool)>> continuations = std::move(m_continuations);
    m_continuations.clear();
    for (std::function<void(bool)>& continuation : continuations) continuation(succeeded);
}

}  // namespace Game
