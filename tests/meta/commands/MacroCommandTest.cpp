/*
 * Checks how sequence and parallel macro commands start their children, combine their results and
 * let go of them. A table of cases runs each kind over scripted children and compares one journal,
 * written by the children and by the completion handler, with the exact expected order. Children
 * either finish inside their own Execute or stay pending until the test calls Finish, so both
 * synchronous and delayed completion are covered. The remaining tests deal with lifetime: repeated
 * completion, running again, release from a handler, and dropping a command while its children
 * still run.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "meta/commands/CustomMacroCommandsFactory.h"
#include "meta/commands/ParallelCommand.h"
#include "meta/commands/SequenceCommand.h"
#include "tests/meta/commands/TestCommand.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using MetaTests::Journal;
using MetaTests::TestCommand;
using Zarvo::Meta::Core::ICommand;
using Zarvo::Meta::Core::MacroCommand;
using Zarvo::Meta::Core::MacroCommandType;
using Zarvo::Meta::Core::ParallelCommand;
using Zarvo::Meta::Core::SequenceCommand;
using Mode = TestCommand::Mode;

// Compared with the log as whole lines, so a change to the wording in the commands has to be
// repeated here.
constexpr const char* kSequenceFailed = "Error on execute command TestCommand. Sequence command failed.";
constexpr const char* kParallelFailed = "Error on execute command TestCommand. Parallel command failed.";

// One delayed completion: the child's index in the case's list and the result it reports. The
// order of the steps is the order of finishing, which need not be the order of starting.
struct Step {
    std::size_t child;
    bool result;
};

// In the journal, a child that finishes at once leaves just its "run x" line; "x -> r" appears
// when the test finishes a pending child. The place of "returned" tells whether the macro command
// completed inside Execute or after it.
struct MacroCase {
    const char* name;
    MacroCommandType type;
    std::vector<Mode> children;  // named a, b, c, ... in order
    std::vector<Step> later;     // pending children finished after Execute has returned
    Journal expected;            // "run x", "x -> r", "done r" for the macro command, "returned" after Execute
    std::vector<std::string> errors;
};

// Any type other than Sequence yields a parallel command.
std::shared_ptr<MacroCommand> MakeMacro(MacroCommandType type) {
    if (type == MacroCommandType::Sequence) return std::make_shared<SequenceCommand>();
    return std::make_shared<ParallelCommand>();
}

// Failure messages name the case, not its bytes.
void PrintTo(const MacroCase& c, std::ostream* os) { *os << c.name; }

class MacroCommandCases : public ::testing::TestWithParam<MacroCase> {};

TEST_P(MacroCommandCases, RunsChildrenAndReportsInTheExpectedOrder) {
    const MacroCase& c = GetParam();
    LogCapture log;
    Journal journal;
    std::vector<std::shared_ptr<TestCommand>> children;
    std::shared_ptr<MacroCommand> macro = MakeMacro(c.type);
    for (std::size_t i = 0; i < c.children.size(); ++i) {
        // Names follow the index, so child 0 is "a" and child 2 is "c". The test keeps its own
        // reference to each child, because it still has to finish the pending ones after the macro
        // command may have let them go.
        children.push_back(std::make_shared<TestCommand>(std::string(1, char('a' + i)), journal, c.children[i]));
        macro->Add(children.back());
    }
    macro->Completed().Add([&journal](ICommand&, bool result) {
        journal.push_back(result ? "done true" : "done false");
    });

    macro->Execute();
    journal.push_back("returned");
    // at() throws when a step names a child the case does not have, so a mistake in the table
    // fails the test instead of reading past the end.
    for (const Step& step : c.later) children.at(step.child)->Finish(step.result);

    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(log.Lines(LogLevel::Error), c.errors);
    // At most one run, not exactly one: the children after a failure in a sequence are never
    // started and stay at 0.
    for (const auto& child : children) EXPECT_LE(child->executions, 1) << child->name();
}

// A sequence reports once and starts nothing after a failure. A parallel command starts all its
// children even when one has already failed, and reports each failure as it happens, so its
// handlers may be called more than once. In the last case a fails during Execute and b fails
// later, giving two "done false" entries and two error lines. Once a child has failed, the
// successes of the others are not reported.
INSTANTIATE_TEST_SUITE_P(
    Commands, MacroCommandCases,
    ::testing::Values(
        MacroCase{"EmptySequence", MacroCommandType::Sequence, {}, {}, {"done true", "returned"}, {}},
        MacroCase{"EmptyParallel", MacroCommandType::Parallel, {}, {}, {"done true", "returned"}, {}},
        MacroCase{"SequenceOfSynchronousChildrenCompletesInsideExecute",
                  MacroCommandType::Sequence,
                  {Mode::SucceedAtOnce, Mode::SucceedAtOnce, Mode::SucceedAtOnce},
                  {},
                  {"run a", "run b", "run c", "done true", "returned"},
                  {}},
        MacroCase{"SequenceStopsAtTheFailingChild",
                  MacroCommandType::Sequence,
                  {Mode::SucceedAtOnce, Mode::FailAtOnce, Mode::SucceedAtOnce},
                  {},
                  {"run a", "run b", "done false", "returned"},
                  {kSequenceFailed}},
        MacroCase{"SequenceStartsEachChildWhenThePreviousOneSucceeds",
                  MacroCommandType::Sequence,
                  {Mode::Pending, Mode::Pending},
                  {{0, true}, {1, true}},
                  {"run a", "returned", "a -> true", "run b", "b -> true", "done true"},
                  {}},
        MacroCase{"SequenceStopsAtAChildFailingLater",
                  MacroCommandType::Sequence,
                  {Mode::Pending, Mode::Pending, Mode::Pending},
                  {{0, true}, {1, false}},
                  {"run a", "returned", "a -> true", "run b", "b -> false", "done false"},
                  {kSequenceFailed}},
        MacroCase{"ParallelStartsEveryChildAndSucceedsWithTheLast",
                  MacroCommandType::Parallel,
                  {Mode::Pending, Mode::SucceedAtOnce, Mode::Pending},
                  {{2, true}, {0, true}},
                  {"run a", "run b", "run c", "returned", "c -> true", "a -> true", "done true"},
                  {}},
        MacroCase{"ParallelOfSynchronousChildrenCompletesInsideExecute",
                  MacroCommandType::Parallel,
                  {Mode::SucceedAtOnce, Mode::SucceedAtOnce},
                  {},
                  {"run a", "run b", "done true", "returned"},
                  {}},
        MacroCase{"ParallelReportsAFailureAtOnceAndNoSuccessAfterIt",
                  MacroCommandType::Parallel,
                  {Mode::Pending, Mode::Pending, Mode::Pending},
                  {{1, false}, {0, true}, {2, true}},
                  {"run a", "run b", "run c", "returned", "b -> false", "done false", "a -> true", "c -> true"},
                  {kParallelFailed}},
        MacroCase{"ParallelReportsEachFailure",
                  MacroCommandType::Parallel,
                  {Mode::FailAtOnce, Mode::Pending, Mode::Pending},
                  {{2, true}, {1, false}},
                  {"run a", "done false", "run b", "run c", "returned", "c -> true", "b -> false", "done false"},
                  {kParallelFailed, kParallelFailed}}),
    [](const ::testing::TestParamInfo<MacroCase>& info) { return std::string(info.param.name); });

TEST(MacroCommandTest, AFinishedChildIsNoLongerHeardFrom) {
    // Once a child has reported, its macro command has unsubscribed: a child completing twice does not
    // start the sequence's next child twice or make a parallel command count it again.
    Journal journal;
    auto sequence = std::make_shared<SequenceCommand>();
    auto first = std::make_shared<TestCommand>("a", journal);
    auto second = std::make_shared<TestCommand>("b", journal);
    sequence->Add(first);
    sequence->Add(second);
    sequence->Execute();
    first->Finish(true);
    // Reported twice on purpose: if the sequence were still subscribed, this second success could
    // run the next child again.
    first->Finish(true);
    EXPECT_EQ(second->executions, 1);
    // A count of 0 shows that the handler itself is gone, not merely that a repeated report is
    // ignored.
    EXPECT_EQ(first->Completed().HandlerCount(), 0u);

    auto parallel = std::make_shared<ParallelCommand>();
    auto left = std::make_shared<TestCommand>("l", journal);
    auto right = std::make_shared<TestCommand>("r", journal);
    parallel->Add(left);
    parallel->Add(right);
    int successes = 0;
    parallel->Completed().Add([&successes](ICommand&, bool result) { successes += result ? 1 : 0; });
    parallel->Execute();
    left->Finish(true);
    // Counting the left child twice would make two successes out of two children and complete the
    // command while the right one is still running; the next check rules that out.
    left->Finish(true);
    EXPECT_FALSE(parallel->IsCompleted());
    right->Finish(true);
    EXPECT_EQ(successes, 1);
}

TEST(MacroCommandTest, ExecutingASucceededMacroCommandAgainSucceedsAtOnce) {
    Journal journal;
    for (MacroCommandType type : {MacroCommandType::Sequence, MacroCommandType::Parallel}) {
        std::shared_ptr<MacroCommand> macro = MakeMacro(type);
        auto child = std::make_shared<TestCommand>("a", journal, Mode::SucceedAtOnce);
        macro->Add(child);
        std::vector<bool> results;
        macro->Completed().Add([&results](ICommand&, bool result) { results.push_back(result); });
        macro->Execute();
        // The second call reports success again without running the child: two results, yet the
        // child's count stays at 1.
        macro->Execute();
        EXPECT_EQ(results, (std::vector<bool>{true, true}));
        EXPECT_EQ(child->executions, 1);
    }
}

TEST(MacroCommandTest, TheOwnerMayReleaseAMacroCommandFromItsCompletionHandler) {
    // Run under the address sanitiser: nothing may touch a released command afterwards, and children
    // still running must not call back into it.
    Journal journal;
    // The patterns place the release at different moments. With a pending child first and a
    // failing one second, a parallel command is released inside Execute, while a sequence is
    // released later, when the first child's Finish starts the second.
    const std::vector<std::vector<Mode>> patterns{
        {Mode::Pending, Mode::SucceedAtOnce}, {Mode::Pending, Mode::FailAtOnce}, {Mode::FailAtOnce, Mode::Pending}};
    for (MacroCommandType type : {MacroCommandType::Sequence, MacroCommandType::Parallel}) {
        for (const std::vector<Mode>& pattern : patterns) {
            std::shared_ptr<MacroCommand> macro = MakeMacro(type);
            std::weak_ptr<MacroCommand> watch = macro;
            // The test owns the children as well, so they outlive the macro command and can be
            // finished after it is gone.
            std::vector<std::shared_ptr<TestCommand>> children;
            for (Mode mode : pattern) {
                children.push_back(std::make_shared<TestCommand>("c", journal, mode));
                macro->Add(children.back());
            }
            // A parallel command whose first child fails at once releases itself inside its own Execute,
            // before it has started the second child.
            macro->Completed().Add([&macro](ICommand&, bool) { macro.reset(); });
            macro->Execute();
            // Pending children are finished whether or not the macro command still exists. With a
            // failing child first, the sequence never started the second one, so its Finish has to
            // pass unheard. The loop goes through children because macro may already be null.
            for (std::size_t i = 0; i < pattern.size(); ++i) {
                if (pattern[i] == Mode::Pending) children[i]->Finish(true);
            }
            // Expired means that nothing keeps the command alive in secret, such as a handler left
            // on a child or a reference the command holds to itself.
            EXPECT_TRUE(watch.expired());
        }
    }
}

TEST(MacroCommandTest, AMacroCommandDroppedWhileItsChildrenRunStopsListening) {
    Journal journal;
    auto child = std::make_shared<TestCommand>("a", journal);
    auto other = std::make_shared<TestCommand>("b", journal);
    {
        auto sequence = std::make_shared<SequenceCommand>();
        sequence->Add(child);
        sequence->Execute();
        auto parallel = std::make_shared<ParallelCommand>();
        parallel->Add(other);
        parallel->Execute();
        // One handler on each child proves that both commands were listening before the scope
        // ends; the zeros after it then show that their destruction unsubscribed them.
        EXPECT_EQ(child->Completed().HandlerCount(), 1u);
        EXPECT_EQ(other->Completed().HandlerCount(), 1u);
    }
    EXPECT_EQ(child->Completed().HandlerCount(), 0u);
    EXPECT_EQ(other->Completed().HandlerCount(), 0u);
    // Finishing the children now, one with success and one with failure, must not reach the
    // destroyed commands.
    child->Finish(true);
    other->Finish(false);
}

TEST(MacroCommandTest, AMacroCommandHoldsItsChildrenUntilTheyComplete) {
    Journal journal;
    auto sequence = std::make_shared<SequenceCommand>();
    auto child = std::make_shared<TestCommand>("a", journal);
    std::weak_ptr<TestCommand> watch = child;
    // Moving the pointer in leaves the sequence as the child's owner, with the test keeping a weak
    // reference, so whether the child lives depends on the sequence.
    sequence->Add(std::move(child));
    sequence->Execute();
    ASSERT_FALSE(watch.expired());
    // lock() gives a temporary owner that lasts to the end of this statement, so the child
    // survives its own Finish even if the sequence drops it during the call. After that, the weak
    // reference is expired only if the sequence has let go.
    watch.lock()->Finish(true);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(sequence->IsCompleted());
}

TEST(MacroCommandTest, ANullChildIsRefusedNamingTheMacroCommand) {
    SequenceCommand sequence;
    ParallelCommand parallel;
    try {
        sequence.Add(nullptr);
        FAIL() << "a null child was accepted";
    } catch (const std::invalid_argument& error) {
        // The text carries the name of the concrete class, so the refusal tells which kind of
        // macro command was given the null child. For the parallel command just the exception type
        // is checked.
        EXPECT_STREQ(error.what(), "cannot add a null command to SequenceCommand");
    }
    EXPECT_THROW(parallel.Add(nullptr), std::invalid_argument);
}

}  // namespace
