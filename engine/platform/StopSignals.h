#pragma once

namespace Engine {

// Turns SIGINT and SIGTERM into a request to stop, so a run without a window (which has no close
// button) ends the way closing the window does: the frame in progress finishes, the loop stops and the
// game saves and exits normally. A window needs none of this: SDL already turns both signals into its
// quit event.
//
// One instance at a time; it installs its handlers when constructed and puts the previous ones back
// when destroyed. A signal that was ignored when the process started (a job started with nohup, say)
// stays ignored. After the first signal the default action is back in place, so a second Ctrl-C ends
// a game that is stuck inside a frame at once.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The number of the first signal received since construction (SIGINT, SIGTERM), 0 for none.
    // Safe to call at any time; the handler only records the number.
    int received() const;
    // "SIGINT", "SIGTERM", or "a signal".
    static const char* Name(int signal);
};

}  // namespace Engine
