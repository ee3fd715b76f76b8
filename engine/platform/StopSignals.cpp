#include "engine/platform/StopSignals.h"

#include <csignal>
#include <stdexcept>

namespace Engine {

namespace {

// What a signal handler may touch: a lock-free atomic flag, nothing else.
volatile std::sig_atomic_t g_received = 0;
bool g_installed = false;

constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction g_previous[2];
bool g_handled[2] = {false, false};

extern "C" void RecordStopSignal(int signal) {
    if (g_received == 0) g_received = signal;
}

}  // namespace

StopSignals::StopSignals() {
    if (g_installed) throw std::logic_error("StopSignals: only one instance may be alive at a time");
    g_installed = true;
    g_received = 0;
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        sigaction(kSignals[i], nullptr, &current);
        g_handled[i] = current.sa_handler != SIG_IGN;
        if (!g_handled[i]) continue;
        struct sigaction action {};
        action.sa_handler = RecordStopSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted reads and writes carry on (the stop happens between frames), and the handler is
        // used once: the next signal gets the default action.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(kSignals[i], &action, &g_previous[i]);
    }
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 2; ++i) {
        if (g_handled[i]) sigaction(kSignals[i], &g_previous[i], nullptr);
        g_handled[i] = false;
    }
    g_installed = false;
}

int StopSignals::received() const { return g_received; }

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

}  // namespace Engine
