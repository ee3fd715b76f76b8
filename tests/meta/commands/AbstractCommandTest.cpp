/*
 * Drives commands by hand and watches how completion reaches their subscribers. Handlers are added
 * before Execute; completion then comes from a direct Finish call, from a command that ends inside
 * Execute, or from the callback that ActionCommand passes to its wrapped code. Holding that
 * callback in a local variable lets the tests separate starting a command from ending it, and
 * shows who owns the command in between.
 */
#include "meta/commands/AbstractCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/commands/ActionCommand.h"
#include "tests/meta/commands/TestCommand.h"

namespace {

using MetaTests::Journal;
using MetaTests::TestCommand;
using Zarvo::Meta::Core::ActionCommand;
using Zarvo::Meta::Core::ICommand;

TEST(AbstractCommandTest, CompletionSetsTheFlagForGoodAndCallsEveryHandlerInOrderEachTime) {
    Journal journal;
    auto command = std::make_shared<TestCommand>("a", journal);
    std::vector<std::string> calls;
    // The shared_ptr is captured by reference because a copy stored in the command's own handler
    // would make the command own itself.
    command->Completed().Add([&calls, &command](ICommand& sender, bool result) {
        EXPECT_EQ(&sender, command.get());
        EXPECT_TRUE(command->IsCompleted()) << "the flag is set before the handlers run";
        calls.push_back(std::string("first ") + (result ? "true" : "false"));
    });
    command->Completed().Add([&calls](ICommand&, bool result) {
        calls.push_back(std::string("second ") + (result ? "true" : "false"));
    });
    EXPECT_FALSE(command->IsCompleted());
    command->Execute();
    EXPECT_FALSE(command->IsCompleted());

    // A false result still sets the flag: IsCompleted tells that the command ended, not that it
    // succeeded. The second Finish calls both handlers again, giving four entries.
    command->Finish(false);
    EXPECT_TRUE(command->IsCompleted());
    command->Finish(true);
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_EQ(calls, (std::vector<std::string>{"first false", "second false", "first true", "second true"}));
}

TEST(AbstractCommandTest, CompletingWithoutHandlersOnlySetsTheFlag) {
    Journal journal;
    TestCommand command("a", journal, TestCommand::Mode::SucceedAtOnce);
    command.Execute();
    EXPECT_TRUE(command.IsCompleted());
}

TEST(ActionCommandTest, TheWrappedCodeCompletesTheCommandWithItsResult) {
    ActionCommand::CompletionCallback stored;
    // The action only stores its callback, so Execute returns with the command still open until
    // stored(false) ends it.
    auto command = std::make_shared<ActionCommand>([&stored](ActionCommand::CompletionCallback done) {
        stored = std::move(done);
    });
    std::vector<bool> results;
    command->Completed().Add([&results](ICommand&, bool result) { results.push_back(result); });

    command->Execute();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(command->IsCompleted());
    stored(false);
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST(ActionCommandTest, WithoutAnActionItNeverCompletes) {
    auto command = std::make_shared<ActionCommand>(ActionCommand::Action{});
    bool called = false;
    command->Completed().Add([&called](ICommand&, bool) { called = true; });
    command->Execute();
    EXPECT_FALSE(command->IsCompleted());
    EXPECT_FALSE(called);
}

TEST(ActionCommandTest, TheCompletionCallbackKeepsTheCommandAliveUntilItIsCalled) {
    // Fire and forget: the wrapped code may be the only thing left that knows the command.
    ActionCommand::CompletionCallback stored;
    bool reported = false;
    std::weak_ptr<ActionCommand> watch;
    {
        auto command = std::make_shared<ActionCommand>([&stored](ActionCommand::CompletionCallback done) {
            stored = std::move(done);
        });
        watch = command;
        command->Completed().Add([&reported](ICommand&, bool result) { reported = result; });
        command->Execute();
    }
    ASSERT_FALSE(watch.expired());
    stored(true);
    EXPECT_TRUE(reported);
    // Expiry is checked only after the callback is emptied, so the test does not depend on whether
    // the call itself lets go of the command.
    stored = nullptr;
    EXPECT_TRUE(watch.expired());
}

}  // namespace
