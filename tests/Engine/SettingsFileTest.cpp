#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "TestEnv.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;

class SettingsFileTest : public testenv::EngineTest {
protected:
    std::string file() const { return writable() + "UserDefault.json"; }
    std::string onDisk() const { return testenv::readFile(file()); }
    static bool exists(const std::string& path) {
        struct stat st;
        return lstat(path.c_str(), &st) == 0;
    }
    UserDefault* ud = UserDefault::getInstance();
};

TEST_F(SettingsFileTest, AFrameWritesItsChangesOnce) {
    ud->setBoolForKey("playBg", true);
    ud->flush();  // between frames: at once
    EXPECT_EQ(onDisk(), R"({"playBg":true})");

    const size_t writes = ud->fileWrites();
    std::string duringThePass;
    engine::runOnMainThread([&] {
        ud->setBoolForKey("fileExist", true);
        ud->setBoolForKey("playBg", false);
        ud->setBoolForKey("playEffect", true);
        ud->flush();
        ud->setIntegerForKey("controlType", 0);
        ud->flush();
        ud->setStringForKey("name", "甲");
        ud->deleteValueForKey("fileExist");
        duringThePass = onDisk();
    });
    engine::host::step();
    EXPECT_EQ(duringThePass, R"({"playBg":true})");
    EXPECT_EQ(ud->fileWrites() - writes, 1u);
    EXPECT_EQ(onDisk(), R"({"controlType":0,"name":"甲","playBg":false,"playEffect":true})");
    EXPECT_FALSE(exists(file() + ".tmp"));
    engine::host::stepFrames(3);
    EXPECT_EQ(ud->fileWrites() - writes, 1u);  // nothing changed, nothing written
}

// What is not written yet reaches the file it was made for however the run goes on.
TEST_F(SettingsFileTest, PendingChangesAreNotLost) {
    const std::string other = testenv::makeTempDir("settings_other");
    const struct {
        const char* how;
        std::function<void()> end;
    } ends[] = {
        {"the next frame", [] { engine::host::step(); }},
        {"a reload", [&] { ud->reload(); }},
        {"the writable folder changed",
         [&] {
             engine::FileUtils::getInstance()->setWritablePath(other);
             EXPECT_EQ(ud->getIntegerForKey("n"), 0);  // the other folder's settings
         }},
        {"the runtime reset", [] { engine::host::resetRuntime(); }},
    };
    int n = 0;
    for (const auto& e : ends) {
        SCOPED_TRACE(e.how);
        engine::FileUtils::getInstance()->setWritablePath(writable());
        ud->reload();
        ud->setIntegerForKey("n", ++n);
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
    EXPECT_EQ(ud->writeLog().size(), 2u);
    engine::host::resetRuntime();
    const std::string next = testenv::makeTempDir("settings_next");
    engine::FileUtils::getInstance()->setWritablePath(next);
    EXPECT_TRUE(ud->writeLog().empty());
    EXPECT_EQ(ud->getIntegerForKey("a", -1), -1);
    EXPECT_EQ(testenv::readFile(file()), R"({"a":1,"b":2})");
}

TEST_F(SettingsFileTest, NumbersThatCannotBeWrittenBackAreRefused) {
    struct Case {
        const char* file;
        const char* log;
    };
    for (const Case& c : {Case{R"({"big":3e308,"keep":7})", "UserDefault: \"big\" in "},
                          Case{R"({"keep":7,"big":-1.7976931348623159e308})", "UserDefault: \"big\" in "},
                          Case{R"({"keep":7,"big":1.5})", nullptr}}) {
        SCOPED_TRACE(c.file);
        testenv::writeFile(file(), c.file);
        engine::logSink().clear();
        ud->reload();
        EXPECT_EQ(ud->getIntegerForKey("keep"), 7);
        if (c.log) {
            EXPECT_TRUE(engine::logSink().contains(c.log));
            EXPECT_TRUE(engine::logSink().contains("is past the number range, left out"));
            EXPECT_EQ(ud->getDoubleForKey("big", -1), -1);
        } else {
            EXPECT_EQ(ud->getDoubleForKey("big"), 1.5);
        }
        // The next write of any setting keeps the file readable, and every setting with it.
        ud->setBoolForKey("touched", true);
        ud->flush();
        engine::logSink().clear();
        ud->reload();
        EXPECT_FALSE(engine::logSink().contains("damaged"));
        EXPECT_EQ(ud->getIntegerForKey("keep"), 7);
        EXPECT_TRUE(ud->getBoolForKey("touched"));
    }

    const double inf = std::numeric_limits<double>::infinity();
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
        EXPECT_FALSE(ud->hasPendingWrite());
        EXPECT_EQ(ud->getDoubleForKey("d"), 2.5);
    }
}

// A write that fails keeps the old file and leaves no new one behind.
TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileAndNoTempFile) {
    const struct {
        const char* how;
        std::function<void(const std::string& path)> spoil;
    } failures[] = {
        // The new file lands on a full disk.
        {"a full disk", [](const std::string& p) { ASSERT_EQ(symlink("/dev/full", (p + ".tmp").c_str()), 0); }},
        // The new file cannot take the old one's place.
        {"a rename refused",
         [](const std::string& p) {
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
        const std::string before = testenv::readFile(path);
        f.spoil(path);
        engine::logSink().clear();
        ud->setIntegerForKey("lost", 2);
        ud->flush();
        EXPECT_TRUE(engine::logSink().hasLine("UserDefault: cannot write " + path));
        struct stat st;
        EXPECT_NE(lstat((path + ".tmp").c_str(), &st), 0);
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) EXPECT_EQ(testenv::readFile(path), before);
    }
}

}  // namespace
