#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <string>

#include "RunningSceneTest.h"
#include "TestEnv.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::FileUtils;

// A root with the folders "near" and "far"; "gone" is listed between them but absent.
class FileLookupTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        root = writable() + "res/";
        fu->createDirectory(root + "near");
        fu->createDirectory(root + "far");
        std::ofstream(root + "far/deep.png") << "far";
        fu->setResourceRoot(root);
        fu->setSearchPaths({"near", "gone", "far"});
    }
    // File-system queries made by f.
    size_t queries(const std::function<void()>& f) {
        const size_t before = fu->getLookupQueryCount();
        f();
        return fu->getLookupQueryCount() - before;
    }
    FileUtils* fu = FileUtils::getInstance();
    std::string root;
};

TEST_F(FileLookupTest, EachFolderIsReadOnceAndAFoundNameIsNotAskedAgain) {
    // The first lookup checks the four folders (the root last), then reads the two it passes.
    EXPECT_EQ(queries([&] { EXPECT_EQ(fu->fullPathForFilename("deep.png"), root + "far/deep.png"); }), 4u + 2u);
    EXPECT_EQ(queries([&] { EXPECT_EQ(fu->fullPathForFilename("deep.png"), root + "far/deep.png"); }), 0u);
    // A new missing name: at most one query in each folder that exists (here the root, not read yet).
    EXPECT_EQ(queries([&] { EXPECT_FALSE(fu->isFileExist("none.png")); }), 1u);
    // Then none, for names in subfolders too.
    EXPECT_EQ(queries([&] {
                  EXPECT_FALSE(fu->isFileExist("other.png"));
                  EXPECT_FALSE(fu->isFileExist("far/none.png"));
                  EXPECT_FALSE(fu->isFileExist("gone/deep.png"));
                  EXPECT_EQ(fu->fullPathForFilename("far/deep.png"), root + "far/deep.png");
              }),
              0u);
    // A name spelt with "." or ".." parts is asked of the file system as it is.
    EXPECT_EQ(queries([&] { EXPECT_EQ(fu->getStringFromFile("../far/deep.png"), "far"); }), 1u);
    // A folder listed twice, or the root listed as a folder, is read once.
    fu->setSearchPaths({"near", root + "near/", ".", "far"});
    EXPECT_EQ(queries([&] { EXPECT_FALSE(fu->isFileExist("none.png")); }), 3u + 3u);
    EXPECT_EQ(fu->fullPathForFilename("deep.png"), root + "far/deep.png");
}

// A needed file found missing (or a folder) is told once, and asked for again it asks nothing of
// the disk until the search changes.
TEST_F(FileLookupTest, AMissingNeededFileAskedForTwiceTouchesTheDiskOnce) {
    fu->createDirectory(root + "far/folder.png");
    fu->setSearchPaths({"near", "gone", "far"});
    engine::forgetDamagedFiles();
    for (const char* name : {"none.png", "sub/none.png", "folder.png"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(queries([&] { EXPECT_EQ(engine::findNeededFile(name, "texture"), ""); }), 0u);
        const size_t failedBefore = fu->getFailedLookupCount();
        EXPECT_EQ(queries([&] { EXPECT_EQ(engine::findNeededFile(name, "texture"), ""); }), 0u);
        EXPECT_EQ(fu->getFailedLookupCount(), failedBefore);
    }
    const auto told = engine::damagedFiles();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].what, "texture: none.png is missing");
    EXPECT_EQ(told[2].what, "texture: folder.png is a folder, not a file");
    // The search changed: asked again, and still answered rightly.
    fu->setSearchPaths({"far"});
    EXPECT_GT(queries([&] { EXPECT_EQ(fu->whyNoFile("folder.png"), "a folder"); }), 0u);
    EXPECT_EQ(queries([&] { EXPECT_EQ(fu->whyNoFile("folder.png"), "a folder"); }), 0u);
    engine::forgetDamagedFiles();
}

TEST_F(FileLookupTest, AWriteForgetsOnlyTheNamesThatReachTheFile) {
    EXPECT_TRUE(fu->isFileExist("deep.png"));
    EXPECT_FALSE(fu->isFileExist("new.png"));
    // A settings write, or any file outside the search, forgets nothing.
    engine::UserDefault::getInstance()->setIntegerForKey("volume", 3);
    engine::UserDefault::getInstance()->flush();
    fu->writeStringToFile("x", writable() + "other.txt");
    EXPECT_EQ(queries([&] {
                  EXPECT_TRUE(fu->isFileExist("deep.png"));
                  EXPECT_FALSE(fu->isFileExist("new.png"));
              }),
              0u);

    // Written through here: found right after, under every name that reaches it.
    const unsigned long generation = fu->getContentGeneration();
    EXPECT_TRUE(fu->writeStringToFile("new", root + "far/new.png"));
    EXPECT_NE(fu->getContentGeneration(), generation);
    EXPECT_EQ(fu->fullPathForFilename("new.png"), root + "far/new.png");
    EXPECT_EQ(fu->fullPathForFilename("far/new.png"), root + "far/new.png");  // through the root
    // A file in an earlier folder now hides the later one.
    EXPECT_TRUE(fu->writeStringToFile("near", root + "near/deep.png"));
    EXPECT_EQ(fu->getStringFromFile("deep.png"), "near");
    EXPECT_TRUE(fu->removeFile(root + "near/deep.png"));
    EXPECT_EQ(fu->getStringFromFile("deep.png"), "far");
    EXPECT_TRUE(fu->removeFile(root + "far/new.png"));
    EXPECT_FALSE(fu->isFileExist("new.png"));
}

// A folder of the search that is absent at first is still found once it exists.
TEST_F(FileLookupTest, AFolderMadeLaterIsSearched) {
    const struct {
        const char* how;
        std::function<void(const std::string& folder)> make;
    } cases[] = {
        {"made through the engine", [&](const std::string& f) { EXPECT_TRUE(fu->createDirectory(f)); }},
        {"the writable folder", [&](const std::string& f) { fu->setWritablePath(f); }},
        {"made another way, then the engine told",
         [&](const std::string& f) {
             ASSERT_EQ(mkdir(f.c_str(), 0755), 0);
             fu->purgeCachedEntries();
         }},
        {"made another way, a file written through the engine",
         [&](const std::string& f) { ASSERT_EQ(mkdir(f.c_str(), 0755), 0); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string folder = root + "later" + std::to_string(n++) + "/";
        fu->setSearchPaths({"near", folder, "far"});
        EXPECT_EQ(fu->fullPathForFilename("deep.png"), root + "far/deep.png");
        EXPECT_FALSE(fu->isFileExist("made.png"));
        const unsigned long generation = fu->getContentGeneration();
        c.make(folder);
        // Files brought with the folder are found, and hide those of later folders.
        if (fu->isDirectoryExist(folder)) std::ofstream(folder + "deep.png") << "later";
        if (!fu->isFileExist("made.png")) fu->writeStringToFile("made", folder + "made.png");
        EXPECT_NE(fu->getContentGeneration(), generation);
        EXPECT_EQ(fu->getStringFromFile("made.png"), "made");
        EXPECT_EQ(fu->getStringFromFile("deep.png"), "later");
    }
}

// A relative resource root: pictures and layouts are found, not only tables.
class RelativeRootTest : public RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        _cwd = cwd;
        std::string res = testenv::sampleResources();
        while (res.size() > 1 && res.back() == '/') res.pop_back();
        const size_t slash = res.find_last_of('/');
        const std::string parent = res.substr(0, slash);
        ASSERT_EQ(chdir(parent.c_str()), 0);
        _relative = res.substr(slash + 1);
        _parentName = parent.substr(parent.find_last_of('/') + 1);
    }
    void TearDown() override {
        if (!_cwd.empty() && chdir(_cwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << _cwd;
        RunningSceneTest::TearDown();
    }
    std::string _cwd, _relative, _parentName;
};

TEST_F(RelativeRootTest, PicturesAndLayoutsAreFound) {
    auto* fu = FileUtils::getInstance();
    for (const std::string& root : {_relative, "./" + _relative + "/", "../" + _parentName + "/" + _relative}) {
        SCOPED_TRACE(root);
        fu->setResourceRoot(root);
        fu->setSearchPaths({"engine_sample", "ui"});
        const std::string path = fu->fullPathForFilename("button.png");
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path[0], '/');
        EXPECT_EQ(fu->fullPathForFilename(path), path);  // a found path finds itself
        engine::Director::getInstance()->getTextureCache()->removeAllTextures();
        auto* sprite = engine::Sprite::create("button.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), engine::Size(120, 40));
        engine::Node* layout = engine::CSLoader::createNode("SampleLayer.csb");
        ASSERT_NE(layout, nullptr);
        auto* ok = dynamic_cast<engine::ui::Button*>(layout->seekByName("ok_Button"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->getContentSize(), engine::Size(120, 40));
    }
}

}  // namespace
