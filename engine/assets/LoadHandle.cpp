/*
 * Carries a load from pending to finished and decides when its callbacks run. Callbacks added
 * before completion wait in the state and run inside Complete; later ones go through LoadQueue to
 * a later frame. Exceptions from callbacks are caught and logged in both places, so one failing
 * callback does not stop the others.
 */
#include "engine/assets/LoadHandle.h"

#include <exception>

#include "engine/core/Log.h"

namespace Engine::detail {

void LoadQueue::Defer(std::function<void()> callback) {
    if (callback) m_deferred.push_back({currentFrame(), std::move(callback)});
}

void LoadQueue::RunDue(std::uint64_t frame) {
    std::vector<Deferred> due;
    std::vector<Deferred> later;
    // The comparison is strict: a callback deferred in frame 5 stays queued for RunDue(5) and runs
    // at RunDue(6).
    for (Deferred& d : m_deferred) (d.frame < frame ? due : later).push_back(std::move(d));
    // The list is replaced before any callback runs, so a callback that calls Defer adds to the
    // new list and leaves the loop over `due` undisturbed.
    m_deferred = std::move(later);
    for (Deferred& d : due) {
        try {
            d.callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("Asset load callback threw: ") + e.what());
        } catch (...) {
            Log::Error("Asset load callback threw an unknown exception");
        }
    }
}

void LoadState::AddCallback(std::function<void()> callback, std::shared_ptr<LoadState> self) {
    if (!done) {
        callbacks.push_back(std::move(callback));
        return;
    }
    // Already complete: the callback still waits for a later frame, holding the state so that the
    // caller may drop its handle meanwhile.
    if (std::shared_ptr<LoadQueue> q = queue.lock()) {
        q->Defer([self = std::move(self), callback = std::move(callback)] { callback(); });
    }
}

void LoadState::Complete(std::shared_ptr<void> loaded, std::string failure) {
    // The first result stands; a second completion neither changes it nor runs callbacks again.
    if (done) return;
    done = true;
    succeeded = failure.empty() && loaded != nullptr;
    // A null asset without a reason still counts as a failure and gets a message built from the
    // key.
    error = succeeded ? std::string{} : (failure.empty() ? key + ": load produced nothing" : std::move(failure));
    asset = succeeded ? std::move(loaded) : nullptr;
    // By now the result is stored and `done` is set, so callbacks see a finished load, and one
    // that calls AddCallback goes to the queue rather than into this list.
    std::vector<std::function<void()>> run = std::move(callbacks);
    callbacks.clear();
    for (auto& callback : run) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("Completion callback of the load of '" + key + "' threw: " + e.what());
        } catch (...) {
            Log::Error("Completion callback of the load of '" + key + "' threw an unknown exception");
        }
    }
}

const std::string& EmptyHandleError() {
    static const std::string text = "empty load handle: it was never given a load request";
    return text;
}

const std::string& EmptyText() {
    static const std::string text;
    return text;
}

}  // namespace Engine::detail
