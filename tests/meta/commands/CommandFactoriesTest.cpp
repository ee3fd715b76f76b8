/*
 * Resolves command factories from a dependency container and runs what they create. One helper
 * makes the full set of bindings; the dependency test binds by hand so that it can leave some out.
 * The created commands are then executed alone, as children of a sequence, or by way of a waiter
 * that receives its factory through injection. The wrapped actions call their callback at once, so
 * results can be checked as soon as Execute returns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "meta/commands/ActionCommand.h"
#include "meta/commands/CustomMacroCommandsFactory.h"
#include "meta/commands/MacroCommandsFactory.h"
#include "meta/commands/ParallelCommand.h"
#include "meta/commands/SequenceCommand.h"
#include "meta/commands/Waiting.h"

namespace {

using Engine::DiContainer;
using Zarvo::Meta::Core::ActionCommand;
using Zarvo::Meta::Core::CustomMacroCommandsFactory;
using Zarvo::Meta::Core::ICommand;
using Zarvo::Meta::Core::MacroCommand;
using Zarvo::Meta::Core::MacroCommandsFactory;
using Zarvo::Meta::Core::MacroCommandType;
using Zarvo::Meta::Core::ParallelCommand;
using Zarvo::Meta::Core::SequenceCommand;
using Zarvo::Meta::Core::Waiting;

// The command bindings as the framework's installer makes them.
void BindCommandFactories(DiContainer& container) {
    // Binds the abstract factory to its custom implementation. Creating that factory also needs
    // the sequence and parallel factories below, so a container with only this line cannot resolve
    // it.
    container.BindFactory<MacroCommand, MacroCommandsFactory, CustomMacroCommandsFactory>();
    container.BindFactory<SequenceCommand, SequenceCommand::Factory>();
    container.BindFactory<ParallelCommand, ParallelCommand::Factory>();
    container.BindFactory<ActionCommand, ActionCommand::Factory>();
}

TEST(CommandFactoriesTest, TheMacroCommandsFactoryMapsEachTypeToANewCommand) {
    DiContainer container("project");
    BindCommandFactories(container);
    const auto factory = container.Resolve<MacroCommandsFactory>();

    const std::shared_ptr<MacroCommand> sequence = factory->Create(MacroCommandType::Sequence);
    const std::shared_ptr<MacroCommand> parallel = factory->Create(MacroCommandType::Parallel);
    EXPECT_NE(std::dynamic_pointer_cast<SequenceCommand>(sequence), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ParallelCommand>(parallel), nullptr);
    // The first sequence is still held here, so a new object cannot reuse its address and the
    // pointer comparison is reliable.
    EXPECT_NE(factory->Create(MacroCommandType::Sequence), sequence) << "every Create makes a new command";

    // Values without a mapped command, here 2 and -1, give a null pointer and no exception, so a
    // caller with an unchecked value must test the result.
    EXPECT_EQ(factory->Create(static_cast<MacroCommandType>(2)), nullptr);
    EXPECT_EQ(factory->Create(static_cast<MacroCommandType>(-1)), nullptr);
}

TEST(CommandFactoriesTest, TheMacroCommandsFactoryNeedsTheTwoCommandFactories) {
    DiContainer container("project");
    container.BindFactory<MacroCommand, MacroCommandsFactory, CustomMacroCommandsFactory>();
    container.BindFactory<SequenceCommand, SequenceCommand::Factory>();
    // ParallelCommand::Factory is left unbound. The bindings themselves are accepted, and the gap
    // shows up only when the factory is resolved.
    EXPECT_THROW(container.Resolve<MacroCommandsFactory>(), Engine::DiError);
}

TEST(CommandFactoriesTest, TheActionCommandFactoryWrapsTheGivenCode) {
    DiContainer container("project");
    BindCommandFactories(container);
    int runs = 0;
    const std::shared_ptr<ActionCommand> command = container.Resolve<ActionCommand::Factory>()->Create(
        [&runs](ActionCommand::CompletionCallback done) {
            ++runs;
            done(true);
        });
    bool result = false;
    // The handler has to be in place before Execute, because the action reports true during that
    // call and a later subscriber would miss it.
    command->Completed().Add([&result](ICommand&, bool value) { result = value; });
    command->Execute();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(command->IsCompleted());
}

TEST(CommandFactoriesTest, AMacroCommandFromTheFactoryRunsItsChildren) {
    DiContainer container("project");
    BindCommandFactories(container);
    const auto actions = container.Resolve<ActionCommand::Factory>();
    const std::shared_ptr<MacroCommand> sequence =
        container.Resolve<MacroCommandsFactory>()->Create(MacroCommandType::Sequence);
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value: the actions run in Execute, after the loop has ended and
        // its variable is gone. The journal vector outlives them and can be captured by reference.
        sequence->Add(actions->Create([&order, i](ActionCommand::CompletionCallback done) {
            order.push_back(i);
            done(true);
        }));
    }
    sequence->Execute();
    EXPECT_TRUE(sequence->IsCompleted());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// A waiter as the boot sees it: injected through its base, then asked for its command.
class ReadyWaiter : public Waiting {
public:
    void Inject(DiContainer& container) override { m_commandFactory = container.Resolve<ActionCommand::Factory>(); }
    std::shared_ptr<Zarvo::Meta::Core::AbstractCommand> GetWaiter() override {
        // Before Inject there is no factory, so the caller gets null. Afterwards each call creates
        // a new command that succeeds as soon as it is executed.
        if (!m_commandFactory) return nullptr;
        return m_commandFactory->Create([](ActionCommand::CompletionCallback done) { done(true); });
    }

private:
    // Null until Inject has run, which is also how GetWaiter tells that it was called too early.
    std::shared_ptr<ActionCommand::Factory> m_commandFactory;
};

TEST(CommandFactoriesTest, AWaiterInjectedThroughItsBaseHandsOutItsCommand) {
    DiContainer container("project");
    BindCommandFactories(container);
    ReadyWaiter concrete;
    Waiting& waiter = concrete;
    EXPECT_EQ(waiter.GetWaiter(), nullptr);
    // Injection must come before the Add below: a waiter without its factory hands out null, and a
    // sequence refuses a null child by throwing.
    container.Inject(waiter);
    const auto sequence = container.Resolve<MacroCommandsFactory>()->Create(MacroCommandType::Sequence);
    sequence->Add(waiter.GetWaiter());
    sequence->Execute();
    EXPECT_TRUE(sequence->IsCompleted());
}

}  // namespace
