/*
 * Throws a test error from a scheduled routine rather than from the caller's own stack.
 */
#include "game_flow/TestCrash.h"

#include <stdexcept>

#include "engine/runtime/Application.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace Game {

namespace {

Engine::Routine CrashOnNextFrame() {
    // Suspends first, so the throw happens when the scheduler resumes the routine.
    co_await Engine::NextFrame{};
    throw std::runtime_error("Test crash");
}

}  // namespace

void RaiseTestCrash() {
    if (Engine::RoutineScheduler* scheduler = Engine::Application::Routines()) scheduler->Start(CrashOnNextFrame());
}

}  // namespace Game
