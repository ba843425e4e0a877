/*
 * Checks a server answer and grants the rewards it lists. An answer passes from JSON parsing
 * through the result code and the id and count pairs to a row check for each reward. Drops are
 * collected first and posted in one event at the end, so a bad pair anywhere grants nothing. The
 * two response events differ just in how many pairs they accept.
 */
#include "Base/Event/ExchangeCodeEvents.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Util/TextUtil.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

namespace {

const float kTipSeconds = 2.0f;
// Shown for an answer the game cannot trust; nothing is granted then.
const char* const kBadAnswerTip = "ExchangeCodeTipError";

void showTip(const std::string& key) {
    // With no tip hook installed the tip is dropped without a message.
    if (eventhooks::showTips) eventhooks::showTips(TextUtil::getInstance()->getText(key), kTipSeconds);
}

// "a,b,c,d" into integers; false on anything but comma-separated decimal ints.
bool splitInts(const std::string& text, std::vector<int>& out) {
    size_t start = 0;
    // The <= lets an empty last part be seen, so "1,2," and an empty text both fail. On failure,
    // out may already hold the numbers read before the bad part.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        size_t b = part.find_first_not_of(' '), e = part.find_last_not_of(' ');
        if (b == std::string::npos) return false;
        part = part.substr(b, e - b + 1);
        char* stop = nullptr;
        long v = std::strtol(part.c_str(), &stop, 10);
        // strtol stops at the first character it cannot use, so "12x" and "1 2" are refused while
        // " 12 " was trimmed and passes.
        if (*stop != '\0' || v < INT_MIN || v > INT_MAX) return false;
        out.push_back(int(v));
        start = end + 1;
    }
    return true;
}

// The table a reward id must have a row in for the road to grant it.
const char* tableOfReward(int keyId) {
    // Integer division leaves the leading digit of a six-digit id: 600012 gives 6, so "Hunshi". A
    // seven-digit 1200000 gives 12 and has no table.
    switch (keyId / 100000) {
        case 1: return "Item";
        case 6: return "Hunshi";
        case 9: return "Money";
        default: return nullptr;
    }
}

}  // namespace

void ExchangeCodeResponseEventBase::handle() {
    // Reset to an empty object, so members can be looked up without an error even when the request
    // failed.
    _resJson.SetObject();
    if (_code != 1) return;
    parseAnswer();
}

bool ExchangeCodeResponseEventBase::parseAnswer() {
    _resJson.Parse(_resStr.c_str(), _resStr.size());
    if (_resJson.HasParseError() || !_resJson.IsObject()) {
        engine::log("%s: the answer is not a JSON object", GameEvent::eventNameOf(typeid(*this)).c_str());
        // After a failed parse the document may not be an object, and FindMember() needs one.
        _resJson.SetObject();
        return false;
    }
    return true;
}

// A maxPairs of 0 takes every pair; a positive value caps them.
void ExchangeCodeResponseEventBase::grantExchange(int maxPairs) {
    _resJson.SetObject();
    if (_code != 1) return;
    const char* who = "ExchangeCodeResponseEvent";
    if (!parseAnswer()) return showTip(kBadAnswerTip);
    auto result = _resJson.FindMember("resultCode");
    if (result == _resJson.MemberEnd() || !result->value.IsInt()) {
        engine::log("%s: the answer has no integer \"resultCode\"", who);
        return showTip(kBadAnswerTip);
    }
    int resultCode = result->value.GetInt();
    // Other results pick their own text: result 3 shows "ExchangeCodeTip3".
    if (resultCode != 1) return showTip("ExchangeCodeTip" + std::to_string(resultCode));

    auto rewards = _resJson.FindMember("rewards");
    std::vector<int> numbers;
    if (rewards == _resJson.MemberEnd() || !rewards->value.IsString() ||
        !splitInts(rewards->value.GetString(), numbers) || numbers.size() < 2 ||
        (maxPairs != 1 && numbers.size() % 2 != 0)) {
        engine::log("%s: the accepted answer has no \"rewards\" of whole id, count pairs", who);
        return showTip(kBadAnswerTip);
    }
    // With maxPairs 1 an odd count got through the check above: "100001,5,7" gives 3 / 2 = 1 pair,
    // and the 7 is ignored. With maxPairs 0 the same text is refused.
    size_t pairs = numbers.size() / 2;
    if (maxPairs > 0 && pairs > size_t(maxPairs)) pairs = size_t(maxPairs);
    engine::Vector<DropItemDataManager*> drops;
    auto* tables = PrototypeDataManager::getInstance();
    for (size_t i = 0; i < pairs; ++i) {
        int keyId = numbers[2 * i], count = numbers[2 * i + 1];
        const char* table = tableOfReward(keyId);
        // One bad pair makes the whole answer suspect: nothing of it is granted.
        if (!table || !tables->getDataEntity(table, keyId) || count <= 0) {
            engine::log("%s: reward %d x %d is not one the game grants, nothing granted", who, keyId, count);
            return showTip(kBadAnswerTip);
        }
        drops.pushBack(DropItemDataManager::create(keyId, count));
    }
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            e->setDropItemList(drops);
            e->setIsShowRewardTips(true);
        },
        Origin_Other);
    showTip("ExchangeCodeTip1");
}

void ExchangeCodeResponseEvent::handle() { grantExchange(0); }
// Grants the first pair and ignores whatever numbers follow it.
void ExchangeCodeKovoResponseEvent::handle() { grantExchange(1); }
