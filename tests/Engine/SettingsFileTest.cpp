/*
 * Checks how the settings store keeps its JSON file: when it writes, what it refuses, and how it
 * recovers from a damaged file. Tests set values through the shared UserDefault object, end the
 * frame, flush or reload, and then compare the bytes on disk. Changes made inside a frame are
 * gathered into one write, and changes still pending are written out before the store moves to
 * another file or is reset. The damage tests put broken bytes on disk first, read them through the
 * store, and follow the backup copy, the damage report and the rewritten file. Because the store,
 * the log and the damage list outlive each case, the loops clear or reload them before looking.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;

// Names the settings file of the test's own folder. The path comes from the fixture, so it still
// means the first folder after a test has pointed FileUtils at another one.
class SettingsFileTest : public testenv::EngineTest {
protected:
    std::string file() const { return writable() + "UserDefault.json"; }
    std::string onDisk() const { return testenv::readFile(file()); }
    static std::string onDiskAt(const std::string& path) { return testenv::readFile(path); }
    static bool exists(const std::string& path) {
        // lstat looks at the entry itself and does not follow a link, so a link with a missing
        // target still counts as existing.
        struct stat st;
        return lstat(path.c_str(), &st) == 0;
    }
    // The same object serves a test before and after a runtime reset: the reset clears its state
    // but the pointer stays good.
    UserDefault* ud = UserDefault::getInstance();
};

TEST_F(SettingsFileTest, AFrameWritesItsChangesOnce) {
    ud->setBoolForKey("playBg", true);
    ud->flush();  // between frames: at once
    EXPECT_EQ(onDisk(), R"({"playBg":true})");

    // Writes are counted from here, so the flush above does not enter the sums below.
    const size_t writes = ud->fileWrites();
    std::string duringThePass;
    // This runs as part of the next step, not now. A flush inside the frame is put off until its
    // end, which is why the file read in the middle still has the old content.
    engine::runOnMainThread([&] {
        ud->setBoolForKey("fileExist", true);
        ud->setBoolForKey("playBg", false);
        ud->setBoolForKey("playEffect", true);
        ud->flush();
        ud->setIntegerForKey("controlType", 0);
        ud->flush();
        ud->setStringForKey("name", "甲");
        ud->deleteValueForKey("fileExist");
        // Taken after two flush calls and six changes; it must still be the text written before
        // the frame.
        duringThePass = onDisk();
    });
    engine::host::step();
    EXPECT_EQ(duringThePass, R"({"playBg":true})");
    EXPECT_EQ(ud->fileWrites() - writes, 1u);
    // The names come out sorted, not in the order they were set. The fileExist setting was added
    // and deleted in the same frame, so it never reaches the file.
    EXPECT_EQ(onDisk(), R"({"controlType":0,"name":"甲","playBg":false,"playEffect":true})");
    // The new text goes to a .tmp file beside the real one first, and none may remain once the
    // write is done.
    EXPECT_FALSE(exists(file() + ".tmp"));
    engine::host::stepFrames(3);
    EXPECT_EQ(ud->fileWrites() - writes, 1u);  // nothing changed, nothing written
}

// What is not written yet reaches the file it was made for however the run goes on.
TEST_F(SettingsFileTest, PendingChangesAreNotLost) {
    // A second folder with no settings in it, so a value pending for the first folder would be
    // noticed if it leaked into this one.
    const std::string other = testenv::makeTempDir("settings_other");
    const struct {
        const char* how;
        std::function<void()> end;
    } ends[] = {
        {"the next frame", [] { engine::host::step(); }},
        {"a reload", [&] { ud->reload(); }},
        {"the writable folder changed",
         [&] {
             // The change to n was made for the first folder's file and has to land there, even
             // though the path has already moved on when the settings are next read.
             engine::FileUtils::getInstance()->setWritablePath(other);
             EXPECT_EQ(ud->getIntegerForKey("n"), 0);  // the other folder's settings
         }},
        {"the runtime reset", [] { engine::host::resetRuntime(); }},
    };
    int n = 0;
    for (const auto& e : ends) {
        SCOPED_TRACE(e.how);
        // An earlier case may have left the path on the other folder or reset the runtime, so each
        // case goes back to the test's folder and reads its file anew.
        engine::FileUtils::getInstance()->setWritablePath(writable());
        ud->reload();
        // The number grows with each case, so the text left by the case before cannot pass for
        // this one: the first expects n as 1, the last n as 4.
        ud->setIntegerForKey("n", ++n);
        // Without a change that is really waiting, the case would prove nothing about saving it.
        ASSERT_TRUE(ud->hasPendingWrite());
        e.end();
        EXPECT_FALSE(ud->hasPendingWrite());
        EXPECT_EQ(onDisk(), "{\"n\":" + std::to_string(n) + "}");
    }
}

// The state of one run does not reach the next (a repeated test sees what the first run saw).
TEST_F(SettingsFileTest, AResetRuntimeStartsAFreshWriteLog) {
    ud->setIntegerForKey("a", 1);
    ud->setIntegerForKey("b", 2);
    // Both changes are in the log although nothing has been flushed yet.
    EXPECT_EQ(ud->writeLog().size(), 2u);
    engine::host::resetRuntime();
    const std::string next = testenv::makeTempDir("settings_next");
    engine::FileUtils::getInstance()->setWritablePath(next);
    EXPECT_TRUE(ud->writeLog().empty());
    // The fresh folder has no file, so the default of -1 comes back instead of the 1 set before
    // the reset.
    EXPECT_EQ(ud->getIntegerForKey("a", -1), -1);
    // The first folder's file got both values although the test never flushed: the reset wrote out
    // what was pending.
    EXPECT_EQ(testenv::readFile(file()), R"({"a":1,"b":2})");
}

TEST_F(SettingsFileTest, NumbersThatCannotBeWrittenBackAreRefused) {
    struct Case {
        const char* file;
        const char* log;
    };
    // The largest double is about 1.7976931348623157e308, so 3e308 and the negative number below
    // cannot be held as finite values. The bad number stands once before and once after the sound
    // setting, to show that neither order costs "keep". The last case is an ordinary number that
    // must pass.
    for (const Case& c : {Case{R"({"big":3e308,"keep":7})", "UserDefault: \"big\" in "},
                          Case{R"({"keep":7,"big":-1.7976931348623159e308})", "UserDefault: \"big\" in "},
                          Case{R"({"keep":7,"big":1.5})", nullptr}}) {
        SCOPED_TRACE(c.file);
        testenv::writeFile(file(), c.file);
        engine::logSink().clear();
        // The file was changed behind the store's back, so the values in memory have to be read
        // again.
        ud->reload();
        EXPECT_EQ(ud->getIntegerForKey("keep"), 7);
        if (c.log) {
            EXPECT_TRUE(engine::logSink().contains(c.log));
            EXPECT_TRUE(engine::logSink().contains("is past the number range, left out"));
            // A number left out behaves like one that was never set, so the caller's default is
            // returned.
            EXPECT_EQ(ud->getDoubleForKey("big", -1), -1);
        } else {
            EXPECT_EQ(ud->getDoubleForKey("big"), 1.5);
        }
        // The next write of any setting keeps the file readable, and every setting with it.
        ud->setBoolForKey("touched", true);
        ud->flush();
        // Cleared so that what follows speaks of the second read alone, the one of the file the
        // store has just written.
        engine::logSink().clear();
        ud->reload();
        EXPECT_FALSE(engine::logSink().contains("damaged"));
        EXPECT_EQ(ud->getIntegerForKey("keep"), 7);
        EXPECT_TRUE(ud->getBoolForKey("touched"));
    }

    const double inf = std::numeric_limits<double>::infinity();
    // A known value is stored and flushed first, so that nothing is pending when the refusals
    // begin. Each refused set must then leave both the 2.5 and the clean pending state as they
    // were.
    ud->setDoubleForKey("d", 2.5);
    ud->flush();
    const struct {
        const char* what;
        std::function<void()> set;
    } refused[] = {
        {"infinity", [&] { ud->setDoubleForKey("d", inf); }},
        {"minus infinity", [&] { ud->setDoubleForKey("d", -inf); }},
        {"not a number", [&] { ud->setDoubleForKey("d", std::nan("")); }},
        {"a float past its range", [&] { ud->setFloatForKey("d", float(inf)); }},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        engine::logSink().clear();
        r.set();
        EXPECT_TRUE(engine::logSink().contains("UserDefault: \"d\" = "));
        EXPECT_TRUE(engine::logSink().contains("is no finite number, not stored"));
        // A refused value must not even mark the file as changed, or it would be written again for
        // nothing.
        EXPECT_FALSE(ud->hasPendingWrite());
        EXPECT_EQ(ud->getDoubleForKey("d"), 2.5);
    }
}

// A damaged settings file is told once and read for what it still holds; before the next write
// replaces it, it is kept aside as it was ("UserDefault.json.bak.<UTC time>"). A sound one is not.
TEST_F(SettingsFileTest, ADamagedFileIsToldAndKeptAsideBeforeItIsWrittenAgain) {
    struct Case {
        const char* name;
        std::string text;  // the file's bytes; null told: a sound file
        const char* told;
        bool keepsTheRest;  // the sound settings beside the damage are read
        // Makes the settings path a directory, so that opening it as a file fails whatever its
        // text would be.
        bool folder = false;
    };
    // Offsets count bytes from 0. In the first case {"good":7, fills bytes 0 to 9 and the quote, p
    // and l fill 10 to 12, so the broken byte is at 13. In the second, the name, colon and opening
    // quote fill 10 to 17, which puts it at 18.
    const Case cases[] = {
        {"a name's byte no UTF-8", "{\"good\":7,\"pl\xff" "yBg\":true}", "holds a byte that is no UTF-8 at offset 13", true},
        {"a text's byte no UTF-8", "{\"good\":7,\"name\":\"\xe6X\"}", "holds a byte that is no UTF-8 at offset 18", true},
        {"a number past the range", R"({"good":7,"big":3e308})", "\"big\" in ", true},
        {"cut short", R"({"good":7,"playBg":tr)", "the settings before it are kept",
         true},
        {"cut before any setting", R"({"go)", "is damaged, starting with empty settings", false},
        {"no object", "[7]", "is damaged, starting with empty settings", false},
        {"empty", "", "is damaged, starting with empty settings", false},
        {"a folder", "", "cannot read ", false, true},
        {"sound", "{\"good\":7,\"name\":\"\xe7\x94\xb2\"}", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = testenv::makeTempDir("settings_damaged");
        const std::string path = folder + "UserDefault.json";
        if (c.folder) ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        else testenv::writeFile(path, c.text);
        engine::FileUtils::getInstance()->setWritablePath(folder);
        // The list of damaged files is shared by the whole run; emptied here, it holds just what
        // the reload below finds.
        engine::forgetDamagedFiles();
        ud->reload();
        const auto told = engine::damagedFiles();
        if (c.told) {
            // One entry per file, not one per problem or per read.
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].file, path);
            EXPECT_NE(told[0].what.find(c.told), std::string::npos) << told[0].what;
        } else {
            EXPECT_TRUE(told.empty());
        }
        // When the rest of the file is readable, the 7 beside the damage survives; otherwise the
        // store starts empty and the default -1 is returned.
        EXPECT_EQ(ud->getIntegerForKey("good", -1), c.keepsTheRest ? 7 : -1);
        EXPECT_FALSE(ud->getBoolForKey("playBg"));  // a broken name is none the game asks for

        // Two separate writes, because the copy must be made before the first one and not again
        // before the second.
        ud->setIntegerForKey("n", 1);
        ud->flush();
        ud->setIntegerForKey("n", 2);
        ud->flush();
        std::vector<std::string> aside;
        // Searching backwards from position 0 can match at the very start only, so this picks
        // names that begin with the backup prefix.
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename().string().rfind("UserDefault.json.bak.", 0) == 0) aside.push_back(e.path());
        if (c.told) {
            ASSERT_EQ(aside.size(), 1u);  // once, not on every write
            // A UTC time stamp: YYYYMMDD-HHMMSS.
            const std::string stamp = aside[0].substr(aside[0].rfind(".bak.") + 5);
            EXPECT_EQ(stamp.size(), 15u) << aside[0];
            // Eight digits, a dash at index 8 and six digits make the 15 characters.
            for (size_t i = 0; i < stamp.size(); ++i)
                EXPECT_TRUE(i == 8 ? stamp[i] == '-' : std::isdigit(static_cast<unsigned char>(stamp[i]))) << aside[0];
            // The copy must hold the damaged bytes unchanged. A folder that was moved aside has no
            // text to compare.
            if (!c.folder) EXPECT_EQ(testenv::readFile(aside[0]), c.text);
        } else {
            EXPECT_TRUE(aside.empty());
        }
        // What was written reads back sound, with every setting read before.
        engine::forgetDamagedFiles();
        ud->reload();
        EXPECT_TRUE(engine::damagedFiles().empty());
        EXPECT_EQ(ud->getIntegerForKey("n"), 2);
        EXPECT_EQ(ud->getIntegerForKey("good", -1), c.keepsTheRest ? 7 : -1);
        // The broken byte may live on in the copy kept aside, but not in the file the store wrote.
        EXPECT_EQ(onDiskAt(path).find('\xff'), std::string::npos);
    }
    // Leaves the shared list empty for whichever test runs next.
    engine::forgetDamagedFiles();
}

// A damaged settings file costs only what no longer reads: on the first start it is told, kept
// aside once and written again from every setting that reads; the second start tells nothing and
// reads the same, whether or not the first start wrote a setting of its own.
TEST_F(SettingsFileTest, WhatStillReadsIsKeptAndTheNextStartTellsNothing) {
    // Music and effects off, the other control type, and a long name last.
    const std::string sound = R"({"playBg":false,"playEffect":false,"controlType":0,"zname":"甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己"})";
    // Offset 19 follows from 16 bytes of brace and first setting, then a quote, p and l. The sound
    // text is 110 bytes long, so the half ends after 55, inside the key "zname": the three
    // settings before it are complete and the long name is lost. The broken key carries true where
    // playEffect carries false, so mistaking one for the other would show.
    const struct {
        const char* name;
        std::string text;
        const char* told;
        bool nameKept;
    } damages[] = {
        {"a key's UTF-8 broken", "{\"playBg\":false,\"pl\xff" "yEffect\":true,\"playEffect\":false,\"controlType\":0,"
         "\"zname\":\"甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己\"}", "holds a byte that is no UTF-8 at offset 19", true},
        {"a trailing byte", sound + "x", "holds bytes after its settings at offset", true},
        {"cut in half", sound.substr(0, sound.size() / 2), "the settings before it are kept", false},
    };
    for (const auto& d : damages) {
        for (bool writes : {true, false}) {
            SCOPED_TRACE(std::string(d.name) + (writes ? ", a start that writes a setting" : ", a start that writes none"));
            const std::string folder = testenv::makeTempDir("settings_salvage");
            testenv::writeFile(folder + "UserDefault.json", d.text);
            // The same folder is read twice with a reset between, which stands for closing the
            // game and starting it again.
            for (int start = 1; start <= 2; ++start) {
                SCOPED_TRACE(start);
                engine::host::resetRuntime();
                engine::FileUtils::getInstance()->setWritablePath(folder);
                engine::forgetDamagedFiles();
                // The defaults are the opposite of what the file holds, so a right answer can only
                // have come from the file. No reload is called: reading a setting after the folder
                // change is enough to load it.
                EXPECT_FALSE(ud->getBoolForKey("playBg", true));
                EXPECT_FALSE(ud->getBoolForKey("playEffect", true));
                EXPECT_EQ(ud->getIntegerForKey("controlType", 1), 0);
                EXPECT_EQ(ud->getStringForKey("zname", "").empty(), !d.nameKept);
                if (writes) {
                    ud->setIntegerForKey("starts", start);
                    ud->flush();
                }
                const auto told = engine::damagedFiles();
                if (start == 1) {
                    ASSERT_EQ(told.size(), 1u);
                    EXPECT_NE(told[0].what.find(d.told), std::string::npos) << told[0].what;
                } else {
                    // By the second start the file has been replaced by a sound one, even when the
                    // first start set nothing itself.
                    EXPECT_TRUE(told.empty()) << told[0].what;
                    if (writes) EXPECT_EQ(ud->getIntegerForKey("starts"), 2);
                }
            }
            int aside = 0;
            for (const auto& e : std::filesystem::directory_iterator(folder))
                if (e.path().filename().string().rfind("UserDefault.json.bak.", 0) == 0) {
                    ++aside;
                    // The copy is compared with the original damage, so a second start that
                    // overwrote it with newer content would fail here.
                    EXPECT_EQ(testenv::readFile(e.path()), d.text);
                }
            EXPECT_EQ(aside, 1);
        }
    }
    engine::forgetDamagedFiles();
}

// A write that fails keeps the old file and leaves no new one behind.
TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileAndNoTempFile) {
    // Each entry prepares the folder so that a different stage of the next write fails: filling
    // the new file, or moving it into place.
    const struct {
        const char* how;
        std::function<void(const std::string& path)> spoil;
    } failures[] = {
        // The new file lands on a full disk.
        {"a full disk", [](const std::string& p) { ASSERT_EQ(symlink("/dev/full", (p + ".tmp").c_str()), 0); }},
        // The new file cannot take the old one's place.
        {"a rename refused",
         [](const std::string& p) {
             // A file cannot be renamed over a directory, so the old file is swapped for one. The
             // new text can still be written to .tmp; the last stage is what fails.
             ASSERT_EQ(::remove(p.c_str()), 0);
             ASSERT_EQ(mkdir(p.c_str(), 0755), 0);
             ASSERT_EQ(mkdir((p + "/keep").c_str(), 0755), 0);
         }},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.how);
        engine::host::resetRuntime();
        const std::string folder = testenv::makeTempDir("settings_fail");
        engine::FileUtils::getInstance()->setWritablePath(folder);
        const std::string path = folder + "UserDefault.json";
        ud->setIntegerForKey("kept", 1);
        ud->flush();
        // Read before the folder is spoiled, as the text the failed write has to leave alone.
        const std::string before = testenv::readFile(path);
        f.spoil(path);
        engine::logSink().clear();
        ud->setIntegerForKey("lost", 2);
        ud->flush();
        EXPECT_TRUE(engine::logSink().hasLine("UserDefault: cannot write " + path));
        struct stat st;
        // Looks at the entry itself, so that a left-over link to the full device would be found as
        // well as a plain file.
        EXPECT_NE(lstat((path + ".tmp").c_str(), &st), 0);
        // After the full disk the old file is still a regular file and must be unchanged. In the
        // rename case a directory stands there and has no text to compare.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) EXPECT_EQ(testenv::readFile(path), before);
    }
}

}  // namespace
