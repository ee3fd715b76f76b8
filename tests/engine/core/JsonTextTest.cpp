/*
 * Tests two guards on reading content: JSON text may nest at most 128 levels, and a file must be a
 * regular one of at most 67108864 bytes. Both are checked through the exact messages they give,
 * since those tell a content author what to mend. The file cases use real pipes, devices, folders
 * and a sparse file, so they need a POSIX system.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/ContentFiles.h"
#include "tests/engine/assets/TempContent.h"

namespace {

using Engine::ContentFiles;
using Engine::JsonText;

// Nested(2) gives [[1]]: the depth counts the brackets, not the value inside.
std::string Nested(std::size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// What the parser says about `text`, or "ok".
std::string ParseOutcome(const std::string& text) {
    // Both ways of parsing must accept the text to give "ok". Only parse_error is caught, so an
    // exception of another type escapes and fails the test.
    try {
        (void)JsonText::Parse(text);
        (void)JsonText::ParseOrdered(text);
        return "ok";
    } catch (const nlohmann::json::parse_error& error) {
        return error.what();
    }
}

TEST(JsonText, RefusesTextNestedDeeperThanTheLimitWithAParseErrorThatSaysWhere) {
    EXPECT_EQ(ParseOutcome(Nested(JsonText::kMaxDepth)), "ok");
    // Objects and arrays share one count: the object is level 1 and the 127 arrays inside it reach
    // 128.
    EXPECT_EQ(ParseOutcome("{\"a\": " + Nested(JsonText::kMaxDepth - 1) + "}"), "ok");

    const std::string deeper = ParseOutcome(Nested(JsonText::kMaxDepth + 1));
    // With one bracket per column, column 129 is the first bracket over the limit.
    EXPECT_NE(deeper.find("parse error at line 1, column 129: arrays and objects nest deeper than 128 levels"),
              std::string::npos)
        << deeper;
    // The depth that overflowed the stack of everything walking the document afterwards.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_NE(ParseOutcome(Nested(100000)).find("nest deeper than 128"), std::string::npos);
    EXPECT_NE(ParseOutcome("{\"k\":\n" + std::string(100000, '{')).find("at line 2, column 128"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(JsonText, BracketsInsideStringsDoNotCountAndMalformedTextStaysTheParsersError) {
    // The first string holds 500 brackets, an escaped quote and three braces, 504 characters once
    // unescaped. Taking the escaped quote for the string's end would make the braces count as
    // nesting.
    const std::string brackets = "[\"" + std::string(500, '[') + "\\\"{{{\", \"]]]\"]";
    EXPECT_EQ(ParseOutcome(brackets), "ok");
    EXPECT_EQ(JsonText::Parse(brackets)[0].get<std::string>().size(), 504u);
    EXPECT_FALSE(JsonText::DepthError(brackets).has_value());
    EXPECT_EQ(JsonText::DepthError(Nested(4), 3), "arrays and objects nest deeper than 3 levels at line 1, column 4");

    // The array is closed by a brace. Its depth is well within the limit, so the complaint has to
    // come from the parser.
    const std::string broken = ParseOutcome("{\"a\": [1, 2}");
    EXPECT_NE(broken.find("syntax error"), std::string::npos) << broken;
    // Out of a double's range: nlohmann reports it as out_of_range, which no caller of a parse expects.
    EXPECT_NE(ParseOutcome("{\"a\": -1e999}").find("parse error: number overflow parsing '-1e999'"), std::string::npos);
}

TEST(ContentFiles, ReadsRegularFilesOnlyAndRefusesOversizeOnesBeforeReading) {
    Tests::TempContent dir;
    dir.Write("ok.json", "{}");
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ContentFiles::Read(dir.Path("ok.json"), bytes, error)) << error;
    EXPECT_EQ(bytes.size(), 2u);

    // A named pipe nobody writes into would block the reader forever.
    ASSERT_EQ(::mkfifo(dir.Path("pipe.json").c_str(), 0600), 0);
    EXPECT_FALSE(ContentFiles::Read(dir.Path("pipe.json"), bytes, error));
    EXPECT_EQ(error, "cannot read the file: it is a named pipe, not a regular file");

    // A device that never ends would run the reader out of memory.
    EXPECT_FALSE(ContentFiles::Read("/dev/zero", bytes, error));
    EXPECT_EQ(error, "cannot read the file: it is a device, not a regular file");

    EXPECT_FALSE(ContentFiles::Read(dir.Path(""), bytes, error));
    EXPECT_EQ(error, "cannot read the file: it is a folder, not a regular file");

    // Sparse: its size is refused without a byte of it being read.
    {
        // The inner block closes the stream, so the byte is on disk before the file is read.
        std::ofstream big(dir.Path("big.json"), std::ios::binary);
        // One byte written at offset 67108864 makes the size 67108865, one over the limit.
        big.seekp(static_cast<std::streamoff>(ContentFiles::kMaxFileBytes));
        big.put('x');
    }
    EXPECT_FALSE(ContentFiles::Read(dir.Path("big.json"), bytes, error));
    EXPECT_EQ(error, "cannot read the file: it holds 67108865 bytes, more than the 67108864 a file may have");

    EXPECT_FALSE(ContentFiles::Read(dir.Path("gone.json"), bytes, error));
    EXPECT_EQ(error, "cannot open the file (No such file or directory)");
}

}  // namespace
