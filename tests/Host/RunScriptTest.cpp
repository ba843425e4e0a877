// ./run.sh refuses what it can judge itself before its set-up and build, which take minutes: an
// option the host does not take, a missing value, an empty path. Played on a copy of the script
// alone, where the set-up it would go on to is not there.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestEnv.h"

namespace {

// A word as a shell reads it back, whatever its bytes.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TEST(RunScript, RefusesWhatItCanJudgeBeforeItsSetUp) {
    const std::string dir = testenv::makeTempDir("run_sh");
    std::filesystem::copy_file(std::string(SM_SOURCE_RESOURCES_DIR) + "/../run.sh", dir + "run.sh");
    const std::string help = " (./run.sh --help lists the options)\n";
    struct Case {
        std::vector<std::string> args;
        std::string said;  // standard error, empty where the set-up is reached
    };
    const Case cases[] = {
        {{"--frobnicate"}, "run.sh: unknown argument \"--frobnicate\"" + help},
        {{"--frames"}, "run.sh: --frames needs a value" + help},
        {{"--seed", "1", "--login"}, "run.sh: --login needs a value" + help},
        {{"--log"}, "run.sh: --log needs a value" + help},
        {{"--writable", ""}, "run.sh: --writable takes a path, not an empty value" + help},
        {{"--script", ""}, "run.sh: --script takes a path, not an empty value" + help},
        {{"--frames", "5", "stray"}, "run.sh: unknown argument \"stray\"" + help},
        {{"--help", "-x"}, "run.sh: unknown argument \"-x\"" + help},
        // Shown as the host shows words: what a terminal would act on as \xHH, a backslash doubled.
        {{"a\x1b[2Jb\\"}, "run.sh: unknown argument \"a\\x1b[2Jb\\\\\"" + help},
        // Good words go on to the set-up (missing here); their numbers are the host's to judge.
        {{"--frames", "5", "--seed", "1", "--login", "", "--bare", "--live-workers", "--help", "-h"}, ""},
        {{"--frames", "--seed"}, ""},
        {{"--frames", "1e3", "--writable", "w", "--resources", "r", "--script", "s", "--log", "l"}, ""},
    };
    for (const Case& c : cases) {
        std::string command = "cd " + quoted(dir) + " && bash run.sh";
        for (const std::string& a : c.args) command += " " + quoted(a);
        SCOPED_TRACE(command);
        const int status = system((command + " > out.txt 2> err.txt").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        const std::string said = testenv::readFile(dir + "err.txt");
        EXPECT_EQ(testenv::readFile(dir + "out.txt"), "");
        if (c.said.empty()) {
            EXPECT_NE(WEXITSTATUS(status), 2) << said;
            EXPECT_NE(said.find("scripts/setup.sh"), std::string::npos) << said;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 2);
            EXPECT_EQ(said, c.said);
        }
        EXPECT_FALSE(std::filesystem::exists(dir + "build"));
    }
}

}  // namespace
