// The layers go one way: View -> Control/Platform -> Data -> Base -> Engine.
// This reads every #include "..." line of Engine/ and Classes/ and fails on a
// link the wrong way that is not on the allow-list below.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
// GCC 12 with the sanitizers at -O2 warns inside <regex> that a std::function member of its
// automaton may be used uninitialized: the library's code, which it inlines here, not this test's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Forbidden {
    const char* from;  // folder prefix of the including file, below the source root
    const char* to;    // first folder of the included path
};

// What a folder must not include.
const Forbidden kForbidden[] = {
    {"Engine/", "Base/"},        {"Engine/", "Data/"},          {"Engine/", "Control/"},
    {"Engine/", "Platform/"},    {"Engine/", "View/"},          {"Engine/", "Debug/"},
    {"Classes/Base/", "Data/"},  {"Classes/Base/", "Control/"}, {"Classes/Base/", "Platform/"},
    {"Classes/Base/", "View/"},  {"Classes/Base/", "Debug/"},   {"Classes/Data/", "Control/"},
    {"Classes/Data/", "Platform/"}, {"Classes/Data/", "View/"}, {"Classes/Data/", "Debug/"},
    {"Classes/Control/", "View/"},  {"Classes/Control/", "Debug/"}, {"Classes/Platform/", "Control/"},
    {"Classes/Platform/", "View/"}, {"Classes/Platform/", "Debug/"},
};

struct Allowed {
    const char* file;  // a regex over the including file's path
    const char* to;
    const char* why;
};

// Empty: a line here would be a reason the layers bend, and there is none.
const std::vector<Allowed> kAllowed = {};

bool allowed(const std::string& file, const std::string& to, const std::vector<Allowed>& list) {
    for (const Allowed& a : list) {
        if (to == a.to && std::regex_match(file, std::regex(a.file))) return true;
    }
    return false;
}

// "file: include" for every wrong-way link below root.
std::vector<std::string> wrongLinks(const fs::path& root, const std::vector<Allowed>& exceptions = kAllowed) {
    static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z]+/)[^"]*")");
    std::vector<std::string> wrong;
    for (const char* top : {"Engine", "Classes"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c")) continue;
            std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, include)) continue;
                std::string to = m[1];
                for (const Forbidden& f : kForbidden) {
                    if (file.rfind(f.from, 0) == 0 && to == f.to && !allowed(file, to, exceptions)) {
                        wrong.push_back(file + ": " + line);
                    }
                }
            }
        }
    }
    return wrong;
}

}  // namespace

TEST(IncludeLayersTest, TheSourceTreeHasNoWrongWayLink) {
    fs::path root = fs::path(SM_SOURCE_RESOURCES_DIR).parent_path();
    ASSERT_TRUE(fs::exists(root / "Classes" / "Base"));
    std::vector<std::string> wrong = wrongLinks(root);
    std::string all;
    for (const auto& w : wrong) all += w + "\n";
    EXPECT_TRUE(wrong.empty()) << all;
}

// A planted file in a scratch tree: does the check see it?
TEST(IncludeLayersTest, APlantedLinkIsCaughtUnlessAllowed) {
    struct Case {
        const char* file;
        const char* include;
        bool caught;
    };
    const Case cases[] = {
        {"Engine/src/Bad.cpp", "Base/Util/HelperFunc.h", true},
        {"Classes/Base/Util/Bad.cpp", "Data/Hub/DataManager.h", true},
        {"Classes/Base/Event/BadEvents.h", "Data/Player/MoneyDataManager.h", true},
        {"Classes/Base/Event/Handlers.cpp", "View/UI/Common/TipsUiLayer.h", true},
        {"Classes/Base/Event/RewardEvents.cpp", "Data/Player/PlayerDataManager.h", true},
        {"Classes/Base/Util/SoundPlayer.cpp", "Data/Prototype/PrototypeDataManager.h", true},
        {"Classes/Control/Actions/RewardActions.cpp", "View/UI/Common/RewardTipsUiLayer.h", true},
        {"Classes/Data/Player/Bad.cpp", "View/UI/Common/TipsUiLayer.h", true},
        {"Classes/Data/Player/Bad.cpp", "Control/Task/TaskManager.h", true},
        {"Classes/Control/Task/Bad.cpp", "View/UI/BaseUI.h", true},
        {"Classes/Platform/Bad.cpp", "Control/Task/TaskManager.h", true},
        // The hub holds records only: the session above it orders the services.
        {"Classes/Data/Hub/DataManager.cpp", "Platform/PaymentManager.h", true},
        {"Classes/Data/Hub/DataManager.h", "Platform/PaymentCommodity.h", true},
        {"Classes/Data/Hub/DataManager.cpp", "Control/Task/TaskManager.h", true},
        // The right way and the named exceptions pass.
        {"Classes/View/UI/Good.cpp", "Control/Task/TaskManager.h", false},
        {"Classes/Data/Player/Good.cpp", "Base/Event/GameEvent.h", false},
        {"Classes/Control/Actions/RewardActions.cpp", "Data/Player/PlayerDataManager.h", false},
        {"Classes/Control/Session/GameSession.cpp", "Platform/PaymentManager.h", false},
        {"Classes/Control/Session/GameSession.cpp", "Data/Hub/DataManager.h", false},
        {"Classes/Base/Util/Good.cpp", "engine/Log.h", false},
    };
    fs::path scratch = fs::temp_directory_path() / ("sm_layers_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        fs::remove_all(scratch);
        fs::create_directories((scratch / c.file).parent_path());
        std::ofstream(scratch / c.file) << "// planted\n#include <string>\n#include \"" << c.include << "\"\n";
        EXPECT_EQ(wrongLinks(scratch).size(), c.caught ? 1u : 0u) << c.file << " -> " << c.include;
    }
    fs::remove_all(scratch);
}

// An exception, should one ever be needed, is one line naming the file, the layer and why.
TEST(IncludeLayersTest, AnAllowedLinkPassesOnlyFromItsFileToItsLayer) {
    const std::vector<Allowed> exceptions = {{R"(Classes/Data/Odd\.cpp)", "Control/", "planted"}};
    struct Case {
        const char* file;
        const char* include;
        bool caught;
    };
    const Case cases[] = {
        {"Classes/Data/Odd.cpp", "Control/Task/TaskManager.h", false},
        {"Classes/Data/Odd.cpp", "Platform/PaymentManager.h", true},
        {"Classes/Data/Other.cpp", "Control/Task/TaskManager.h", true},
    };
    fs::path scratch = fs::temp_directory_path() / ("sm_layers_allowed_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        fs::remove_all(scratch);
        fs::create_directories((scratch / c.file).parent_path());
        std::ofstream(scratch / c.file) << "#include \"" << c.include << "\"\n";
        EXPECT_EQ(wrongLinks(scratch, exceptions).size(), c.caught ? 1u : 0u) << c.file << " -> " << c.include;
    }
    fs::remove_all(scratch);
}
