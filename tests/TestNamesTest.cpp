#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "support/RunOddjobs.h"

namespace {

// Every parameterised case is listed by name: a case type without a PrintTo shows up as
// "GetParam() = 40-byte object <A0-C3 ...>" in the list and in every failure message about it.
TEST(TestNames, EveryParameterisedCasePrintsAsAName) {
    const Tests::RunResult list =
        Tests::RunCommand("/proc/" + std::to_string(::getpid()) + "/exe --gtest_list_tests 2>/dev/null");
    ASSERT_EQ(list.status, 0);
    ASSERT_NE(list.output.find("GetParam() = "), std::string::npos) << "no parameterised tests any more?";
    std::istringstream lines(list.output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("-byte object <"), std::string::npos) << line.substr(0, 200);
        EXPECT_LE(line.size(), 300u) << line.substr(0, 200);
    }
}

}  // namespace
