/*
 * Exercises the savefile functions on real files in the writable folder: user ids become file
 * names, writes replace a file whole or not at all, damaged files move aside, and tickets decide
 * which of several writes wins. Failures come from folders placed in the way or from a write step
 * told to fail, and the tests then check the return value, the log, the file's text and that no
 * temporary file remains. The last test goes through SaveDataJson instead and kills a forked
 * writer again and again, reading the file back after each kill.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "Data/Save/SaveDataJson.h"
#include "Data/Save/SaveFileUtil.h"
#include "Data/Save/SaveTargetTables.h"
#include "SaveTestSupport.h"
#include "TestEnv.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using savetest::FakeRow;

// The dot and the slash are refused, so a name that passes cannot climb out of its folder; callers
// cut off the ".data" ending first. An empty string passes.
bool safeNamePart(const std::string& s) {
    // isalnum is undefined for negative values, which bytes above 127 would be where char is
    // signed.
    for (unsigned char c : s)
        if (!(isalnum(c) || c == '_' || c == '-' || c == '%' || c == '~')) return false;
    return true;
}

class SaveFileTest : public testenv::EngineTest {};

TEST_F(SaveFileTest, HostileUserIdsStayInsideTheWritableFolder) {
    struct Case {
        std::string id;
        std::string escaped;
    };
    // The percent sign is escaped too, so an id that already looks escaped cannot share a name
    // with another: "%2F" becomes "%252F", while "/" becomes "%2F". The id with a zero byte needs
    // its length given, or the string would end at "a".
    const Case cases[] = {
        {"player_01-A", "player_01-A"}, {"../x", "%2E%2E%2Fx"},    {"a/b", "a%2Fb"},
        {"%41", "%2541"},               {"..", "%2E%2E"},          {std::string("a\0b", 3), "a%00b"},
        {"名", "%E5%90%8D"},            {"a b\n", "a%20b%0A"},
    };
    for (const auto& c : cases) EXPECT_EQ(savefile::escapeUserId(c.id), c.escaped);
    // No user id means no file name at all, rather than a "save_.data" shared by everyone without
    // an id.
    EXPECT_EQ(savefile::fileNameFor("save_", "", ".data"), "");
    EXPECT_EQ(savefile::fileNameFor("save0_", "../x", ".data"), "save0_%2E%2E%2Fx.data");

    // Every single byte gives its own plain name; the id of all 256 bytes still
    // makes a name the file system takes.
    std::set<std::string> names;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        std::string id(1, char(b));
        all += id;
        std::string e = savefile::escapeUserId(id);
        EXPECT_TRUE(safeNamePart(e)) << b;
        names.insert(e);
    }
    // The set drops duplicates, so 256 entries prove that no two bytes share a name.
    EXPECT_EQ(names.size(), 256u);
    // Escaped byte by byte, 300 slashes would need 900 characters, more than common file systems
    // allow in a name.
    for (const std::string& id : {all, std::string(300, 'a'), std::string(300, '/'), std::string(299, 'a') + "/"}) {
        std::string name = savefile::fileNameFor("save0_", id, ".data");
        // "save0_" takes 6 characters and ".data" 5, so taking 11 off the length leaves just the
        // escaped id.
        EXPECT_TRUE(safeNamePart(name.substr(6, name.size() - 11)));
        EXPECT_LT(name.size(), 200u);
        ASSERT_TRUE(savefile::writeFileAtomically(writable() + name, "x"));
        EXPECT_EQ(testenv::readFile(writable() + name), "x");
    }
    // The two ids agree in their first 300 bytes, so merely cutting long ids short would give both
    // users one file.
    EXPECT_NE(savefile::escapeUserId(std::string(300, 'a')), savefile::escapeUserId(std::string(301, 'a')));
}

TEST_F(SaveFileTest, FailedWritesKeepTheOldFileAndSayWhy) {
    const std::string path = writable() + "save_u.data";
    ASSERT_TRUE(savefile::writeFileAtomically(path, "old"));

    EXPECT_FALSE(savefile::writeFileAtomically(writable() + "no/such/folder/save_u.data", "new"));
    EXPECT_TRUE(engine::logSink().contains("cannot open"));

    // A folder in the way of the rename: the temporary file must not stay behind.
    const std::string blocked = writable() + "save_b.data";
    ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0);
    ASSERT_TRUE(savefile::writeFileAtomically(blocked + "/inner", "x"));
    engine::logSink().clear();
    EXPECT_FALSE(savefile::writeFileAtomically(blocked, "new"));
    EXPECT_TRUE(engine::logSink().contains("cannot replace"));
    struct stat st;
    // lstat does not follow links, so even a dangling link under the temporary name would count as
    // left behind.
    EXPECT_NE(lstat((blocked + ".tmp").c_str(), &st), 0);

    EXPECT_EQ(testenv::readFile(path), "old");
}

// Clears the injected failure whatever the test's outcome.
struct InjectedFailure {
    explicit InjectedFailure(savefile::WriteStep step) { savefile::failWritesAt(step); }
    ~InjectedFailure() { savefile::failWritesAt(savefile::WriteStep::None); }
};

TEST_F(SaveFileTest, AFailureAtAnyStepKeepsTheOldFileWhole) {
    using savefile::WriteStep;
    struct Case {
        WriteStep step;
        const char* logged;
        bool replaced;  // only a failed folder sync comes after the new file is in place
    };
    const Case cases[] = {
        {WriteStep::Open, "cannot open", false},          {WriteStep::Write, "cannot write", false},
        {WriteStep::Sync, "cannot write", false},         {WriteStep::Close, "cannot write", false},
        {WriteStep::Rename, "cannot replace", false},     {WriteStep::FolderSync, "cannot sync folder", true},
    };
    const std::string path = writable() + "save_f.data";
    // Much longer than "old", so a partly written or mixed file matches neither expected text.
    const std::string newText(4096, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        ASSERT_TRUE(savefile::writeFileAtomically(path, "old"));
        engine::logSink().clear();
        {
            // The block ends the injected failure before the next round, whose first write of
            // "old" has to succeed.
            InjectedFailure failure(c.step);
            EXPECT_EQ(savefile::writeFileAtomically(path, newText), c.replaced);
        }
        EXPECT_TRUE(engine::logSink().contains(c.logged));
        EXPECT_EQ(testenv::readFile(path), c.replaced ? newText : std::string("old"));
        struct stat st;
        EXPECT_NE(lstat((path + ".tmp").c_str(), &st), 0);
    }
}

TEST_F(SaveFileTest, DamagedFileIsKeptAsideUnderAStampedName) {
    // The clock stands still, so both moves get the same stamp and the second must find a free
    // name by adding "-1".
    engine::setWallClock(engine::WallClockMode::Fixed, 1700000000000LL);  // 2023-11-14 22:13:20 UTC
    const std::string path = writable() + "save_u.data";
    std::string first, second;
    testenv::writeFile(path, "one");
    ASSERT_TRUE(savefile::moveAside(path, &first));
    testenv::writeFile(path, "two");
    ASSERT_TRUE(savefile::moveAside(path, &second));
    EXPECT_EQ(first, path + ".bak.20231114-221320");
    EXPECT_EQ(second, first + "-1");
    EXPECT_EQ(testenv::readFile(first), "one");
    EXPECT_EQ(testenv::readFile(second), "two");
    // The second move took the file away, so there is nothing left to move.
    EXPECT_FALSE(savefile::moveAside(path));
}

TEST_F(SaveFileTest, LaterTicketWinsWhateverOrderTheWorkersRunIn) {
    const std::string path = writable() + "save_o.data";
    uint64_t t1 = savefile::reserveWrite(path);
    uint64_t t2 = savefile::reserveWrite(path);
    uint64_t t3 = savefile::reserveWrite(path);
    bool late = false;
    EXPECT_TRUE(savefile::writeReserved(path, t3, "three", &late));
    EXPECT_FALSE(late);
    // An overtaken write still returns true: its text is skipped because newer text is in place,
    // and only the late flag tells the difference.
    EXPECT_TRUE(savefile::writeReserved(path, t1, "one", &late));
    EXPECT_TRUE(late);
    EXPECT_FALSE(savefile::waitForWrites(path, 1));  // t2 still out
    EXPECT_TRUE(savefile::writeReserved(path, t2, "two", &late));
    EXPECT_TRUE(late);
    EXPECT_TRUE(savefile::waitForWrites(path, 1));
    EXPECT_EQ(testenv::readFile(path), "three");
}

// A child saves in a loop, telling the parent of each save that landed, and is
// killed at a seeded moment: after a seeded count of its saves, a seeded pause
// later. After each kill the file must be one whole save: the last one reported
// or one the child wrote after it, never anything older.
TEST_F(SaveFileTest, KilledWriterLeavesTheOldSaveOrTheNewOne) {
    engine::seedRandom(20240601u);
    const char* name = "save_crash.data";
    {
        FakeRow base;
        base.fillFor(0);
        SaveTargetTables reg;
        reg.add("Player", 10001, &base);
        SaveDataJson json;
        json.bindFile(name);
        ASSERT_TRUE(json.saveAllTargets(reg));
        reg.clear();
    }
    const int kCycles = 60;
    int lastVersion = 0;
    int landed = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // Each child has its own range of versions, 1000000 to 1099999 for the first and from
        // 2000000 for the second, so the version read back tells which child wrote it.
        const int firstVersion = (cycle + 1) * 1000000;
        const int reportsBeforeKill = engine::random(0, 3);
        const int pauseMicros = engine::random(0, 2000);
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(reports[0]);
            FakeRow row;
            SaveTargetTables reg;
            reg.add("Player", 10001, &row);
            reg.add("Item", 1, &row);
            SaveDataJson json;
            json.bindFile(name);
            for (int v = firstVersion; v < firstVersion + 100000; ++v) {
                row.fillFor(v);
                // The byte goes out only after the save returned true, so the bytes the parent
                // reads never exceed the saves that landed.
                if (json.saveAllTargets(reg) && write(reports[1], "s", 1) != 1) break;
            }
            // _exit skips the exit handlers and static destructors copied from the parent, and
            // keeps the child from running on into the remaining tests.
            _exit(0);
        }
        // While the parent held its own write end open, read would block forever after a child
        // that ended early, instead of returning 0.
        close(reports[1]);
        int reported = 0;
        char c;
        while (reported < reportsBeforeKill && read(reports[0], &c, 1) == 1) ++reported;
        ASSERT_EQ(reported, reportsBeforeKill) << "the child ended before its saves were reported";
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros));
        kill(pid, SIGKILL);
        int status = 0;
        // Besides reaping the child, this makes sure it is gone before the file is read.
        waitpid(pid, &status, 0);
        close(reports[0]);

        SaveDataJson json;
        json.initSaveJson(name);
        ASSERT_EQ(json.getReadState(), SaveDataJson::ReadState::Loaded);
        const rapidjson::Value* r = json.getSaveTableColumnValue("Player", 10001);
        ASSERT_NE(r, nullptr);
        FakeRow back;
        back.decode(*r);
        ASSERT_TRUE(back.consistent());
        // The save before this child (only while none of its own was reported), or
        // the last one it reported, or a later one of its own.
        const bool previous = reported == 0 && back.version == lastVersion;
        // With firstVersion 2000000 and 3 reports, the file must hold at least 2000002. With no
        // reports, max keeps the bound at 2000000 instead of one below the range.
        const bool own = back.version >= firstVersion + std::max(reported - 1, 0) && back.version < firstVersion + 100000;
        ASSERT_TRUE(previous || own) << back.version << " after " << reported << " reported saves";
        landed += back.version >= firstVersion;
        // Taken from the file, not from the reports, since the child may have landed a save it had
        // no time to report.
        lastVersion = back.version;
    }
    // Recorded, not checked: how many kills come after a new save depends on timing.
    RecordProperty("cyclesWithNewSave", landed);
}

}  // namespace
