#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The executable headless with no frame limit, as a server or a terminal runs it, its output in a file.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& name)
        : m_dir(fs::temp_directory_path() / ("oddjobs-stop-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
        const std::string log = (m_dir / "output.txt").string();
        const std::string data = (m_dir / "data").string();
        m_pid = ::fork();
        if (m_pid == 0) {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            // What a shell would hand a foreground job, whatever this test process inherited.
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGTERM, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::execl(ODDJOBS_BINARY, ODDJOBS_BINARY, "--headless", "--no-splash", "--no-menu", "--fps", "240", "--data-dir",
                    data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~HeadlessGame() {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    std::string output() const { return ReadAll(m_dir / "output.txt"); }
    fs::path dataDir() const { return m_dir / "data"; }

    bool WaitForOutput(const std::string& text, std::chrono::seconds limit) const {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    void Send(int signal) const { ::kill(m_pid, signal); }
    // The raw wait status, or nullopt when the game did not end within `limit`.
    std::optional<int> WaitForExit(std::chrono::seconds limit) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_reaped = true;
                return status;
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

private:
    fs::path m_dir;
    pid_t m_pid = -1;
    bool m_reaped = false;
};

// Closing the window stops the loop, saves and exits 0; a headless run has no window, and Ctrl-C or
// the SIGTERM of a service manager used to kill it mid-frame (status 130 or 143, nothing saved).
TEST(HeadlessStop, SigintAndSigtermStopTheGameAsClosingTheWindowDoes) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
        SCOPED_TRACE(name);
        HeadlessGame game(name);
        ASSERT_TRUE(game.WaitForOutput("Level 1, sub-level 1", 120s)) << game.output();
        game.Send(signal);
        const std::optional<int> status = game.WaitForExit(120s);
        ASSERT_TRUE(status.has_value()) << "still running after " << name << ":\n" << game.output();
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ":\n" << game.output();
        EXPECT_EQ(WEXITSTATUS(*status), 0) << game.output();
        const std::string output = game.output();
        EXPECT_NE(output.find(name + " received: stopping after this frame"), std::string::npos) << output;
        EXPECT_NE(output.find("Odd Jobs stopped after "), std::string::npos) << output;
        // The store was closed, not abandoned: closing folds the write-ahead log into the file.
        const fs::path store = game.dataDir() / std::string(Engine::SqlitePrefs::kFileName);
        EXPECT_TRUE(fs::exists(store));
        EXPECT_FALSE(fs::exists(store.string() + "-wal")) << "the store was left open";
    }
}

}  // namespace
