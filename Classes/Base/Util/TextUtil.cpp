/*
 * Serves texts by key, builds random names and masks sensitive words. Creating the instance reads
 * Text.json into a map, while the comma-separated word lists are read on first use and then kept.
 * A list that is still empty is read again at the next request. Missing texts and unreadable lists
 * give empty strings, so callers get a shorter result and no error.
 */
#include "Base/Util/TextUtil.h"

#include "Base/Util/HelperFunc.h"
#include "engine/DamagedFile.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
TextUtil* g_textUtil = nullptr;
}

TextUtil* TextUtil::getInstance() {
    if (!g_textUtil) {
        // The pointer is set before init(), so a getInstance() call made during loading gets this
        // object and does not build a second one.
        g_textUtil = new TextUtil();
        g_textUtil->init();
    }
    return g_textUtil;
}

TextUtil* TextUtil::isInstance() { return g_textUtil; }

void TextUtil::destroyInstance() {
    if (g_textUtil) {
        g_textUtil->release();
        g_textUtil = nullptr;
    }
}

bool TextUtil::init() {
    doLoadData();
    return true;
}

bool TextUtil::doLoadData() {
    setEncoded(false);
    initWithJsonFile("Text.json");
    // False is returned just for an absent file; a damaged one still gives true, and init()
    // ignores the result either way.
    if (!isFileExsit()) return false;
    const auto& doc = getDocument();
    if (doc.IsArray()) {
        size_t index = 0;
        for (const auto& e : doc.GetArray()) {
            const rapidjson::Value* name = member(e, "name");
            const rapidjson::Value* text = member(e, "text");
            // Counted before the check, so the message numbers entries from 1 and includes skipped
            // ones.
            ++index;
            if (!name || !text || !name->IsString() || !text->IsString()) {
                engine::tellDamagedFile(
                    "Text.json",
                    engine::formatLine("TextUtil: Text.json entry %zu has no \"name\" and \"text\", skipped", index));
                continue;
            }
            // emplace keeps the first text when a name appears twice.
            _texts.emplace(std::string(name->GetString(), name->GetStringLength()),
                           std::string(text->GetString(), text->GetStringLength()));
        }
    } else {
        engine::tellDamagedFile("Text.json", "TextUtil: Text.json is not an array of texts");
    }
    clearJsonFile();
    return true;
}

std::string TextUtil::getText(const std::string& key) const {
    auto it = _texts.find(key);
    if (it != _texts.end()) return it->second;
    if (_missingLogged.insert(key).second) engine::log("TextUtil: no text \"%s\" in Text.json", key.c_str());
    return std::string();
}

std::string TextUtil::getLeadName() {
    if (_leadName.empty()) _leadName = getText("leadName");
    return _leadName;
}

void TextUtil::readNameTxtFile(const std::string& fileName, std::vector<std::string>& out) {
    std::string text;
    if (!engine::readNeededFile(fileName, text, "TextUtil")) return;
    engine::checkUtf8(fileName, text, "TextUtil");
    getStringListSeparateFromString(out, text, ',');
}

const std::string& TextUtil::pick(std::vector<std::string>& list, const char* file) {
    static const std::string none;
    if (list.empty()) readNameTxtFile(file, list);
    // A list that could not be read gives no part of the name.
    if (list.empty()) return none;
    // The list is not empty here, so the upper bound is at least 0; three names give the range 0
    // to 2.
    return list[size_t(engine::random(0, int(list.size()) - 1))];
}

std::string TextUtil::getRandomName() {
    std::string first = pick(_playerName1, "playerName1.txt");
    return first + pick(_playerName2, "playerName2.txt");
}

std::string TextUtil::getHunshiName(int gender) {
    std::string name = pick(_hunshiName, "hunshiName.txt");
    // Gender 1 draws from the first list, any other value from the second.
    name += gender == 1 ? pick(_hunshiName1, "hunshiName1.txt") : pick(_hunshiName2, "hunshiName2.txt");
    engine::log("hunshiName = %s", name.c_str());
    return name;
}

std::string TextUtil::checkSensitiveWords(const std::string& text) {
    if (_sensitiveWords.empty()) readNameTxtFile("sensitiveWords.txt", _sensitiveWords);
    std::string r = text;
    for (const auto& word : _sensitiveWords) {
        // find() matches an empty word wherever it starts, and the step below would be 0, so the
        // loop would not end.
        if (word.empty()) continue;
        // Searching on after the masked span keeps a word holding "*" from matching its own mask.
        size_t pos = r.find(word);
        while (pos != std::string::npos) {
            // Sizes are in bytes: "bad" becomes "***", and one three-byte UTF-8 character also
            // becomes three stars, so the text keeps its byte length.
            r.replace(pos, word.size(), word.size(), '*');
            pos = r.find(word, pos + word.size());
        }
    }
    return r;
}
