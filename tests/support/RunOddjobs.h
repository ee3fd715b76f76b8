#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace Tests {

struct RunResult {
    int status = -1;     // exit status; -1 when the program did not exit normally
    std::string output;  // what it wrote to stdout (and stderr, unless the command sends it elsewhere)
};

// Runs a shell command and collects its standard output.
inline RunResult RunCommand(const std::string& command) {
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// The real executable with no display, as on a machine without a desktop. `redirect` is appended to
// the command line (by default stderr joins stdout).
inline RunResult RunOddjobs(const std::string& args, const std::string& redirect = "2>&1") {
    return RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(ODDJOBS_BINARY) + "' " +
                      args + " " + redirect);
}

}  // namespace Tests
