// The store answers, before any load and without a change to the folder, which file its load
// will continue: the answer must be the load's own, for every state the two generations can be in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Data/Save/SaveCheck.h"
#include "Data/Save/SaveManager.h"
#include "SaveTestSupport.h"
#include "TestEnv.h"
#include "engine/FileUtils.h"

namespace {

namespace fs = std::filesystem;

class SaveContinuedFileTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        SaveManager::setUserNameProvider([this] { return user; });
    }
    void TearDown() override {
        SaveManager::destroyInstance();
        SaveManager::setUserNameProvider(nullptr);
        testenv::EngineTest::TearDown();
    }
    // The folder emptied, then a generation written: its bytes, a folder in its place, or none.
    void clearFolder() {
        for (const auto& entry : fs::directory_iterator(writable())) fs::remove_all(entry.path());
    }
    void place(const std::string& name, const char* bytes) {
        if (!bytes) return;
        if (std::string(bytes) == "folder") fs::create_directory(writable() + name);
        else testenv::writeFile(writable() + name, bytes);
    }
    static std::string sealed(const std::string& json) {
        return savecheck::sealedText(json.data(), json.size(), true);
    }

    std::string user = "u1";
    savetest::FakeFactories factories{{"Player", "Item"}};
};

TEST_F(SaveContinuedFileTest, NamesTheFileTheLoadContinues) {
    const std::string good = sealed(R"({"Player": {"10001": {"version": 3}}})");
    const std::string noPlayer = sealed(R"({"Item": {"300001": {"version": 1}}})");
    const std::string playerNoRow = sealed(R"({"Player": {"10001": 5}})");
    const std::string changed = good.substr(0, good.size() / 2) + (good[good.size() / 2] == 'A' ? "B" : "A") +
                                good.substr(good.size() / 2 + 1);
    enum Continued { None, Current, Previous };
    struct Case {
        const char* what;
        const char* current;   // the game file's bytes ("folder": a folder there), null: none
        const char* previous;  // the same for the copy before it
        Continued continued;
        std::string user = "u1";
    };
    const Case cases[] = {
        {"no save at all", nullptr, nullptr, None},
        {"a save", good.c_str(), nullptr, Current},
        {"a save and the copy before it", good.c_str(), good.c_str(), Current},
        {"the save gone, the copy before it there", nullptr, good.c_str(), Previous},
        {"a changed save, the copy before it sound", changed.c_str(), good.c_str(), Previous},
        {"a save of no save's form", "not a save at all", good.c_str(), Previous},
        {"a save of blanks", "  \n", good.c_str(), Previous},
        {"a folder in the save's place", "folder", good.c_str(), Previous},
        {"a save without the player's row", noPlayer.c_str(), good.c_str(), Previous},
        {"a player's row of no object, nothing before it", playerNoRow.c_str(), nullptr, None},
        {"both damaged", changed.c_str(), "not a save either", None},
        {"the save damaged, nothing before it", "not a save at all", nullptr, None},
        {"the save gone, the copy before it damaged", nullptr, changed.c_str(), None},
        {"no user logged in", good.c_str(), good.c_str(), None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::destroyInstance();
        clearFolder();
        user = c.user;
        const std::string name = c.user.empty() ? "save_u1.data" : SaveManager::gameFileNameFor(c.user);
        place(name, c.current);
        place(name + ".prev", c.previous);
        const std::string answer = SaveManager::continuedGameFileIn(writable(), c.user);
        const std::string path = writable() + name;
        EXPECT_EQ(answer, c.continued == None ? "" : c.continued == Current ? path : path + ".prev");
        // Asked without a change: what the load then reads is still there as it was.
        if (c.current && std::string(c.current) != "folder") EXPECT_EQ(testenv::readFile(path), c.current);
        // The load's own choice.
        const bool found = SaveManager::getInstance()->loadSaveData();
        const std::string restored = SaveManager::getInstance()->getRestoredGameFile();
        EXPECT_EQ(answer, !found ? "" : restored.empty() ? path : restored);
    }
}

}  // namespace
