#pragma once

#include <string>
#include <utility>
#include <vector>

#include "meta/commands/AbstractCommand.h"

namespace MetaTests {

using Journal = std::vector<std::string>;

// A child command that writes "run <name>" into a journal when executed and then completes at once,
// or waits until the test calls Finish.
class TestCommand : public Zarvo::Meta::Core::AbstractCommand {
public:
    enum class Mode { Pending, SucceedAtOnce, FailAtOnce };

    TestCommand(std::string name, Journal& journal, Mode mode = Mode::Pending)
        : m_name(std::move(name)), m_journal(&journal), m_mode(mode) {}

    void Execute() override {
        ++executions;
        m_journal->push_back("run " + m_name);
        if (m_mode == Mode::SucceedAtOnce) OnCompleted(true);
        if (m_mode == Mode::FailAtOnce) OnCompleted(false);
    }
    // Completes a pending command later, as a loader callback would.
    void Finish(bool result) {
        m_journal->push_back(m_name + (result ? " -> true" : " -> false"));
        OnCompleted(result);
    }

    const std::string& name() const { return m_name; }
    int executions = 0;

private:
    std::string m_name;
    Journal* m_journal;
    Mode m_mode;
};

}  // namespace MetaTests
