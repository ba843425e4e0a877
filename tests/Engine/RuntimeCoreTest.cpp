/*
 * Checks the runtime's basic services: the main-thread queue, detached workers, value conversion,
 * random numbers, the clock, stored settings, file lookup, the Java method table and Base64. Work
 * for the main thread goes through runOnMainThread and runs when a pass is stepped, and workers
 * hand their results back the same way. Several tests count passes or file system queries, so an
 * extra step or lookup in them changes the expected numbers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

#include <string>
#include <thread>
#include <vector>

#include "TestEnv.h"
#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "engine/Value.h"

namespace {

using engine::Value;

class RuntimeCoreTest : public testenv::EngineTest {};

TEST_F(RuntimeCoreTest, QueueRunsInArrivalOrderAndDefersWhatIsQueuedMeanwhile) {
    std::vector<int> order;
    engine::runOnMainThread([&] {
        order.push_back(1);
        // Queued from inside a running item, so it belongs to the next pass: the first step gives
        // 1, 2 and the second adds 3.
        engine::runOnMainThread([&] { order.push_back(3); });
    });
    engine::runOnMainThread([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    engine::host::step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    engine::host::step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RuntimeCoreTest, WorkerHandsItsResultBackThroughTheQueue) {
    int result = 0;
    engine::startDetachedWorker([&] {
        int local = 42;
        // local is copied because the worker may have ended before this runs. result is written
        // only here, on the main thread, so it needs no lock.
        engine::runOnMainThread([&result, local] { result = local; });
        engine::jni::detachCurrentThread();
    });
    ASSERT_TRUE(engine::host::runUntil([&] { return result == 42; }, 100000000));
    // A separate wait, as the worker may still be detaching its thread after its answer has run.
    EXPECT_TRUE(engine::host::runUntil([] { return engine::liveWorkers() == 0; }, 100000000));
}

// A test's wait for the workers runs one pass for each round of answers (here an
// answer that starts a second worker), as many on a slow disk as on a fast one.
TEST_F(RuntimeCoreTest, SettlingWorkersRunsAPassForEachRoundOfAnswers) {
    int answers = 0;
    engine::startDetachedWorker([&answers] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a slow disk
        engine::runOnMainThread([&answers] {
            ++answers;
            engine::startDetachedWorker([&answers] { engine::runOnMainThread([&answers] { ++answers; }); });
        });
    });
    ASSERT_TRUE(engine::host::settleWorkers());
    EXPECT_EQ(answers, 2);
    // Pass 1 runs the first answer, which starts the second worker; pass 2 runs that worker's
    // answer.
    EXPECT_EQ(engine::host::frameIndex(), 2u);
    EXPECT_EQ(engine::liveWorkers(), 0);
    // Nothing to wait for: no pass at all.
    ASSERT_TRUE(engine::host::settleWorkers());
    EXPECT_EQ(engine::host::frameIndex(), 2u);
}

// A worker started inside a pass that answers before the pass takes its queue
// (the quickest one) is still answered in the next pass, as a slow one is; what
// the main thread queues meanwhile still comes in the same pass.
TEST_F(RuntimeCoreTest, WhatAWorkerQueuesDuringAPassWaitsForTheNextPass) {
    // Only the address matters: it is the key under which the update is scheduled and later
    // removed.
    int owner = 0;
    std::vector<std::string> got;
    bool started = false;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->scheduleUpdate(
        [&](float) {
            // The update runs again in the second pass, and must not start another worker there.
            if (started) return;
            started = true;
            engine::startDetachedWorker([&got] { engine::runOnMainThread([&got] { got.push_back("worker"); }); });
            engine::runOnMainThread([&got] { got.push_back("main"); });
            // Holds the pass until the worker has queued its answer. The answer is thus there
            // before the queue is taken, and a slow worker cannot be the reason that it runs one
            // pass later.
            EXPECT_TRUE(engine::host::waitForWorkers());
        },
        &owner, 0);
    engine::host::step();
    EXPECT_EQ(got, (std::vector<std::string>{"main"}));
    engine::host::step();
    EXPECT_EQ(got, (std::vector<std::string>{"main", "worker"}));
    // The callback refers to locals of this test, so it has to be gone before they are.
    scheduler->unscheduleUpdate(&owner);
}

TEST_F(RuntimeCoreTest, InlineWorkerStillCompletesOnTheNextPass) {
    engine::setWorkerMode(engine::WorkerMode::Inline);
    bool ran = false, done = false;
    engine::startDetachedWorker([&] {
        ran = true;
        engine::runOnMainThread([&] { done = true; });
    });
    // Inline mode runs the worker before startDetachedWorker returns, so ran is set already, while
    // the queued answer still waits for a pass.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(done);
    engine::host::step();
    EXPECT_TRUE(done);
}

TEST_F(RuntimeCoreTest, ValueConversions) {
    struct Case {
        Value v;
        int i;
        double d;
        bool b;
        std::string s;
    };
    // Strings convert by their leading number, so "12abc" gives 12. Doubles are cut toward zero as
    // ints, -2.9 to -2 and 0.5 to 0, yet 0.5 is still true as a bool.
    const Case cases[] = {
        {Value(), 0, 0.0, false, ""},
        {Value(true), 1, 1.0, true, "true"},
        {Value("12abc"), 12, 12.0, true, "12abc"},
        {Value("2.5"), 2, 2.5, true, "2.5"},
        {Value(-2.9), -2, -2.9, true, "-2.9"},
        {Value(7), 7, 7.0, true, "7"},
        {Value(0.5f), 0, 0.5, true, "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.getDescription());
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_DOUBLE_EQ(c.v.asDouble(), c.d);
        EXPECT_EQ(c.v.asBool(), c.b);
        EXPECT_EQ(c.v.asString(), c.s);
    }
    engine::ValueMap m{{"b", Value(1)}, {"a", Value(2)}};
    // The map iterates in key order, so a comes first although b was listed first.
    EXPECT_EQ(m.begin()->first, "a");
    // A missing key reads like a null value, which converts to 0 and to the empty string.
    EXPECT_EQ(engine::valueAt(m, "missing").asInt(), 0);
    EXPECT_EQ(engine::valueAt(m, "missing").asString(), "");
}

TEST_F(RuntimeCoreTest, SeededRandomIsReproducibleAndClosed) {
    engine::seedRandom(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(engine::random(1, 3));
    engine::seedRandom(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::random(1, 3), first[size_t(i)]);
    // Both ends of the range must be reachable. Fifty draws from three values are very unlikely to
    // miss one, and the fixed seed keeps the outcome the same on each run.
    bool sawLow = false, sawHigh = false;
    for (int v : first) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
        sawLow |= v == 1;
        sawHigh |= v == 3;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Bounds in the wrong order give back the first one and leave an assert line.
    EXPECT_EQ(engine::random(5, 2), 5);
    EXPECT_FALSE(engine::assertSink().lines().empty());
}

TEST_F(RuntimeCoreTest, WallClockModes) {
    engine::setWallClock(engine::WallClockMode::Fixed, 1700000000123LL);
    // The 123 milliseconds are dropped: 1700000000123 ms gives 1700000000 s.
    EXPECT_EQ(engine::nowSeconds(), 1700000000);
    engine::setWallClock(engine::WallClockMode::FrameDriven, 1000000000000LL);
    engine::host::stepFrames(120);
    // 120 passes add 2000 ms, which is 60 passes a second. Whole steps of 16 ms would add only
    // 1920, so the fraction of each pass must not be lost.
    EXPECT_EQ(engine::nowMillis(), 1000000002000LL);
}

TEST_F(RuntimeCoreTest, SettingsWriteThroughAndSurviveAReload) {
    auto* ud = engine::UserDefault::getInstance();
    // The second argument is the default for a key not stored yet. After the reload the same
    // defaults are passed again, and the stored values must win over them.
    EXPECT_TRUE(ud->getBoolForKey("playBg", true));
    EXPECT_EQ(ud->getIntegerForKey("controlType", 1), 1);
    ud->setBoolForKey("playBg", false);
    ud->setIntegerForKey("controlType", 0);
    ud->setStringForKey("首次付费点", "1");
    // Reading the settings back without any explicit save shows that each set call had already
    // stored its value.
    ud->reload();
    EXPECT_FALSE(ud->getBoolForKey("playBg", true));
    EXPECT_EQ(ud->getIntegerForKey("controlType", 1), 0);
    EXPECT_EQ(ud->getIntegerForKey("首次付费点"), 1);  // converted across types
    EXPECT_EQ(ud->writeLog().size(), 3u);
}

TEST_F(RuntimeCoreTest, SearchFoldersInOrderRootLastMissingIsEmpty) {
    std::string root = testenv::makeTempDir("search");
    auto* fu = engine::FileUtils::getInstance();
    fu->createDirectory(root + "first");
    fu->createDirectory(root + "second");
    testenv::writeFile(root + "second/a.txt", "second");
    // a.txt lies in both second and the root, and the search folder must win; b.txt lies only in
    // the root, which is tried after the folders.
    testenv::writeFile(root + "a.txt", "root");
    testenv::writeFile(root + "b.txt", "rootonly");
    fu->setResourceRoot(root);
    fu->setSearchPaths({"first", "second"});
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "second");
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "rootonly");
    EXPECT_EQ(fu->fullPathForFilename("none.txt"), "");
    EXPECT_EQ(fu->getFileSize("none.txt"), 0);
    EXPECT_TRUE(fu->getDataFromFile("none.txt").empty());
    testenv::writeFile(root + "first/a.txt", "first");
    fu->setSearchPaths({"first", "second"});  // a change of search paths drops the cache
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "first");
}

TEST_F(RuntimeCoreTest, AMissingNameIsAskedOfTheFileSystemOnceUntilTheSearchChanges) {
    auto* fu = engine::FileUtils::getInstance();
    const std::string root = writable();
    fu->createDirectory(root + "first");
    fu->setResourceRoot(root);
    // The folder second does not exist yet, so the name is asked in just two places below, and
    // making the folder later can change what a lookup finds.
    fu->setSearchPaths({"first", "second"});
    const size_t before = fu->getLookupQueryCount();
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(fu->isFileExist("gone.png"));
    // Once: whether the two folders and the root exist, then the name in the two that do.
    EXPECT_EQ(fu->getLookupQueryCount() - before, 3u + 2u);

    // Each change that may bring the file forgets what was remembered.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"search folders set", [&] { fu->setSearchPaths({"first", "second"}); }},
        {"a folder added", [&] { fu->addSearchPath("third"); }},
        {"the root set", [&] { fu->setResourceRoot(root); }},
        {"the file written and removed through the engine",
         [&] {
             // The write must show at once although the absence was remembered. Removing the file
             // then leaves it absent again, as the check after each change expects.
             fu->writeStringToFile("x", root + "first/gone.png");
             EXPECT_TRUE(fu->isFileExist("gone.png"));
             fu->removeFile(root + "first/gone.png");
         }},
        {"an absent folder made", [&] { fu->createDirectory(root + "second"); }},
        {"told outright", [&] { fu->purgeCachedEntries(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Settles the absence before the count is taken, so a higher count afterwards means that
        // the change made the lookup ask anew.
        EXPECT_FALSE(fu->isFileExist("gone.png"));
        const size_t asked = fu->getLookupQueryCount();
        c.change();
        EXPECT_FALSE(fu->isFileExist("gone.png"));
        // Only an increase is required, as the number of folders to ask differs from row to row.
        EXPECT_GT(fu->getLookupQueryCount(), asked);
    }
    // Found once the search is asked again.
    std::ofstream(root + "first/gone.png") << "x";
    // The stream wrote past FileUtils, so the remembered absence still stands until the search
    // paths are set.
    EXPECT_FALSE(fu->isFileExist("gone.png"));
    fu->setSearchPaths({"first"});
    EXPECT_TRUE(fu->isFileExist("gone.png"));
}

TEST_F(RuntimeCoreTest, JavaBridgeLooksUpByLastClassElementAndLogsCalls) {
    using engine::jni::JniHelper;
    engine::jni::JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "a/b/AppActivity", "getVersionAndroid", "()Ljava/lang/String;"));
    EXPECT_EQ(JniHelper::callStaticStringMethod(info), "1.0.0");
    // The signature is part of the lookup: the same class and method with ()V is not found.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "a/b/AppActivity", "getVersionAndroid", "()V"));
    EXPECT_FALSE(JniHelper::callLog().empty());
    JniHelper::removeMethod("AppActivity", "getVersionAndroid", "()Ljava/lang/String;");
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "x/AppActivity", "getVersionAndroid", "()Ljava/lang/String;"));
    // Brings back the entry removed above, so the lookup that just failed works again.
    JniHelper::resetMethods();
    EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, "x/AppActivity", "getVersionAndroid", "()Ljava/lang/String;"));
}

TEST_F(RuntimeCoreTest, StandardBase64RoundTripsAndToleratesNoise) {
    const char* A = engine::kStandardBase64Alphabet;
    struct Case { std::string plain, encoded; };
    // The lengths cover each form of padding: one byte left over gives ==, two give = and a full
    // group of three gives none.
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::base64Encode(c.plain, A), c.encoded);
        // Starts false, so a decoder that never set the flag would not pass.
        bool ok = false;
        EXPECT_EQ(engine::base64Decode(c.encoded, A, &ok), c.plain);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    // The line break and the space are outside the alphabet and are skipped, even in the middle of
    // a group.
    EXPECT_EQ(engine::base64Decode("Zm9v\nYm Fy", A, &ok), "foobar");
    // Zm9v is a full group and gives foo; the Y left over carries 6 bits, too few for a byte, and
    // this does not count as a failure.
    EXPECT_EQ(engine::base64Decode("Zm9vY", A, &ok), "foo");  // trailing partial group dropped
    EXPECT_TRUE(ok);
    // Here the failure empties the whole result, including the foo that the first group had given.
    EXPECT_EQ(engine::base64Decode("Zm9vY=", A, &ok), "");  // one pending char before "=" fails
    EXPECT_FALSE(ok);
    // The signs after the padding add nothing to the output.
    EXPECT_EQ(engine::base64Decode("Zg==@@@!!", A, &ok), "f");
}

}  // namespace
