// Start-up: from nothing to the main module on screen, headless and without the splash, with an empty
// data folder (a first launch, which writes the defaults) and with the folder a previous run left. The
// in-process figure covers opening the content, filling the project container, the boot scene and
// every boot step; the process figure adds exec, static registration and shutdown. Target: under 300 ms.
// The process figures are also taken to the first headless frame (`--headless --frames 1`, what a tool or
// a test run waits for). ODDJOBS_BOOT_BINARY names another build of the game to start instead of this
// tree's (for before/after comparisons in one session).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "boot/LoadingController.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/reflect/ContentError.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "oddjobs-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

// Boots once; returns the frames it took.
int Boot(const fs::path& data) {
    Engine::Application app(std::make_unique<Engine::HeadlessPlatform>());
    Engine::EngineSystems systems(app, Engine::EngineSystems::Options{true});
    Game::BootSettings settings;
    settings.skipSplash = true;
    Game::GameServices services(app, ODDJOBS_CONTENT_DIR, data.string(), settings);
    Engine::ContentErrors errors;
    if (!services.Start(errors)) throw std::runtime_error(errors.ToString());
    int frames = 0;
    while (true) {
        const Game::LoadingController* boot = Game::LoadingController::Instance();
        if (boot && boot->IsLoadingComplete()) return frames;
        if (++frames > 600) throw std::runtime_error("the boot did not complete in 600 frames");
        app.Frame();
    }
}

void BM_BootInProcess(benchmark::State& state) {
    const bool existing = state.range(0) != 0;
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    const fs::path kept = FreshFolder();
    if (existing) Boot(kept);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = existing ? kept : FreshFolder();
        state.ResumeTiming();
        frames = Boot(data);
        state.PauseTiming();
        if (!existing) fs::remove_all(data);
        state.ResumeTiming();
    }
    fs::remove_all(kept);
    state.counters["frames"] = frames;
    state.SetLabel(existing ? "existing data folder" : "empty data folder");
}
BENCHMARK(BM_BootInProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::string GameBinary() {
    const char* other = std::getenv("ODDJOBS_BOOT_BINARY");
    return other && *other ? other : ODDJOBS_BINARY;
}

// The whole executable, run for `frames` frames (with --no-splash when `noSplash`) and then quitting.
void RunProcess(benchmark::State& state, bool noSplash, const std::string& frames) {
    const bool existing = state.range(0) != 0;
    const fs::path kept = FreshFolder();
    const std::string binary = GameBinary();
    double childCpuSeconds = 0.0;  // user + system time of the measured runs: steadier than the wall on a busy machine
    const auto run = [&](const fs::path& data) {
        const std::string dataDir = data.string();
        std::vector<std::string> args = {binary, "--headless", "--frames", frames, "--data-dir", dataDir};
        if (noSplash) args.emplace_back("--no-splash");
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        rusage usage{};
        if (spawned != 0 || wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error("oddjobs did not run cleanly");
        }
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    if (existing) run(kept);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = existing ? kept : FreshFolder();
        state.ResumeTiming();
        childCpuSeconds += run(data);
        state.PauseTiming();
        if (!existing) fs::remove_all(data);
        state.ResumeTiming();
    }
    fs::remove_all(kept);
    state.counters["child_cpu_ms"] =
        benchmark::Counter(childCpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(existing ? "existing data folder" : "empty data folder") + ", " + frames + " frames");
}

// To the main module shown: as many frames as the boot takes in process.
void BM_BootProcess(benchmark::State& state) {
    const fs::path probe = FreshFolder();
    const std::string frames = std::to_string(Boot(probe));
    fs::remove_all(probe);
    RunProcess(state, true, frames);
}
BENCHMARK(BM_BootProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// To the first headless frame (the splash left as it is).
void BM_FirstFrameProcess(benchmark::State& state) { RunProcess(state, false, "1"); }
BENCHMARK(BM_FirstFrameProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
