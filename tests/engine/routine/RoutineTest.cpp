/*
 * Checks when routines start, wait, resume and end, by running whole frames and comparing what
 * they wrote down. A routine's body runs to its first co_await as soon as it is called, before
 * StartRoutine receives it. Once started, it is resumed in a pass between Update and LateUpdate,
 * or after LateUpdate when it waits for EndOfFrame. Host writes its callbacks into the same
 * journal as the routines, so the order of the strings shows the place in the frame. The last two
 * tests build their own Application or World in place of the fixture's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/LogCapture.h"
#include "engine/core/Clock.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

using Engine::EndOfFrame;
using Engine::NextFrame;
using Engine::Routine;
using Engine::WaitSeconds;
using Engine::WaitUntil;
using Engine::WaitWhile;
using Strings = std::vector<std::string>;

namespace {

// Notes its Update and LateUpdate so tests can see where in the frame a routine resumed.
class Host : public Engine::Component {
public:
    explicit Host(Strings& journal) : m_journal(journal) {}

protected:
    void Update() override { m_journal.push_back("Update"); }
    void LateUpdate() override { m_journal.push_back("LateUpdate"); }

private:
    // Held by reference, so the journal has to outlive the component.
    Strings& m_journal;
};

// The coroutine keeps the reference and not a copy, so the caller's journal must live as long as
// the routine can still be resumed.
Routine Steps(Strings& journal) {
    journal.push_back("step 0");
    co_await NextFrame{};
    journal.push_back("step 1");
    co_await NextFrame{};
    journal.push_back("step 2");
}

// With frames at 2 it notes its end on the second resume. With 0 it would never wait and would
// finish inside the call that makes it.
Routine Child(Strings& journal, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    journal.push_back("child done");
}

Routine Parent(Strings& journal) {
    journal.push_back("parent start");
    co_await Child(journal, 2);
    journal.push_back("parent after child");
}

// The wait comes first so that the throw happens on a resume and not while the routine is being
// made.
Routine Failing() {
    co_await NextFrame{};
    throw std::runtime_error("bad step");
}

// The child's exception comes out of the co_await here, which is why an ordinary try block can
// catch it.
Routine CatchesChild(Strings& journal) {
    try {
        co_await Failing();
    } catch (const std::runtime_error& e) {
        journal.push_back(std::string("caught ") + e.what());
    }
}

}  // namespace

class RoutineTest : public Tests::EngineFixture {
protected:
    Strings journal;
    Host& MakeHost() { return Create("Host").AddComponent<Host>(journal); }
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrameAfterUpdate) {
    Host& host = MakeHost();
    Frames(1);
    // Drops what the host noted in its first frame, so the comparisons below hold only what
    // follows the start.
    journal.clear();
    host.StartRoutine(Steps(journal));
    EXPECT_EQ(journal, (Strings{"step 0"}));
    Frames(2);
    EXPECT_EQ(journal, (Strings{"step 0", "Update", "step 1", "LateUpdate", "Update", "step 2", "LateUpdate"}));
}

TEST_F(RoutineTest, AWaitStartedDuringUpdateEndsInALaterFrame) {
    struct StartsInUpdate : Engine::Component {
        explicit StartsInUpdate(Strings& j) : journal(j) {}
        void Update() override {
            // Update runs again in the second frame; without the flag it would start a second
            // routine and add another "step 0".
            if (started) return;
            started = true;
            StartRoutine(Steps(journal));
        }
        Strings& journal;
        bool started = false;
    };
    Create("A").AddComponent<StartsInUpdate>(journal);
    Frames(1);
    // The start came before this frame's routine pass, yet that pass must not resume it: a
    // NextFrame wait never ends in the frame it was made in.
    EXPECT_EQ(journal, (Strings{"step 0"}));
    Frames(1);
    EXPECT_EQ(journal, (Strings{"step 0", "step 1"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
    Host& host = MakeHost();
    Frames(1);
    journal.clear();
    // State goes in as a parameter and not as a capture. Parameters are kept in the coroutine's
    // frame, while captures would stay in the temporary lambda, which is gone by the time the
    // routine resumes.
    host.StartRoutine([](Strings& j) -> Routine {
        co_await EndOfFrame{};
        j.push_back("end of frame");
    }(journal));
    Frames(1);
    EXPECT_EQ(journal, (Strings{"Update", "LateUpdate", "end of frame"}));
}

TEST_F(RoutineTest, WaitSecondsFollowsScaledTime) {
    Host& host = MakeHost();
    bool done = false;
    host.StartRoutine([](bool& d) -> Routine {
        co_await WaitSeconds{0.5f};
        d = true;
    }(done));
    // Set after the start, so the wait must follow the clock as it runs and not a real end time
    // fixed at the beginning.
    app->clock().SetTimeScale(0.5f);
    Frames(59);  // 59 frames of 1/60 s at half speed: 0.49 s of game time
    EXPECT_FALSE(done);
    // The 60th frame brings game time to 60 * 1/60 * 0.5 = 0.5 s.
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ZeroSecondsAndTrueConditionsStillWaitAFrame) {
    Host& host = MakeHost();
    int stage = 0;
    // Three waits that have nothing to wait for still cost one frame each, so stage rises by
    // exactly one per frame.
    host.StartRoutine([](int& s) -> Routine {
        co_await WaitSeconds{0.0f};
        s = 1;
        co_await WaitUntil{[] { return true; }};
        s = 2;
        co_await WaitWhile{[] { return false; }};
        s = 3;
    }(stage));
    EXPECT_EQ(stage, 0);
    Frames(1);
    EXPECT_EQ(stage, 1);
    Frames(1);
    EXPECT_EQ(stage, 2);
    Frames(1);
    EXPECT_EQ(stage, 3);
}

TEST_F(RoutineTest, WaitUntilAndWhileTrackTheirCondition) {
    Host& host = MakeHost();
    int counter = 0;
    bool until = false, whileDone = false;
    host.StartRoutine([](int& c, bool& u) -> Routine {
        // This inner lambda may capture: it is part of the suspended co_await expression and is
        // kept with it. The capture reaches the test's own counter through the reference
        // parameter.
        co_await WaitUntil{[&c] { return c >= 3; }};
        u = true;
    }(counter, until));
    host.StartRoutine([](int& c, bool& w) -> Routine {
        co_await WaitWhile{[&c] { return c < 5; }};
        w = true;
    }(counter, whileDone));
    for (int i = 0; i < 6; ++i) {
        // Raised before the frame, so the routine pass of the same frame sees the new value: the
        // first flag is set in the round where counter becomes 3, the second where it becomes 5.
        // The sixth round checks that both stay set.
        ++counter;
        Frames(1);
        EXPECT_EQ(until, counter >= 3) << counter;
        EXPECT_EQ(whileDone, counter >= 5) << counter;
    }
}

TEST_F(RoutineTest, ARoutineCanWaitForAnother) {
    Host& host = MakeHost();
    host.StartRoutine(Parent(journal));
    EXPECT_EQ(journal, (Strings{"parent start"}));
    Frames(1);
    // The first resume only takes the child from its first wait to its second.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child done"), 0);
    Frames(1);
    // The parent goes on in the same pass that finished the child, before LateUpdate.
    const Strings lastFrame(journal.end() - 4, journal.end());
    EXPECT_EQ(lastFrame, (Strings{"Update", "child done", "parent after child", "LateUpdate"}));
}

TEST_F(RoutineTest, AnExceptionInAnAwaitedRoutineReachesItsParent) {
    Engine::LogCapture log;
    Host& host = MakeHost();
    host.StartRoutine(CatchesChild(journal));
    Frames(2);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "caught bad step"), journal.end());
    // The parent caught the exception, so nothing is left to report.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    // The same routine without a parent: its exception is logged as an error and does not escape
    // from Frames.
    host.StartRoutine(Failing());
    Frames(2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "bad step"));
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
    Host& host = MakeHost();
    int steps = 0;
    // Counts once when it is made and once per resume, so a running one stands at 1 plus the
    // number of frames.
    auto counting = [](int& s) -> Routine {
        for (;;) {
            ++s;
            co_await NextFrame{};
        }
    };

    // By handle.
    auto handle = host.StartRoutine(counting(steps));
    Frames(2);
    // One from the first leg and two from the two frames.
    EXPECT_EQ(steps, 3);
    host.StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    Frames(3);
    EXPECT_EQ(steps, 3);

    // By disabling the component.
    steps = 0;
    host.StartRoutine(counting(steps));
    host.SetEnabled(false);
    // Enabling again must not bring the routine back; the count stays at the 1 from its first leg.
    host.SetEnabled(true);
    Frames(3);
    EXPECT_EQ(steps, 1);

    // By deactivating the object, and by destroying it.
    steps = 0;
    host.StartRoutine(counting(steps));
    host.gameObject().SetActive(false);
    host.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, 1);

    steps = 0;
    host.StartRoutine(counting(steps));
    Engine::Destroy(host.gameObject());
    Frames(3);
    EXPECT_EQ(steps, 2);  // first leg, then one resume in the destroy frame before the object goes
}

TEST_F(RoutineTest, ARoutineMayStopItselfFromItsOwnBody) {
    Host& host = MakeHost();
    int after = 0;
    Engine::RoutineHandle self;
    // The handle is passed by reference because it is assigned only after StartRoutine returns.
    // The first NextFrame makes sure of that before the body uses it.
    self = host.StartRoutine([](Host& h, Engine::RoutineHandle& me, int& a) -> Routine {
        co_await NextFrame{};
        // Stopping does not cut off the running leg. The body goes on to the next co_await and is
        // not resumed from there, so the increment is never reached.
        h.StopRoutine(me);
        co_await NextFrame{};
        ++a;
    }(host, self, after));
    Frames(4);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedAndReported) {
    Engine::LogCapture log;
    Host& host = MakeHost();
    host.gameObject().SetActive(false);
    int steps = 0;
    auto handle = host.StartRoutine([](int& s) -> Routine {
        ++s;
        co_await NextFrame{};
        ++s;
    }(steps));
    Frames(2);
    // One and not zero: the first leg ran while the argument was being made, before StartRoutine
    // could refuse it.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "could not be started on 'Host'"));
}

TEST_F(RoutineTest, SchedulerOwnedRoutinesRunWithoutAComponent) {
    int steps = 0;
    app->routines().Start([](int& s) -> Routine {
        for (int i = 0; i < 3; ++i) {
            ++s;
            co_await NextFrame{};
        }
    }(steps));
    Frames(5);
    // The third count falls in the second frame and the loop ends in the third; the two frames
    // after that show that a finished routine is neither resumed nor kept.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(app->routines().ownedCount(), 0u);
}

// A routine's body runs before anyone can start it; its first wait (and that of a child it awaits) is
// only registered when it is started, and a routine in a world without a scheduler is refused, loudly.
TEST(RoutineSchedulingTest, WaitsMadeBeforeTheStartResumeFromTheSchedulerThatStartsIt) {
    auto app = std::make_unique<Engine::Application>(std::make_unique<Engine::HeadlessPlatform>());
    Strings journal;
    auto child = [](Strings& j) -> Routine {
        j.push_back("child waits");
        co_await NextFrame{};
        j.push_back("child done");
    };
    // The captured child belongs to the lambda object and not to the coroutine, so both lambdas
    // are kept in named variables.
    auto parent = [&child](Strings& j) -> Routine {
        co_await child(j);
        j.push_back("parent done");
    };
    Routine unstarted = parent(journal);
    app->Frame();
    app->Frame();
    EXPECT_EQ(journal, (Strings{"child waits"}));  // nothing resumes it yet
    app->routines().Start(std::move(unstarted));
    // One frame is enough for both: the child ends its only wait and the parent goes on in the
    // same pass.
    app->Frame();
    EXPECT_EQ(journal, (Strings{"child waits", "child done", "parent done"}));
}

TEST(RoutineSchedulingTest, AComponentInAWorldWithoutASchedulerCannotStartOne) {
    Engine::Clock clock;
    // Built straight on a clock with no Application around it, so this world has no scheduler to
    // hand a routine to.
    Engine::World world(clock);
    Engine::Scene& scene = world.CreateScene("Bare");
    Strings journal;
    Host& host = scene.CreateGameObject("Host").AddComponent<Host>(journal);
    Engine::LogCapture log;
    const Engine::RoutineHandle handle = host.StartRoutine(Steps(journal));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "its world has no RoutineScheduler"));
}
