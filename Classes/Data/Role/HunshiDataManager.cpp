/*
 * Runs a member's growth: power points give levels, levels and soul items give attributes, and
 * soul spirits give rings and skills. A gain goes through addHunli, which raises the level, gives
 * the rings owed, cuts the level to the ceiling the rings allow and then refreshes the attributes.
 * Soul items sit in flat lists and refer to one another by uid, so the uid counters are saved with
 * them. The current spirit is what the bound soul spirits leave over, and is set after the
 * attributes. createWithHunshiId and decode both end by rebuilding these derived values.
 */
#include "Data/Role/HunshiDataManager.h"
#include "Data/Save/SaveFields.h"
#include "Data/Save/SaveTextWriter.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "Base/Event/PartyEvents.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/RecordTables.h"
#include "Data/Role/Formula.h"
#include "Data/Role/HunhuanDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/Log.h"

namespace {

// Given to a member built from a table row that was found, at the year below and switched on, with
// no soul item behind it.
const int kBasicSkillId = 510001;
const int kBasicSkillYear = 10;
const int kLingwuUseLimit = 100;
// Stands in for the row's level ceiling when a member has no Hunshi row.
const int kLevelCapWithoutRow = 49;

// Attributes enter int arithmetic; a saved one past this, or no finite number, takes the default.
constexpr float kAttributeLimit = 1e9f;
// Filters the map in place: 5e8 stays, while 2e9, an infinity or a NaN is logged and removed.
// setAttributes casts these floats to int, and such a cast is undefined for a value that int
// cannot hold.
void dropOutOfRange(std::map<int, ACFloat>& m, const char* name) {
    // There is no step in the loop head because erase already returns the next entry; stepping
    // again would skip one.
    for (auto it = m.begin(); it != m.end();) {
        float v = it->second.get();
        if (std::isfinite(v) && std::fabs(v) <= kAttributeLimit) {
            ++it;
            continue;
        }
        engine::log("save: %s of attribute %d is out of range (%g), default used", name, it->first, double(v));
        it = m.erase(it);
    }
}
// Ring positions count from 1 up to this one; the search for a free position ends here.
const int kHighestRingPosition = 10;

// Entry i of a JSON array of numbers, 0 when it is not there.
float jsonNumberAt(const rapidjson::Value& list, int i) {
    if (!list.IsArray() || i < 0 || rapidjson::SizeType(i) >= list.Size() || !list[rapidjson::SizeType(i)].IsNumber())
        return 0.0f;
    return float(list[rapidjson::SizeType(i)].GetDouble());
}

// Gives a JSON null for an entry that is not there, which jsonNumberAt then reads as 0. A soul
// spirit at year level 0 asks for entry -1 and so adds nothing.
const rapidjson::Value& jsonArrayAt(const rapidjson::Value& list, int i) {
    // Static because the function returns a reference, which must outlive the call.
    static const rapidjson::Value none;
    if (!list.IsArray() || i < 0 || rapidjson::SizeType(i) >= list.Size()) return none;
    return list[rapidjson::SizeType(i)];
}

// Gives 0 outside the list, so a table row with a short list simply adds nothing for the
// attributes it lacks.
int intAt(const std::vector<int>& list, int i) { return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : 0; }

const char* const kSaveWho = "Hunshi";

// The items of a nested object in document order, as (uid, row object).
template <class F>
void forEachItem(const rapidjson::Value& row, const char* name, F f) {
    const rapidjson::Value* items = SaveDataTarget::getJsonMember_Object(row, name);
    if (!items) {
        if (!row.HasMember(name)) engine::log("Hunshi save row: member \"%s\" is missing, no items read", name);
        return;
    }
    for (auto it = items->MemberBegin(); it != items->MemberEnd(); ++it) {
        if (!it->value.IsObject()) {
            engine::log("Hunshi save row: item \"%s\" of \"%s\" is no object, skipped", it->name.GetString(), name);
            continue;
        }
        int uid = 0;
        // An item whose name cannot be parsed is still read, under uid 0, rather than lost.
        if (!SaveDataTarget::parseKeyId(it->name.GetString(), &uid)) uid = 0;
        f(uid, it->value);
    }
}

// Writes each item under its uid as the member name. forEachItem reads the uid back from there, as
// the item rows for rings, skills and soul spirits do not contain it.
template <class T>
void encodeItems(rapidjson::Value& row, const char* name, const engine::Vector<T*>& list, rapidjson::Document& doc) {
    rapidjson::Value& items = SaveDataTarget::getJsonMember(row, name, rapidjson::Value(rapidjson::kObjectType), doc);
    // A value of another type under this name is replaced, since entries can be added only to an
    // object.
    if (!items.IsObject()) items.SetObject();
    for (auto* item : list) {
        // One search: the entry found, or the one just added.
        rapidjson::Value& entry =
            SaveDataTarget::getKeyedJsonMember(items, item->getUId(), rapidjson::Value(rapidjson::kObjectType), doc);
        if (!entry.IsObject()) entry.SetObject();
        item->encode(entry, doc);
    }
}

// encodeItems as text. Items that share an id share one entry in encode's row,
// so such a list is left to encode.
template <class T>
bool encodeItemsText(SaveRowText& row, const char* name, const engine::Vector<T*>& list) {
    // Compares each pair once, before this list's object is opened. Members and lists written
    // earlier are already in the text, so a false result leaves the row incomplete.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (list.at(i)->getUId() == list.at(j)->getUId()) return false;
    SaveRowText items = row.object(name);
    for (auto* item : list) {
        SaveRowText entry = items.object(item->getUId());
        if (!item->encodeText(entry)) return false;
        // Each entry is closed before the next one opens, and the list's own object after the last
        // entry.
        entry.end();
    }
    items.end();
    return true;
}

}  // namespace

HunshiDataManager::HunshiDataManager() { setRoleType(ROLE_TYPE_HUNSHI); }

bool HunshiDataManager::init() { return true; }

HunshiDataManager::~HunshiDataManager() = default;

// Looked up anew at each call instead of being held, so it follows the present key. Callers have
// to test for null.
HunshiData* HunshiDataManager::hunshiRow() const { return recordRow<HunshiData>("Hunshi", getKeyId()); }

// ---- plain fields ----
int HunshiDataManager::getHunshiType() const { return _hunshiType; }
void HunshiDataManager::setHunshiType(int type) { _hunshiType = type; }
int HunshiDataManager::getMainRole() const { return _mainRole; }
void HunshiDataManager::setMainRole(int mainRole) { _mainRole = mainRole; }
int HunshiDataManager::getHunli() const { return _hunli; }
void HunshiDataManager::setHunli(int hunli) { _hunli = hunli; }
int HunshiDataManager::getHunli_levelUpNeed() const { return _hunli_levelUpNeed; }
void HunshiDataManager::setHunli_levelUpNeed(int need) { _hunli_levelUpNeed = need; }
int HunshiDataManager::getCurrentWuhunUId() const { return _currentWuhunUId; }
void HunshiDataManager::setCurrentWuhunUId(int uid) { _currentWuhunUId = uid; }
int HunshiDataManager::getLeaveState() const { return _leaveState; }
void HunshiDataManager::setLeaveState(int state) { _leaveState = state; }
int HunshiDataManager::getOpenState() const { return _openState; }
void HunshiDataManager::setOpenState(int state) { _openState = state; }
// The last uid given to a martial soul, counted up by addWuhun. The soul in use is named by
// _currentWuhunUId instead.
int HunshiDataManager::getWuhunUId() const { return _wuhunUId; }
void HunshiDataManager::setWuhunUId(int uid) { _wuhunUId = uid; }
// The matching counter for soul spirits, not a table key. The save row calls it hunlingUId.
int HunshiDataManager::getHunlingId() const { return _hunlingId; }
void HunshiDataManager::setHunlingId(int uid) { _hunlingId = uid; }
// The counter for rings, saved as hunhuanUId.
int HunshiDataManager::getHunhuanId() const { return _hunhuanId; }
void HunshiDataManager::setHunhuanId(int uid) { _hunhuanId = uid; }
// Returned by value: adding to the result leaves the member's own list as it is, though both point
// to the same items.
engine::Vector<WuhunDataManager*> HunshiDataManager::getWuhunList() const { return _wuhunList; }
void HunshiDataManager::setWuhunList(const engine::Vector<WuhunDataManager*>& list) { _wuhunList = list; }
engine::Vector<HunlingDataManager*> HunshiDataManager::getHunlingList() const { return _hunlingList; }
void HunshiDataManager::setHunlingList(const engine::Vector<HunlingDataManager*>& list) { _hunlingList = list; }
engine::Vector<HunhuanDataManager*> HunshiDataManager::getHunhuanList() const { return _hunhuanList; }
void HunshiDataManager::setHunhuanList(const engine::Vector<HunhuanDataManager*>& list) { _hunhuanList = list; }
int HunshiDataManager::getLevel_max() const { return _level_max; }
void HunshiDataManager::setLevel_max(int level) { _level_max = level; }
int HunshiDataManager::getUseLingwuItem_count() const { return _useLingwuItem_count; }
void HunshiDataManager::setUseLingwuItem_count(int count) { _useLingwuItem_count = count; }
int HunshiDataManager::getHunli_backUp() const { return _hunli_backUp; }
void HunshiDataManager::setHunli_backUp(int hunli) { _hunli_backUp = hunli; }
int HunshiDataManager::getHunli_levelUpNeed_backUp() const { return _hunli_levelUpNeed_backUp; }
void HunshiDataManager::setHunli_levelUpNeed_backUp(int need) { _hunli_levelUpNeed_backUp = need; }
const std::string& HunshiDataManager::getHunshiTitle_backUp() const { return _hunshiTitle_backUp; }
void HunshiDataManager::setHunshiTitle_backUp(const std::string& title) { _hunshiTitle_backUp = title; }
int HunshiDataManager::getHunLingAddYear() const { return _hunLingAddYear; }
void HunshiDataManager::setHunLingAddYear(int years) { _hunLingAddYear = years; }
engine::Vector<HunjiDataManager*> HunshiDataManager::getNewHunjiList() const { return _newHunjiList; }
void HunshiDataManager::setNewHunjiList(const engine::Vector<HunjiDataManager*>& list) { _newHunjiList = list; }

// ---- names ----
std::string HunshiDataManager::getFullSkinName() {
    // Skin "a" with soul skin "2" gives "pi_a_2". Without a soul in use, or without its row, the
    // name ends in the underscore.
    WuhunDataManager* w = getCurrentWuhun();
    std::string soulSkin = w && w->getWuhunData() ? w->getWuhunData()->getWuhunSkinName() : std::string();
    return "pi_" + getSkinName() + "_" + soulSkin;
}

std::string HunshiDataManager::getFullWeaponName() {
    // Without a soul in use, or without its row, the bare prefix "wuqi/" is returned, so the
    // result is never empty.
    WuhunDataManager* w = getCurrentWuhun();
    return "wuqi/" + (w && w->getWuhunData() ? w->getWuhunData()->getWeaponName() : std::string());
}

std::string HunshiDataManager::getWeaponSlotName() {
    WuhunDataManager* w = getCurrentWuhun();
    std::string soulSkin = w && w->getWuhunData() ? w->getWuhunData()->getWuhunSkinName() : std::string();
    if (soulSkin == "2") return "wuqi";
    if (soulSkin == "3") return "wuqi2";
    return "";
}

// Kind 0 is the live sound and 1 the dead one; other kinds give an empty name. A member with a
// table key uses its own row. One without is matched by file name against RoleSound, where the
// first match wins.
std::string HunshiDataManager::getSoundFileName(int kind) {
    if (kind != 0 && kind != 1) return "";
    if (getKeyId() > 0) {
        HunshiData* row = hunshiRow();
        if (!row) return "";
        return kind == 0 ? row->getSoundLive() : row->getSoundDead();
    }
    auto* store = PrototypeDataManager::getInstance();
    for (int id : store->getAllDataEntityKeyIdsInTable("RoleSound")) {
        auto* row = recordRow<RoleSoundData>("RoleSound", id);
        if (row && row->getFileName() == getFileName()) return kind == 0 ? row->getSoundLive() : row->getSoundDead();
    }
    return "";
}

int HunshiDataManager::getPositionPri() {
    auto* row = recordRowLogged<HunshiTypeData>("HunshiType", getHunshiType(), "HunshiDataManager");
    return row ? row->getPositionPri() : 0;
}

// ---- growth ----
void HunshiDataManager::addHunli(int amount, int mode) {
    if (mode == 0) setAttributes_BackUp();
    // Summed in 64 bits and held within int, so a huge gain stops at INT_MAX instead of turning
    // negative.
    long long sum = (long long)getHunli() + amount;
    _hunli = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : int(sum));
    // Needs are compared with the whole total, which is not spent on a level. If levels 2 and 3
    // need 100 and 300, a total of 350 at level 1 reaches level 3. The loop only climbs, so a
    // negative amount does not lower the level here.
    int level = getLevel();
    while (level < getLevel_max() && getHunli() >= Formula_LevelUpNeedExp(level + 1)) ++level;
    // Set before the rings are given, because rongheHunhuan reads the level to see how many rings
    // a martial soul may carry.
    setLevel(level);
    // Rings owed are given at the level reached before the ceiling cuts it.
    rongheHunhuan();
    realLevel();
    // The comparison is with the noted level, not with the level on entry.
    if (getLevel() > getLevel_backUp()) {
        levelUp();
    } else if (mode == 1) {
        // Brings the values up to date without the setCurAttsMax call and the event that levelUp
        // adds.
        setAttributes();
        setCurJingshen();
    }
}

// Only the first number counts; an empty list changes nothing.
void HunshiDataManager::addHunli(const std::vector<int>& list) {
    if (list.empty()) return;
    addHunli(list.front(), 0);
}

// Tests the member's own ceiling and not getLevelMax, so one held back by its rings can still
// gather points.
bool HunshiDataManager::canAddHunli() { return getLevel() < getLevel_max(); }
bool HunshiDataManager::canLevelUp(const std::vector<int>&) { return getLevel() < getLevel_max(); }

// Each ring position opens ten more levels. Without a ring the limit is 10; with position 3 as the
// highest it is 40, unless the member's own ceiling, say 35, is lower.
int HunshiDataManager::getLevelMax() const {
    int byRings = (getHunhuanPositionIdMax() + 1) * 10;
    return getLevel_max() < byRings ? getLevel_max() : byRings;
}

// Cuts the level but not the points. Once another ring raises the limit, the next addHunli climbs
// on from the same total.
void HunshiDataManager::realLevel() {
    int cap = getLevelMax();
    setLevelAndCalculateExp(cap < getLevel() ? cap : getLevel());
}

// Keeps the level and the total needed for the next one in step. setLevelWithHunli sets the level
// alone, so its callers here run realLevel afterwards.
void HunshiDataManager::setLevelAndCalculateExp(int level) {
    setLevel(level);
    _hunli_levelUpNeed = Formula_LevelUpNeedExp(level + 1);
}

// Counts up from level 1, so unlike addHunli it can also lower the level. It stops at the member's
// own ceiling and ignores the one set by rings.
void HunshiDataManager::setLevelWithHunli(int hunli) {
    _hunli = hunli;
    int level = 1;
    for (int i = 2; i <= getLevel_max(); ++i) {
        if (hunli < Formula_LevelUpNeedExp(i)) break;
        level = i;
    }
    setLevel(level);
}

// Raises only: nothing happens at or above the target, or when the points already cover it.
// Otherwise the points become exactly the target's need, though the level can end lower because
// realLevel applies the ring limit. Attributes are not recomputed here.
void HunshiDataManager::changeLevel(int target) {
    if (getLevel() >= target) return;
    int need = Formula_LevelUpNeedExp(target);
    if (getHunli() >= need) return;
    setLevelWithHunli(need);
    realLevel();
}

// The order matters: the current values are taken from fresh attributes, and setCurJingshen comes
// last so that its value for the spirit stands.
void HunshiDataManager::levelUp() {
    setAttributes();
    setCurAttsMax();
    setCurJingshen();
    pushLevelUpEvent();
}

void HunshiDataManager::pushLevelUpEvent() {
    // The uid is captured by value rather than the member itself, so the callback does not depend
    // on this object.
    int uid = getUId();
    postGameEvent<HunShiLevelUpEvent>([uid](HunShiLevelUpEvent* e) { e->setHunShiUid(uid); });
}

// ---- attributes ----
void HunshiDataManager::addSoulBonuses(int code, float weight, float& b, float& u) const {
    for (auto* w : _wuhunList) {
        WuhunData* row = w->getWuhunData();
        if (!row) continue;
        b += weight * float(intAt(row->getAttributeBase(), code - 1));
        u += weight * float(intAt(row->getAttributeUp(), code - 1));
    }
    for (auto* h : _hunlingList) {
        HunlingData* row = h->getHunlingData();
        if (!row) continue;
        // A soul spirit's table has one inner list per year level, so level 2 and code 3 read
        // entry 2 of inner list 1.
        int y = h->getYearLevel();
        b += jsonNumberAt(jsonArrayAt(row->getAttributeBase(), y - 1), code - 1);
        u += jsonNumberAt(jsonArrayAt(row->getAttributeUp(), y - 1), code - 1);
    }
}

void HunshiDataManager::setAttributes() {
    _attributeMap.clear();
    // The weight depends on how many martial souls the member has, so adding one changes what the
    // others give as well.
    float w = Formula_WuhunAddition(int(_wuhunList.size()));
    int level = getLevel();
    for (int code = ATTR_HP; code <= ATTR_SPIRIT; ++code) {
        float a = valueIn(_attributeMap_base, code);
        // Both start from the member's own base. b then gathers the soul bonuses while a stays as
        // it was, and the formulas take the two apart.
        float b = a;
        float v = valueIn(_attributeMap_var, code);
        float u = valueIn(_attributeMap_up, code);
        addSoulBonuses(code, w, b, u);
        // The sums are cut to int only here: 10.5 plus a bonus of 2.6 enters as 13, where cutting
        // each part first would give 12.
        int value;
        if (code == ATTR_HP) value = Formula_Attribute_HP(int(a), int(b), v, u, level);
        else if (code == ATTR_ENERGY) value = Formula_Attribute_MP(int(a), int(b), v, u, level);
        else value = Formula_Attribute(int(a), int(b), v, u, level);
        // Added after the formula, so permanent gains are not scaled by level.
        value += getAttribute_Forever(code);
        _attributeMap.emplace(code, value);
    }
}

// Leaves the spirit as the only entry in the map; the other attributes return with the next
// setAttributes. Martial souls count with weight 1 here, and permanent gains are not added.
void HunshiDataManager::setJingshen() {
    _attributeMap.clear();
    float a = valueIn(_attributeMap_base, ATTR_SPIRIT);
    float b = a;
    float v = valueIn(_attributeMap_var, ATTR_SPIRIT);
    float u = valueIn(_attributeMap_up, ATTR_SPIRIT);
    addSoulBonuses(ATTR_SPIRIT, 1.0f, b, u);
    _attributeMap.emplace(ATTR_SPIRIT, Formula_Attribute(int(a), int(b), v, u, getLevel()));
}

// The current spirit is the full value less the cost of the bound soul spirits: 100 with costs of
// 30 and 45 leaves 25. It therefore has to run after the spirit or a soul spirit's year level
// changes.
void HunshiDataManager::setCurJingshen() {
    long long bound = 0;
    for (auto* h : _hunlingList) bound += h->getJingshenCost();
    setAttribute_cur(ATTR_SPIRIT, float(getAttribute(ATTR_SPIRIT) - bound));
}

// Has to be called before a change, so that old and new values can be compared after it. The list
// of new skills is emptied as well and then collects what the change brings.
void HunshiDataManager::setAttributes_BackUp() {
    RoleDataManager::setAttributes_BackUp();
    _hunli_backUp = getHunli();
    _hunli_levelUpNeed_backUp = getHunli_levelUpNeed();
    _hunshiTitle_backUp = getHunshiTitleName();
    _newHunjiList.clear();
}

void HunshiDataManager::addAttributeForever(int code, int amount) {
    _attributeMap_forever[code] = getAttribute_Forever(code) + amount;
}

// Reads code and amount in turn: 1, 50, 3, 20 adds 50 to code 1 and 20 to code 3. A last number
// without a partner is ignored. The whole list counts as one use, and the attributes are not
// recomputed here.
void HunshiDataManager::addAttributeForever(const std::vector<int>& pairs) {
    setAttributes_BackUp();
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) addAttributeForever(pairs[i], pairs[i + 1]);
    _useLingwuItem_count = getUseLingwuItem_count() + 1;
}

int HunshiDataManager::getAttribute_Forever(int code) const { return valueIn(_attributeMap_forever, code); }

bool HunshiDataManager::canUseLingwuItem() { return getUseLingwuItem_count() < kLingwuUseLimit; }
int HunshiDataManager::getCanUseLingwuCount() const { return kLingwuUseLimit - getUseLingwuItem_count(); }

// ---- star, realm, title ----
void HunshiDataManager::setStar() {
    float sum = 0.0f;
    for (int code = ATTR_HP; code <= ATTR_SPIRIT; ++code) {
        sum += valueIn(_attributeMap_base, code);
        sum += valueIn(_attributeMap_var, code);
        sum += valueIn(_attributeMap_up, code);
    }
    // Kept when no interval holds the sum.
    int star = 1;
    for (int id : PrototypeDataManager::getInstance()->getAllDataEntityKeyIdsInTable("HunshiStar")) {
        auto* row = recordRow<HunshiStarData>("HunshiStar", id);
        if (!row || row->getAttInterval().size() < 2) continue;
        // The lower end belongs to the interval and the upper does not: with 0 to 100 and 100 to
        // 200, a sum of 100 falls in the second. Rows can therefore share a border without
        // overlapping.
        if (float(row->getAttInterval()[0]) <= sum && sum < float(row->getAttInterval()[1])) {
            star = id;
            break;
        }
    }
    _star = star;
}

void HunshiDataManager::setStar(int star) { _star = star; }
int HunshiDataManager::getStar() const { return _star; }

// Goes by the full spirit, not by what the bound soul spirits leave. The intervals are half open,
// as in setStar, and 1 is the answer when none fits.
int HunshiDataManager::getJingShenJingJie() const {
    int spirit = getAttribute(ATTR_SPIRIT);
    for (int id : PrototypeDataManager::getInstance()->getAllDataEntityKeyIdsInTable("JingshenJingjie")) {
        auto* row = recordRow<JingshenJingjieData>("JingshenJingjie", id);
        if (!row || row->getJingshenPro().size() < 2) continue;
        if (row->getJingshenPro()[0] <= spirit && spirit < row->getJingshenPro()[1]) return id;
    }
    return 1;
}

std::string HunshiDataManager::getJingShenJingJieName() const {
    auto* row = recordRowLogged<JingshenJingjieData>("JingshenJingjie", getJingShenJingJie(), "HunshiDataManager");
    return row ? row->getName() : std::string();
}

std::string HunshiDataManager::getHunshiTitleName() const {
    // Title row 0 is a real row, so it is looked up directly.
    auto* row = dynamic_cast<HunshiTitleData*>(
        PrototypeDataManager::getInstance()->getDataEntity("HunshiTitle", getHunhuanPositionIdMax()));
    return row ? row->getName() : std::string();
}

std::string HunshiDataManager::getHunShiTypeName() const {
    auto* row = recordRow<HunshiTypeData>("HunshiType", getHunshiType());
    return row ? row->getName() : std::string();
}

// Packs the sort order into one number: main role, then fight position, star and level. Level 45,
// star 3 at position 2 gives 45 + 3000 + 70000 = 73045. The parts stay apart while level is below
// 1000 and star below 10.
int HunshiDataManager::getShowPRI() const {
    int pri = getLevel() + getStar() * 1000;
    int position = _fightPosition;
    // Lower positions rank higher, and position 0 adds nothing.
    if (position > 0) pri += (9 - position) * 10000;
    pri += getMainRole() * 100000;
    if (getUId() == 1) pri += 100000;
    return pri;
}

// The saved open state matters only for a member whose row names a shop; the others count as open.
bool HunshiDataManager::isOpened() const {
    if (getKeyId() == 0) return true;
    HunshiData* row = hunshiRow();
    if (!row || row->getShopId() == 0) return true;
    return getOpenState() == 1;
}

int HunshiDataManager::getShopId() const {
    HunshiData* row = hunshiRow();
    return row ? row->getShopId() : 0;
}

int HunshiDataManager::getHunshouYearWithLevel() const {
    auto* row = recordRowLogged<HunshouLevelData>("HunshouLevel", getLevel(), "HunshiDataManager");
    return row ? row->getYear() : 0;
}

// ---- soul items ----
void HunshiDataManager::addWuhun(WuhunDataManager* wuhun) {
    if (!wuhun) return;
    _wuhunUId = getWuhunUId() + 1;
    wuhun->setUId(_wuhunUId);
    _wuhunList.pushBack(wuhun);
    if (getCurrentWuhunUId() == 0) _currentWuhunUId = wuhun->getUId();
}

// Only registers the soul spirit and ties it to a martial soul. Its rings come from rongheHunling,
// which calls this first.
void HunshiDataManager::addHunling(HunlingDataManager* hunling, int wuhunUId) {
    if (!hunling) return;
    _hunlingId = getHunlingId() + 1;
    hunling->setUId(_hunlingId);
    hunling->setWuhunUId(wuhunUId);
    _hunlingList.pushBack(hunling);
}

// A hunlingUId of 0 marks a ring that no soul spirit gave, as with the rings of a table row.
void HunshiDataManager::addHunhuan(HunhuanDataManager* hunhuan, int wuhunUId, int hunlingUId) {
    if (!hunhuan) return;
    _hunhuanId = getHunhuanId() + 1;
    hunhuan->setUId(_hunhuanId);
    hunhuan->setWuhunUId(wuhunUId);
    hunhuan->setHunlingUId(hunlingUId);
    _hunhuanList.pushBack(hunhuan);
}

WuhunDataManager* HunshiDataManager::getWuhun(int uid) const {
    for (auto* w : _wuhunList)
        if (w->getUId() == uid) return w;
    return nullptr;
}

HunlingDataManager* HunshiDataManager::getHunling(int uid) const {
    for (auto* h : _hunlingList)
        if (h->getUId() == uid) return h;
    return nullptr;
}

HunhuanDataManager* HunshiDataManager::getHunhuan(int uid) const {
    for (auto* h : _hunhuanList)
        if (h->getUId() == uid) return h;
    return nullptr;
}

WuhunDataManager* HunshiDataManager::getWuhunWithIndex(int index) const {
    return index < 0 ? nullptr : _wuhunList.at(size_t(index));
}

WuhunDataManager* HunshiDataManager::getCurrentWuhun() const { return getWuhun(getCurrentWuhunUId()); }

// Souls without a row are passed over, so they do not match even the key they were saved with.
bool HunshiDataManager::hasWuhun(int keyId) const {
    for (auto* w : _wuhunList)
        if (w->getWuhunData() && w->getKeyId() == keyId) return true;
    return false;
}

bool HunshiDataManager::hasWuhunByWuhunType(int type) const {
    for (auto* w : _wuhunList)
        if (w->getWuhunData() && w->getWuhunData()->getWuhunType() == type) return true;
    return false;
}

engine::Vector<HunlingDataManager*> HunshiDataManager::getHunLingListByWuHunUid(int uid) const {
    engine::Vector<HunlingDataManager*> out;
    for (auto* h : _hunlingList)
        if (h->getWuhunUId() == uid) out.pushBack(h);
    return out;
}

int HunshiDataManager::getHunLingCountByWuHunUid(int uid) const { return int(getHunLingListByWuHunUid(uid).size()); }

engine::Vector<HunhuanDataManager*> HunshiDataManager::getHunHuanListByWuHunUid(int uid) const {
    std::vector<HunhuanDataManager*> rings;
    for (auto* h : _hunhuanList)
        if (h->getWuhunUId() == uid) rings.push_back(h);
    // Ordered by position and not by when the rings were added. The stable sort keeps rings with
    // the same position in list order.
    std::stable_sort(rings.begin(), rings.end(), [](HunhuanDataManager* a, HunhuanDataManager* b) {
        return a->getPositionId() < b->getPositionId();
    });
    engine::Vector<HunhuanDataManager*> out;
    for (auto* h : rings) out.pushBack(h);
    return out;
}

int HunshiDataManager::getHunHuanCountByWuHunUid(int uid) const {
    int n = 0;
    for (auto* h : _hunhuanList)
        if (h->getWuhunUId() == uid) ++n;
    return n;
}

engine::Vector<HunhuanDataManager*> HunshiDataManager::getHunHuanListByHunLingUid(int uid) const {
    engine::Vector<HunhuanDataManager*> out;
    for (auto* h : _hunhuanList)
        if (h->getHunlingUId() == uid) out.pushBack(h);
    return out;
}

int HunshiDataManager::getHunHuanCountByHunlingUid(int uid) const {
    int n = 0;
    for (auto* h : _hunhuanList)
        if (h->getHunlingUId() == uid) ++n;
    return n;
}

engine::Vector<HunjiDataManager*> HunshiDataManager::getHunJiListByWuHunUid(int uid) const {
    engine::Vector<HunjiDataManager*> out;
    for (auto* h : _hunjiList)
        if (h->getWuhunUId() == uid) out.pushBack(h);
    return out;
}

int HunshiDataManager::getHunJiCountByWuHunUid(int uid) const { return int(getHunJiListByWuHunUid(uid).size()); }

engine::Vector<HunjiDataManager*> HunshiDataManager::getHunjiListByHunlingUid(int uid) const {
    engine::Vector<HunjiDataManager*> out;
    for (auto* h : _hunjiList)
        if (h->getHunlingUId() == uid) out.pushBack(h);
    return out;
}

// Looks across the rings of every martial soul, and gives 0 without rings. The level ceiling and
// the title both follow from it.
int HunshiDataManager::getHunhuanPositionIdMax() const {
    int top = 0;
    for (auto* h : _hunhuanList)
        if (h->getPositionId() > top) top = h->getPositionId();
    return top;
}

// Finds the first gap on one martial soul: with 1, 2 and 4 taken it gives 3. When all ten are
// taken it gives 1.
int HunshiDataManager::getHunhuanPositionIdByWuhunUId(int uid) const {
    bool taken[kHighestRingPosition + 1] = {};
    for (auto* h : _hunhuanList) {
        int p = h->getPositionId();
        // The range test keeps a position from the table or a save from indexing outside the
        // array.
        if (h->getWuhunUId() == uid && p >= 1 && p <= kHighestRingPosition) taken[p] = true;
    }
    for (int p = 1; p <= kHighestRingPosition; ++p)
        if (!taken[p]) return p;
    return 1;
}

// A level of 35 calls for position 3, so a member whose highest ring is at 2 still lacks one.
bool HunshiDataManager::needHunhuanLevelUp() const { return getHunhuanPositionIdMax() < getLevel() / 10; }

// ---- fusion ----
void HunshiDataManager::rongheHunling(WuhunDataManager* wuhun, HunlingDataManager* hunling) {
    if (!wuhun || !hunling) return;
    addHunling(hunling, wuhun->getUId());
    int allowed = getLevel() / 10;
    int given = getHunHuanCountByHunlingUid(hunling->getUId());
    int owed = hunling->getHunhuanCount();
    int onSoul = getHunHuanCountByWuHunUid(wuhun->getUId());
    // Each pass adds exactly one ring, even when no skill comes with it, so counting along matches
    // the lists without a new search.
    while (given < owed && onSoul < allowed) {
        rongheHunhuan(wuhun, hunling);
        ++onSoul;
        ++given;
    }
}

void HunshiDataManager::rongheHunling(WuhunDataManager* wuhun, int hunlingItemId) {
    auto* item = recordRowLogged<HunlingItemData>("HunlingItem", hunlingItemId, "HunshiDataManager");
    if (!item || !wuhun) return;
    HunlingDataManager* hunling = HunlingDataManager::create(item->getHunlingId());
    // Must come before the fusion: the rings copy this year, and the number owed follows from its
    // level.
    hunling->setYear(item->getYear());
    rongheHunling(wuhun, hunling);
}

// Gives the rings that earlier fusions still owe, once the level has room for them. Soul spirits
// are served in list order, so the one added first gets the free places first.
void HunshiDataManager::rongheHunhuan() {
    int allowed = getLevel() / 10;
    // A copy: fusion appends rings and skills, never soul spirits, but stay safe.
    engine::Vector<HunlingDataManager*> spirits = _hunlingList;
    for (auto* hunling : spirits) {
        // A soul spirit whose martial soul is not in the list gets no rings.
        WuhunDataManager* wuhun = getWuhun(hunling->getWuhunUId());
        if (!wuhun) continue;
        int given = getHunHuanCountByHunlingUid(hunling->getUId());
        int owed = hunling->getHunhuanCount();
        // Counted again for each soul spirit, as several can share one martial soul and its limit.
        int onSoul = getHunHuanCountByWuHunUid(wuhun->getUId());
        while (given < owed) {
            if (onSoul >= allowed) break;
            rongheHunhuan(wuhun, hunling);
            ++onSoul;
            ++given;
        }
    }
}

void HunshiDataManager::rongheHunhuan(WuhunDataManager* wuhun, HunlingDataManager* hunling) {
    // Made without a row; setYear then picks the one that fits the soul spirit's year.
    HunhuanDataManager* ring = HunhuanDataManager::create(0);
    ring->setYear(hunling->getYear());
    ring->setPositionId(getHunhuanPositionIdByWuhunUId(wuhun->getUId()));
    // Added before the skill is looked up, so a pair without a fusion row loses only the skill.
    // This call also gives the ring the uid that the skill stores.
    addHunhuan(ring, wuhun->getUId(), hunling->getUId());

    RongheData* pair = getRongheData(wuhun->getKeyId(), hunling->getKeyId());
    if (!pair) {
        engine::log("HunshiDataManager: no fusion row for martial soul %d and soul spirit %d, ring without skill",
                    wuhun->getKeyId(), hunling->getKeyId());
        return;
    }
    const rapidjson::Value& ids = pair->getHunjiIds();
    // The ring's position chooses the skill: position 1 takes the first id of the fusion row.
    int index = ring->getPositionId() - 1;
    if (!ids.IsArray() || index < 0 || rapidjson::SizeType(index) >= ids.Size() || !ids[rapidjson::SizeType(index)].IsInt()) {
        engine::log("HunshiDataManager: fusion row %d has no skill for ring position %d", pair->getKeyId(),
                    ring->getPositionId());
        return;
    }
    HunjiDataManager* skill = HunjiDataManager::create(ids[rapidjson::SizeType(index)].GetInt());
    skill->setYear(ring->getYear());
    addHunji(skill, wuhun->getUId(), hunling->getUId(), ring->getUId());
    // Also kept apart from the full list, so that skills won since the last setAttributes_BackUp
    // can be told from older ones.
    _newHunjiList.pushBack(skill);
}

RongheData* HunshiDataManager::getRongheData(int wuhunKeyId, int hunlingKeyId) const {
    // The hub keeps a map of pairs; until it exists the table is scanned.
    auto* store = PrototypeDataManager::getInstance();
    for (int id : store->getKeyIdsInTable("Ronghe")) {
        auto* row = recordRow<RongheData>("Ronghe", id);
        if (row && row->getWuhunId() == wuhunKeyId && row->getHunlingId() == hunlingKeyId) return row;
    }
    return nullptr;
}

bool HunshiDataManager::isCanRongheWithWuUid(int uid) const { return getHunHuanCountByWuHunUid(uid) < getLevel() / 10; }

bool HunshiDataManager::isCanRonghe() const {
    for (auto* w : _wuhunList)
        if (isCanRongheWithWuUid(w->getUId())) return true;
    return false;
}

// Asks only whether the tables pair this soul spirit with one of the member's martial souls, not
// whether there is room for a ring.
bool HunshiDataManager::isCanRongheWithHunlingId(int hunlingKeyId) const {
    for (auto* w : _wuhunList)
        if (getRongheData(w->getKeyId(), hunlingKeyId)) return true;
    return false;
}

bool HunshiDataManager::isCanRongheWithItemId(int wuhunKeyId, int itemId) const {
    auto* item = recordRow<HunlingItemData>("HunlingItem", itemId);
    return item && getRongheData(wuhunKeyId, item->getHunlingId());
}

bool HunshiDataManager::isCanRongheWithHunlingData(WuhunDataManager* wuhun, HunlingDataManager*) const {
    int spirit = getAttribute(ATTR_SPIRIT);
    int bound = 0;
    for (auto* h : _hunlingList) bound += h->getJingshenCost();
    if (spirit < bound) {
        engine::log("魂灵融合失败，精神力不足，剩余%d，需要%d", spirit, bound);
        return false;
    }
    int allowed = getLevel() / 10;
    int onSoul = wuhun ? getHunHuanCountByWuHunUid(wuhun->getUId()) : 0;
    // At level 35 a martial soul may carry 3 rings, so one that has 3 is refused.
    if (onSoul >= allowed) {
        engine::log("魂灵融合失败，不需要魂环，拥有魂环%d，需要魂环%d", onSoul, allowed);
        return false;
    }
    return true;
}

// ---- years ----
void HunshiDataManager::addHunlingYear(int years) {
    setAttributes_BackUp();
    _hunLingAddYear = 0;
    int rings = int(_hunhuanList.size());
    // Leaves before the division, which would otherwise be by zero.
    if (rings == 0) return;
    // Divided by the number of rings and rounded down: 1000 years with three rings gives a share
    // of 333. Each soul spirit then receives one whole share, however many rings it gave.
    int share = years / rings;
    _hunLingAddYear = share;
    int budget = getAttribute_cur(ATTR_SPIRIT);
    const int start = budget;
    for (auto* hunling : _hunlingList) {
        hunling->addYear(share);
        int cost = hunling->getJingshenCostUp();
        if (cost != 0) {
            // The growth has already happened, so one that cannot be paid is taken back to a lower
            // level. With 20 left and a rise of 35 yearMax runs and the 20 stays; with 50 left, 15
            // remains for the next soul spirit.
            if (budget < cost) hunling->yearMax();
            else budget -= cost;
        }
        // Tested after a possible yearMax, so rings and skills receive the year that was finally
        // kept.
        if (hunling->getYear() > hunling->getYear_backUp()) {
            for (auto* ring : getHunHuanListByHunLingUid(hunling->getUId())) ring->setYear(hunling->getYear());
            for (auto* skill : getHunjiListByHunlingUid(hunling->getUId())) skill->setYear(hunling->getYear());
        }
    }
    if (budget != start) {
        // Adds no points. It is called for its other effects: rings newly owed at the higher year
        // level, the level limit, and fresh attributes. Mode 1 keeps the state noted at the top.
        addHunli(0, 1);
        pushHunLingLevelUpEvent();
    }
}

void HunshiDataManager::pushHunLingLevelUpEvent() {
    postGameEvent<HunLingLevelUpEvent>();
}

// ---- save row ----
void HunshiDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "attributeMap_cur", _attributeMap_cur, document);
    setJsonMember(row, "attributeMap_base", _attributeMap_base, document);
    setJsonMember(row, "attributeMap_var", _attributeMap_var, document);
    setJsonMember(row, "attributeMap_up", _attributeMap_up, document);
    setJsonMember(row, "attributeMap_forever", _attributeMap_forever, document);
    setJsonMember(row, "roleType", getRoleType(), document);
    setJsonMember(row, "level", getLevel(), document);
    setJsonMember(row, "name", getName(), document);
    setJsonMember(row, "fileName", getFileName(), document);
    setJsonMember(row, "skinName", getSkinName(), document);
    setJsonMember(row, "weaponName", getWeaponName(), document);
    setJsonMember(row, "fightPosition", int(_fightPosition), document);
    setJsonMember(row, "hunshiType", getHunshiType(), document);
    setJsonMember(row, "keyId", getKeyId(), document);
    setJsonMember(row, "mainRole", getMainRole(), document);
    setJsonMember(row, "hunli", getHunli(), document);
    setJsonMember(row, "leaveState", getLeaveState(), document);
    setJsonMember(row, "wuhunUId", getWuhunUId(), document);
    setJsonMember(row, "hunlingUId", getHunlingId(), document);
    setJsonMember(row, "hunhuanUId", getHunhuanId(), document);
    setJsonMember(row, "hunjiUId", getHunjiUId(), document);
    setJsonMember(row, "level_max", getLevel_max(), document);
    setJsonMember(row, "useLingwuItem_count", getUseLingwuItem_count(), document);
    setJsonMember(row, "openState", getOpenState(), document);
    // Which martial soul is in use is not written; decode picks the first one with a uid other
    // than 0.
    encodeItems(row, "Wuhun", _wuhunList, document);
    encodeItems(row, "Hunling", _hunlingList, document);
    encodeItems(row, "Hunhuan", _hunhuanList, document);
    encodeItems(row, "Hunji", _hunjiList, document);
}

bool HunshiDataManager::encodeText(SaveRowText& row) {
    row.member("attributeMap_cur", _attributeMap_cur);
    row.member("attributeMap_base", _attributeMap_base);
    row.member("attributeMap_var", _attributeMap_var);
    row.member("attributeMap_up", _attributeMap_up);
    row.member("attributeMap_forever", _attributeMap_forever);
    row.member("roleType", getRoleType());
    row.member("level", getLevel());
    row.member("name", getName());
    row.member("fileName", getFileName());
    row.member("skinName", getSkinName());
    row.member("weaponName", getWeaponName());
    row.member("fightPosition", int(_fightPosition));
    row.member("hunshiType", getHunshiType());
    row.member("keyId", getKeyId());
    row.member("mainRole", getMainRole());
    row.member("hunli", getHunli());
    row.member("leaveState", getLeaveState());
    row.member("wuhunUId", getWuhunUId());
    row.member("hunlingUId", getHunlingId());
    row.member("hunhuanUId", getHunhuanId());
    row.member("hunjiUId", getHunjiUId());
    row.member("level_max", getLevel_max());
    row.member("useLingwuItem_count", getUseLingwuItem_count());
    row.member("openState", getOpenState());
    // Stops at the first list that cannot be written as text.
    return encodeItemsText(row, "Wuhun", _wuhunList) && encodeItemsText(row, "Hunling", _hunlingList) &&
           encodeItemsText(row, "Hunhuan", _hunhuanList) && encodeItemsText(row, "Hunji", _hunjiList);
}

// Reads the plain members first, then the soul items, and only then the values that depend on
// both.
void HunshiDataManager::decode(const rapidjson::Value& row) {
    _attributeMap_cur = getJsonMember_AntValueMap(row, "attributeMap_cur");
    _attributeMap_base = getJsonMember_AntFloatValueMap(row, "attributeMap_base");
    _attributeMap_var = getJsonMember_AntFloatValueMap(row, "attributeMap_var");
    _attributeMap_up = getJsonMember_AntFloatValueMap(row, "attributeMap_up");
    // Checked right after loading, before setAttributes and setStar use these maps.
    dropOutOfRange(_attributeMap_base, "attributeMap_base");
    dropOutOfRange(_attributeMap_var, "attributeMap_var");
    dropOutOfRange(_attributeMap_up, "attributeMap_up");
    _attributeMap_forever = getJsonMember_AntValueMap(row, "attributeMap_forever");

    _roleType = savefields::requiredInt(row, "roleType", ROLE_TYPE_HUNSHI, kSaveWho);
    // Held back until the items are loaded, because setLevelAndCalculateExp sets the level
    // together with the need for the next one.
    int savedLevel = savefields::requiredInt(row, "level", 1, kSaveWho);
    _name = savefields::requiredString(row, "name", _name, kSaveWho);
    _fileName = savefields::requiredString(row, "fileName", _fileName, kSaveWho);
    _skinName = savefields::requiredString(row, "skinName", _skinName, kSaveWho);
    _weaponName = savefields::requiredString(row, "weaponName", _weaponName, kSaveWho);
    _fightPosition = savefields::requiredInt(row, "fightPosition", 0, kSaveWho);
    _hunshiType = savefields::requiredInt(row, "hunshiType", 0, kSaveWho);
    _keyId = savefields::requiredInt(row, "keyId", 0, kSaveWho);
    _mainRole = savefields::requiredInt(row, "mainRole", 0, kSaveWho);
    _hunli = savefields::requiredInt(row, "hunli", 0, kSaveWho);
    _leaveState = savefields::requiredInt(row, "leaveState", 0, kSaveWho);
    _wuhunUId = savefields::requiredInt(row, "wuhunUId", 0, kSaveWho);
    _hunlingId = savefields::requiredInt(row, "hunlingUId", 0, kSaveWho);
    _hunhuanId = savefields::requiredInt(row, "hunhuanUId", 0, kSaveWho);
    _hunjiUId = savefields::requiredInt(row, "hunjiUId", 0, kSaveWho);
    _level_max = savefields::requiredInt(row, "level_max", 0, kSaveWho);
    _useLingwuItem_count = getJsonMember_Int(row, "useLingwuItem_count", 0);
    _openState = getJsonMember_Int(row, "openState", 0);

    // Emptied first, so decoding into a member already in use replaces its items instead of adding
    // to them.
    _wuhunList.clear();
    _hunlingList.clear();
    _hunhuanList.clear();
    _hunjiList.clear();
    _currentWuhunUId = 0;
    forEachItem(row, "Wuhun", [this](int uid, const rapidjson::Value& item) {
        WuhunDataManager* w = WuhunDataManager::create(0);
        w->setUId(uid);
        w->decode(item);
        // Pushed directly and not through addWuhun, which would hand out a new uid and cut the
        // links that other items hold to the saved one.
        _wuhunList.pushBack(w);
        if (getCurrentWuhunUId() == 0) _currentWuhunUId = uid;
    });
    forEachItem(row, "Hunling", [this](int uid, const rapidjson::Value& item) {
        HunlingDataManager* h = HunlingDataManager::create(0);
        // Set from the item's name, as decode of a soul spirit reads no uid of its own.
        h->setUId(uid);
        h->decode(item);
        _hunlingList.pushBack(h);
    });
    forEachItem(row, "Hunhuan", [this](int uid, const rapidjson::Value& item) {
        HunhuanDataManager* h = HunhuanDataManager::create(0);
        h->setUId(uid);
        h->decode(item);
        _hunhuanList.pushBack(h);
    });
    forEachItem(row, "Hunji", [this](int uid, const rapidjson::Value& item) {
        HunjiDataManager* h = HunjiDataManager::create(0);
        h->setUId(uid);
        h->decode(item);
        _hunjiList.pushBack(h);
    });

    // Where the row exists, its ceiling replaces the saved one, so a change in the table reaches
    // old saves.
    HunshiData* hunshi =
        getKeyId() > 0 ? recordRowLogged<HunshiData>("Hunshi", getKeyId(), "HunshiDataManager") : nullptr;
    // A member whose row the tables lack keeps the ceiling it was saved with.
    if (hunshi) _level_max = hunshi->getLevelMax();
    else if (getKeyId() <= 0 || getLevel_max() <= 0) _level_max = kLevelCapWithoutRow;
    setLevelAndCalculateExp(savedLevel);
    // Needs the level and the soul items in place, since it computes from both; that is why it
    // waits until the lists are filled.
    setAttributes();
    setStar();
    // The current spirit follows the soul items' rows; without one of them it
    // stays as saved.
    bool soulRows = true;
    for (auto* w : _wuhunList) soulRows = soulRows && !w->lacksRow();
    for (auto* h : _hunlingList) soulRows = soulRows && !h->lacksRow();
    if (soulRows) setCurJingshen();
}

// ---- built from a table row ----
HunshiDataManager* HunshiDataManager::createWithHunshiId(int hunshiId) {
    auto* row = recordRowLogged<HunshiData>("Hunshi", hunshiId, "HunshiDataManager");
    HunshiDataManager* m = create();
    if (!m) return nullptr;
    m->setRoleType(ROLE_TYPE_HUNSHI);
    m->setKeyId(hunshiId);
    if (!row) {
        // Still a usable member: level 1, no soul items.
        m->setLevel_max(kLevelCapWithoutRow);
        m->setLevelWithHunli(0);
        m->realLevel();
        m->setAttributes();
        m->setStar();
        m->setCurAttsMax();
        m->setCurJingshen();
        return m;
    }
    m->setMainRole(row->getMainRole());
    m->setLevel_max(row->getLevelMax());
    // Needs the ceiling set just before, because the level is counted up only as far as that.
    m->setLevelWithHunli(row->getHunli());
    m->setHunshiType(row->getHunshiType());

    HunjiDataManager* basic = HunjiDataManager::create(kBasicSkillId);
    basic->setYear(kBasicSkillYear);
    basic->setOnState(1);
    m->addHunji(basic, 0, 0, 0);

    for (int code = ATTR_HP; code <= ATTR_SPIRIT; ++code) {
        m->setAttribute(code, float(intAt(row->getAttributeBase(), code - 1)),
                        float(intAt(row->getAttributeVar(), code - 1)), float(intAt(row->getAttributeUp(), code - 1)));
    }
    for (int id : row->getWuhunIds())
        if (id != 0) m->addWuhun(WuhunDataManager::create(id));

    // Entry i of the ring, skill and soul spirit lists belongs to the martial soul at index i, so
    // the souls must be added first. Ids of 0 were skipped above and do not take up an index.
    auto soulAt = [m](rapidjson::SizeType i) { return m->getWuhunWithIndex(int(i)); };
    const rapidjson::Value& rings = row->getHunhuanDatas();
    for (rapidjson::SizeType i = 0; rings.IsArray() && i < rings.Size(); ++i) {
        WuhunDataManager* w = soulAt(i);
        if (!w || !rings[i].IsArray()) continue;
        // An entry holds key, year and position, in that order. Shorter ones are skipped, and a
        // value that is no int counts as 0.
        for (auto& e : rings[i].GetArray()) {
            if (!e.IsArray() || e.Size() < 3) continue;
            HunhuanDataManager* ring = HunhuanDataManager::create(e[0].IsInt() ? e[0].GetInt() : 0);
            // Can replace the row chosen by the key, since a ring's level decides its row.
            ring->setYear(e[1].IsInt() ? e[1].GetInt() : 0);
            ring->setPositionId(e[2].IsInt() ? e[2].GetInt() : 0);
            // Tied to no soul spirit, so the ring takes a place on the martial soul without
            // reducing what a soul spirit owes.
            m->addHunhuan(ring, w->getUId(), 0);
        }
    }
    const rapidjson::Value& skills = row->getHunjiDatas();
    for (rapidjson::SizeType i = 0; skills.IsArray() && i < skills.Size(); ++i) {
        WuhunDataManager* w = soulAt(i);
        if (!w || !skills[i].IsArray()) continue;
        for (auto& e : skills[i].GetArray()) {
            if (!e.IsArray() || e.Size() < 3) continue;
            HunjiDataManager* skill = HunjiDataManager::create(e[0].IsInt() ? e[0].GetInt() : 0);
            skill->setYear(e[1].IsInt() ? e[1].GetInt() : 0);
            // The third number of a skill entry is stored as the uid of its ring.
            m->addHunji(skill, w->getUId(), 0, e[2].IsInt() ? e[2].GetInt() : 0);
        }
    }
    // Comes after the table's rings, because fusion counts those already on the soul: at level 30,
    // a soul with two gets at most one more.
    const rapidjson::Value& spirits = row->getHunlingDatas();
    for (rapidjson::SizeType i = 0; spirits.IsArray() && i < spirits.Size(); ++i) {
        WuhunDataManager* w = soulAt(i);
        if (!w || !spirits[i].IsArray()) continue;
        for (auto& e : spirits[i].GetArray()) {
            if (!e.IsArray() || e.Size() < 2) continue;
            HunlingDataManager* h = HunlingDataManager::create(e[0].IsInt() ? e[0].GetInt() : 0);
            h->setYear(e[1].IsInt() ? e[1].GetInt() : 0);
            m->rongheHunling(w, h);
        }
    }
    // Has to wait until the rings are in place. Called earlier, with no rings yet, it would cut
    // the level to 10 and leave the fusions above with less room.
    m->realLevel();
    m->setName(row->getName());
    m->setFileName(row->getFileName());
    m->setSkinName(row->getSkinName());
    // From here the order is that of levelUp: attributes first, then the current values, and the
    // current spirit last.
    m->setAttributes();
    m->setStar();
    m->setCurAttsMax();
    m->setCurJingshen();
    return m;
}
