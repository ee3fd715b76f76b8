// Start-up: from nothing to the main module on screen, headless and without the splash, with an empty
// data folder (a first launch, which writes the defaults) and with the folder a previous run left. The
// in-process figure covers opening the content, filling the project container, the boot scene and
// every boot step; the process figure adds exec, static registration and shutdown. Target: under 300 ms.
#include <benchmark/benchmark.h>

#include <spawn.h>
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

// The whole executable, run for as many frames as the boot takes and then quitting.
void BM_BootProcess(benchmark::State& state) {
    const bool existing = state.range(0) != 0;
    const fs::path probe = FreshFolder();
    const std::string frames = std::to_string(Boot(probe));
    fs::remove_all(probe);
    const fs::path kept = FreshFolder();
    const auto run = [&frames](const fs::path& data) {
        const std::string dataDir = data.string();
        std::vector<std::string> args = {ODDJOBS_BINARY, "--headless", "--no-splash", "--frames", frames,
                                         "--data-dir", dataDir};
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
        if (spawned != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error("oddjobs did not run cleanly");
        }
    };
    if (existing) run(kept);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = existing ? kept : FreshFolder();
        state.ResumeTiming();
        run(data);
        state.PauseTiming();
        if (!existing) fs::remove_all(data);
        state.ResumeTiming();
    }
    fs::remove_all(kept);
    state.SetLabel(std::string(existing ? "existing data folder" : "empty data folder") + ", " + frames + " frames");
}
BENCHMARK(BM_BootProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
