/*
 * Checks where log lines go: to standard error, filtered by the console level, and to LogCapture
 * objects, which ignore that level. A capture holds the lines written during its own lifetime, and
 * several can be active at once. The console level is shared by all callers of Log, so the fixture
 * saves it before each test and puts it back afterwards.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/LogCapture.h"

namespace {

using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;

// Restores the console level a test changed, so later tests see the default.
class LogTest : public ::testing::Test {
protected:
    void TearDown() override { Log::SetConsoleLevel(m_savedLevel); }

private:
    // googletest builds a new fixture for each test, so this reads the level before the test body
    // can change it.
    LogLevel m_savedLevel = Log::consoleLevel();
};

TEST_F(LogTest, CaptureRecordsLinesByLevel) {
    LogCapture capture;
    Log::Info("crate delivered");
    Log::Warning("crate late");
    Log::Error("crate lost");
    Log::Warning("truck low on fuel");
    // Off serves as a threshold, not as the level of a line, so this write is dropped and five
    // calls leave four entries.
    Log::Write(LogLevel::Off, "nothing");

    // Ends the test on a wrong count, because the checks below index into the entries.
    ASSERT_EQ(capture.entries().size(), 4u);
    EXPECT_EQ(capture.entries()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.entries()[2].text, "crate lost");

    EXPECT_EQ(capture.Lines(LogLevel::Warning), (std::vector<std::string>{"crate late", "truck low on fuel"}));
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);

    EXPECT_TRUE(capture.Contains("fuel"));
    EXPECT_FALSE(capture.Contains("nothing"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "lost"));
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "lost"));

    capture.Clear();
    EXPECT_TRUE(capture.entries().empty());
    Log::Info("after clear");
    EXPECT_EQ(capture.Lines(LogLevel::Info), (std::vector<std::string>{"after clear"}));
}

TEST_F(LogTest, TextIsWrittenVerbatim) {
    LogCapture capture;
    // The braces and the percent sign look like format placeholders. Text without arguments has to
    // pass through without being parsed.
    Log::Info("score {} of {:d} at 100%");
    EXPECT_EQ(capture.Lines(LogLevel::Info), (std::vector<std::string>{"score {} of {:d} at 100%"}));
}

TEST_F(LogTest, CapturesSeeOnlyTheirOwnLifetimeAndStackFreely) {
    Log::Info("before any capture");
    LogCapture outer;
    Log::Info("one");
    {
        // The inner capture does not take lines away from the outer one: "two" reaches both, so
        // outer ends with three entries and inner with one.
        LogCapture inner;
        Log::Warning("two");
        EXPECT_EQ(inner.entries().size(), 1u);
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "two"));
    }
    Log::Error("three");
    EXPECT_FALSE(outer.Contains("before any capture"));
    ASSERT_EQ(outer.entries().size(), 3u);
    EXPECT_EQ(outer.entries()[1].text, "two");
    EXPECT_EQ(outer.entries()[2].text, "three");
}

TEST_F(LogTest, CaptureIgnoresTheConsoleLevel) {
    Log::SetConsoleLevel(LogLevel::Off);
    LogCapture capture;
    Log::Info("quiet info");
    Log::Error("quiet error");
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(LogTest, ConsoleLinesArePlainAndFilteredByLevel) {
    // Set explicitly so that all three lines are printed whatever the default level is.
    Log::SetConsoleLevel(LogLevel::Info);
    ::testing::internal::CaptureStderr();
    Log::Info("loading level 1");
    Log::Warning("texture missing");
    Log::Error("save failed");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[info] loading level 1\n[warning] texture missing\n[error] save failed\n");

    // The chosen level is the lowest one still printed: warnings pass and info lines do not.
    Log::SetConsoleLevel(LogLevel::Warning);
    EXPECT_EQ(Log::consoleLevel(), LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    Log::Info("hidden");
    Log::Warning("shown");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] shown\n");

    Log::SetConsoleLevel(LogLevel::Off);
    ::testing::internal::CaptureStderr();
    Log::Error("silenced");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogTest, LinesFromWorkerThreadsAreAllCaptured) {
    // Keeps the 800 worker lines off the console; the capture receives them all the same.
    Log::SetConsoleLevel(LogLevel::Off);
    LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value, because the loop changes t while the threads run and t
        // is gone once the loop ends.
        workers.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) {
                Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    for (int i = 0; i < kLinesEach; ++i) {
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "worker"));  // queried while the workers write
    }
    // Joining comes before counting so that all 4 * 200 lines have been written. Destroying a
    // thread that is still joinable would also terminate the program.
    for (std::thread& worker : workers) worker.join();

    EXPECT_EQ(capture.Count(LogLevel::Info), static_cast<std::size_t>(kThreads * kLinesEach));
    EXPECT_TRUE(capture.Contains("worker 3 line 199"));
}

}  // namespace
