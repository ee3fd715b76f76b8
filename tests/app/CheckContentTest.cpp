/*
 * Runs the game's content check on the shipped content and on damaged copies, and compares the
 * error lines, the summary and the exit status. A damaged case makes a ContentCopy, edits it
 * through Replace, RepointFirst or plain file writes, and hands its root to RunCheck, which keeps
 * the error stream apart from the normal output. Two tests call RootCauseLines directly on
 * hand-built error lists to show which repeated or quoting lines are dropped. The options that
 * start the check are tested in this process, without running the binary.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ContentErrorDigest.h"
#include "app/LaunchOptions.h"
#include "engine/reflect/ContentError.h"
#include "support/RunOddjobs.h"

namespace {

namespace fs = std::filesystem;

// Outcome of one run: the problem lines are expected in `err`, the summary with the error count in
// `out`.
struct CheckResult {
    int status = -1;
    std::string out;
    std::string err;
};

CheckResult RunCheck(const std::string& args) {
    // The process id in the name keeps test processes that run side by side from sharing this
    // file.
    const fs::path errFile = fs::temp_directory_path() / ("oddjobs-check-stderr-" + std::to_string(::getpid()));
    // The error stream is redirected to the file, so run.output holds the normal output alone.
    const Tests::RunResult run = Tests::RunOddjobs("--check-content " + args, "2>'" + errFile.string() + "'");
    CheckResult result;
    result.status = run.status;
    result.out = run.output;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    result.err = text.str();
    fs::remove(errFile);
    return result;
}

// A file that cannot be opened reads as an empty string, which makes Replace fail on its search
// rather than pass unnoticed.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the one occurrence of `from`; fails the test when the content no longer has it.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = Read(path);
    const auto at = text.find(from);
    // A failed ASSERT leaves this function only; the calling test goes on with the content
    // unchanged. The search stops at the first match, so `from` must be specific enough to hit the
    // intended place.
    ASSERT_NE(at, std::string::npos) << path << " no longer contains " << from;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary) << text;
}

// A copy of the repository's content folder, removed afterwards.
class ContentCopy {
public:
    // The copy sits one level below a folder named after the process id; construction and
    // destruction both clear that parent, so only one ContentCopy may exist at a time in a
    // process.
    ContentCopy() : m_root(fs::temp_directory_path() / ("oddjobs-check-" + std::to_string(::getpid()) + "/content")) {
        // Clears what a run that died early left behind: copying without an overwrite option fails
        // on files that already exist.
        fs::remove_all(m_root.parent_path());
        fs::create_directories(m_root.parent_path());
        fs::copy(ODDJOBS_CONTENT_DIR, m_root, fs::copy_options::recursive);
    }
    ~ContentCopy() {
        // The error_code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(m_root.parent_path(), ec);
    }
    const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
};

TEST(CheckContent, TheRepositoryContentIsClean) {
    const CheckResult r = RunCheck("");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    // The leading comma and space matter: without them "10 errors" would also match "0 errors".
    EXPECT_NE(r.out.find(", 0 errors"), std::string::npos) << r.out;
}

TEST(CheckContent, OneBrokenThingGivesOneLineNamingItAndAFailingStatus) {
    // `breakIt` gets the root of a fresh copy and damages it in one way; `expected` is the
    // complete error output except for its final newline.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakIt;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"missing texture file", [](const fs::path& root) { fs::remove(root / "textures/Checker.png"); },
         R"(content/assets.json: /assets/2/path: missing file "textures/Checker.png")"},
        {"bad field value",
         [](const fs::path& root) {
             // The file stays valid JSON and only the kind of value is wrong, so the complaint has
             // to come from reading the field, not from the parser.
             Replace(root / "prefabs/BootRoot.prefab.json", R"("position": [0, 0, 0])", R"("position": "far")");
         },
         R"(content/prefabs/BootRoot.prefab.json: /transform/position: expected an array of 3 numbers, got "far")"},
        {"scene referring to an unknown prefab",
         [](const fs::path& root) {
             // Only the last digit changes, from 9 to 0, so the text still has the form of a GUID
             // and fails in the lookup.
             Replace(root / "scenes/Boot.scene.json", "aedafb270154492387379a0057b66ab9",
                     "ae0e60a8202eace1f7f759997645e967");
         },
         "content/scenes/Boot.scene.json: /roots/0/prefab: no asset with GUID ae0e60a8202eace1f7f759997645e967 in "
         "content/assets.json"},
        {"undecodable texture",
         [](const fs::path& root) { std::ofstream(root / "textures/Checker.png", std::ios::binary) << "not a png"; },
         "content/textures/Checker.png: /: cannot decode image: unknown image type"},
        {"build list naming a prefab",
         [](const fs::path& root) { std::ofstream(root / "build.json") << R"({"scenes": ["BootRoot"]})"; },
         R"(content/build.json: /scenes/0: "BootRoot" is a prefab, not a scene)"},
        {"scene naming an unknown installer",
         [](const fs::path& root) {
             Replace(root / "scenes/Boot.scene.json", R"("roots": [)", R"("installers": ["NoSuchInstaller"], "roots": [)");
         },
         "content/scenes/Boot.scene.json: /installers/0: unknown component type 'NoSuchInstaller' (an installer is a "
         "registered component deriving from MonoInstaller)"},
        {"layer 0 renamed",
         [](const fs::path& root) { Replace(root / "layers.json", R"(["Default",)", R"(["Base",)"); },
         R"(content/layers.json: /layers/0: layer 0 must be "Default")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop, so the damage of one case is gone before the next begins.
        ContentCopy copy;
        c.breakIt(copy.root());
        const CheckResult r = RunCheck("--content-dir '" + copy.root().string() + "'");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        // Equality, not a search: a follow-on error from another file that uses the broken one
        // would add a line and fail the case.
        EXPECT_EQ(r.err, c.expected + "\n");
        EXPECT_NE(r.out.find(", 1 error\n"), std::string::npos) << r.out;
    }
}

// Points the first value stored under `key` in `file` at `guid`; returns where it was (a JSON pointer).
std::string RepointFirst(const fs::path& file, const std::string& key, const std::string& guid) {
    // The ordered type keeps keys as they stand in the file. With the plain json type they would
    // be sorted, and the first match could be a different one.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(Read(file));
    std::string found;
    std::function<void(nlohmann::ordered_json&, const std::string&)> visit = [&](nlohmann::ordered_json& value,
                                                                                 const std::string& path) {
        // A filled `found` doubles as the stop sign: the loops end and pending calls return, so
        // exactly one value is changed.
        if (!found.empty()) return;
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end() && found.empty(); ++it) {
                // The path grows by one step per level: in {"a": [{"sprite": "x"}]} the key
                // "sprite" is found at /a/0/sprite.
                const std::string at = path + "/" + it.key();
                // A matching key that holds an object or a list is not a hit, but it is still
                // searched inside.
                if (it.key() == key && it.value().is_string()) {
                    it.value() = guid;
                    found = at;
                } else {
                    visit(it.value(), at);
                }
            }
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size() && found.empty(); ++i) visit(value[i], path + "/" + std::to_string(i));
        }
    };
    visit(document, "");
    std::ofstream(file, std::ios::binary) << document.dump(2);
    // Empty when no text value is stored under the key; the caller has to check that before using
    // it as a position.
    return found;
}

// References the game keeps as GUID text and looks up only when it uses them: loading the file cannot
// notice that one names nothing, the check has to.
TEST(CheckContent, AGuidThatNamesNoAssetIsReportedWhereverTheContentKeepsIt) {
    // It has 32 hexadecimal digits like a real GUID, so what fails is the lookup and not the
    // format.
    const std::string nothing = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* name;
        const char* file;
        const char* key;
    };
    const Case cases[] = {
        {"a level asset of the catalogue", "configs/levels/TestLevelAssets.json", "m_AssetGUID"},
        {"a sprite", "prefabs/Game/Managers/TutorialManager.prefab.json", "sprite"},
        {"the loading screen's icon", "prefabs/BootRoot.prefab.json", "m_androidIcon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentCopy copy;
        // A vanished file is recorded as a failure and the other cases still run, whereas a
        // missing key further down ends the whole test.
        if (!fs::exists(copy.root() / c.file)) {
            ADD_FAILURE() << c.file << " is gone; point this case at another file holding '" << c.key << "'";
            continue;
        }
        const std::string at = RepointFirst(copy.root() / c.file, c.key, nothing);
        ASSERT_FALSE(at.empty()) << c.file << " holds no '" << c.key << "'";
        const CheckResult r = RunCheck("--content-dir '" + copy.root().string() + "'");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        // The position found by RepointFirst goes into the expected line, so edits elsewhere in
        // the content file do not break the case.
        EXPECT_EQ(r.err, "content/" + std::string(c.file) + ": " + at + ": no asset with GUID " + nothing +
                             " in content/assets.json\n");
        EXPECT_NE(r.out.find(", 1 error\n"), std::string::npos) << r.out;
    }
}

TEST(CheckContent, EveryProblemIsReportedInOneRun) {
    ContentCopy copy;
    // Three faults in three places: a listed file that is gone, a scale with two numbers, and an
    // empty sound. The lines are searched for one by one, which leaves their order open, while the
    // summary fixes the total at 3.
    fs::remove(copy.root() / "text/About.txt");
    Replace(copy.root() / "prefabs/BootRoot.prefab.json", R"("scale": [1, 1, 1])", R"("scale": [1, 1])");
    std::ofstream(copy.root() / "sounds/Tick.wav", std::ios::binary) << "";  // sounds are decoded, so this is one
    const CheckResult r = RunCheck("--content-dir '" + copy.root().string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(R"(content/assets.json: /assets/4/path: missing file "text/About.txt")"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("content/prefabs/BootRoot.prefab.json: /transform/scale: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(R"(content/sounds/Tick.wav: /: Audio clip "Tick" is not a usable WAV file: it is empty)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find(", 3 errors\n"), std::string::npos) << r.out << r.err;
}

TEST(ContentErrorDigest, EachLineOnceAndOnlyRootCauses) {
    Engine::ContentErrors errors;
    // Six entries leave three lines. The second quotes the first and the third repeats it, so both
    // go; the fourth is a cause of its own, which the fifth quotes. The sixth stays, because
    // "/transform" alone is not a reported line.
    errors.Add("content/prefabs/Mop.prefab.json", "/transform/scale", "expected an array of 3 numbers, got [1,1]");
    errors.Add("content/scenes/Game.scene.json", "/roots/0/prefab",
               "asset 1234 (content/prefabs/Mop.prefab.json) failed to load: content/prefabs/Mop.prefab.json: "
               "/transform/scale: expected an array of 3 numbers, got [1,1]");
    errors.Add("content/prefabs/Mop.prefab.json", "/transform/scale", "expected an array of 3 numbers, got [1,1]");
    errors.Add("content/scenes/Game.scene.json", "/roots/1/prefab", "no asset with GUID 5678 in content/assets.json");
    // Quoting a line of the same file is a consequence as well; quoting a text that is no line is not.
    errors.Add("content/scenes/Game.scene.json", "/roots/2",
               "see content/scenes/Game.scene.json: /roots/1/prefab: no asset with GUID 5678 in content/assets.json");
    errors.Add("content/scenes/Game.scene.json", "/roots/3", "see content/prefabs/Mop.prefab.json: /transform");
    EXPECT_EQ(Game::RootCauseLines(errors),
              (std::vector<std::string>{
                  "content/prefabs/Mop.prefab.json: /transform/scale: expected an array of 3 numbers, got [1,1]",
                  "content/scenes/Game.scene.json: /roots/1/prefab: no asset with GUID 5678 in content/assets.json",
                  "content/scenes/Game.scene.json: /roots/3: see content/prefabs/Mop.prefab.json: /transform",
              }));
}

// A bad list of a few hundred thousand entries gives as many lines; comparing each with every other one
// would take hours here (the ctest time-out ends that), looking only at what a message can quote takes
// well under a second.
TEST(ContentErrorDigest, ManyErrorsInOneFileAreDigestedWithoutComparingEveryPair) {
    // Comparing every pair of 200,000 lines would mean about 20 billion comparisons.
    constexpr std::size_t kCount = 200000;
    Engine::ContentErrors errors;
    for (std::size_t i = 0; i < kCount; ++i) {
        errors.Add("content/configs/Big.json", "/values/" + std::to_string(i), "expected a number, got \"x\"");
    }
    errors.Add("content/scenes/Game.scene.json", "/roots/0",
               "asset 1234 failed to load: content/configs/Big.json: /values/7: expected a number, got \"x\"");
    const std::vector<std::string> lines = Game::RootCauseLines(errors);
    // The scene's error quotes entry 7 in full and is dropped, so the count stays at 200,000 and
    // the last line is still entry 199,999.
    ASSERT_EQ(lines.size(), kCount);
    EXPECT_EQ(lines.front(), "content/configs/Big.json: /values/0: expected a number, got \"x\"");
    EXPECT_EQ(lines.back(), "content/configs/Big.json: /values/199999: expected a number, got \"x\"");
}

TEST(CheckContent, AMissingContentFolderIsAnError) {
    const CheckResult r = RunCheck("--content-dir /nonexistent/oddjobs-content");
    EXPECT_EQ(r.status, 1);
    // rfind from position 0 can match only at the very start, so the output must begin with this
    // text but may go on after it. The message says content/assets.json although the folder given
    // has another name.
    EXPECT_EQ(r.err.rfind("content/assets.json: /: cannot open the file", 0), 0u) << r.err;
}

TEST(LaunchOptions, CheckContentAndContentDir) {
    Game::LaunchOptions options;
    const char* argv[] = {"oddjobs", "--check-content", "--content-dir", "/tmp/somewhere"};
    // An empty result means the options were accepted and the program may go on; a value is the
    // status to exit with.
    ASSERT_FALSE(Game::ParseCommandLine(4, argv, options).has_value());
    EXPECT_TRUE(options.checkContent);
    EXPECT_EQ(options.contentDir, "/tmp/somewhere");

    Game::LaunchOptions defaults;
    const char* plain[] = {"oddjobs"};
    ASSERT_FALSE(Game::ParseCommandLine(1, plain, defaults).has_value());
    EXPECT_FALSE(defaults.checkContent);
    EXPECT_EQ(defaults.contentDir, Game::DefaultContentDir());
    EXPECT_TRUE(fs::exists(fs::path(defaults.contentDir) / "assets.json")) << defaults.contentDir;
}

}  // namespace
