#pragma once

#include <functional>
#include <vector>

namespace Engine {
class AssetReference;
}

namespace Game {

// The load of one level asset that the level loader is waiting on: a background preload, and the show
// that may wait for it. Completes once, on the main thread.
class LevelLoadTask {
public:
    explicit LevelLoadTask(Engine::AssetReference& target) : m_target(&target) {}
    LevelLoadTask(const LevelLoadTask&) = delete;
    LevelLoadTask& operator=(const LevelLoadTask&) = delete;

    // The asset table entry being loaded.
    Engine::AssetReference& Target() const { return *m_target; }
    bool IsDone() const { return m_done; }
    bool Succeeded() const { return m_done && m_succeeded; }

    // Runs with the outcome once the task completes, or straight away when it already has.
    void Then(std::function<void(bool succeeded)> continuation);
    // Ends the task and runs its continuations, in the order they were given; a second call is ignored.
    void Complete(bool succeeded);

private:
    Engine::AssetReference* m_target;
    bool m_done = false;
    bool m_succeeded = false;
    std::vector<std::function<void(bool)>> m_continuations;
};

}  // namespace Game
