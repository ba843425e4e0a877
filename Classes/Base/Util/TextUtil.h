#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Base/Util/JsonFileReader.h"
#include "engine/Ref.h"

// The process-wide text table ("Text.json", plain JSON), the hero's name,
// random names from the name lists and sensitive-word masking.
class TextUtil : public engine::Ref, public JsonFileReader {
public:
    static TextUtil* getInstance();
    static TextUtil* isInstance();
    static void destroyInstance();

    bool init();
    bool doLoadData();
    // Empty for a key Text.json lacks, which is logged once.
    std::string getText(const std::string& key) const;
    std::string getLeadName();
    void readNameTxtFile(const std::string& fileName, std::vector<std::string>& out);
    std::string getRandomName();
    std::string getHunshiName(int gender);
    std::string checkSensitiveWords(const std::string& text);

private:
    TextUtil() = default;
    const std::string& pick(std::vector<std::string>& list, const char* file);

    std::map<std::string, std::string> _texts;
    mutable std::set<std::string> _missingLogged;
    std::string _leadName;
    std::vector<std::string> _playerName1, _playerName2, _hunshiName, _hunshiName1, _hunshiName2, _sensitiveWords;
};
