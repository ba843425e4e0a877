/*
 * Keeps one fighter's growth numbers, its full, current and backed-up values, and its skill list.
 * setAttribute stores base, var and up for a code, setAttributes turns those and the level into
 * full values, and setCurAttsMax or addCurAtts carries them into the current values that items
 * change. A level rise therefore runs setAttributes_BackUp, setLevel, setAttributes, addCurAtts,
 * since the last needs both the old and the new full values. Skills enter through addHunji, which
 * numbers them and may switch them on; the filtered getters build a new list from the stored one
 * on each call.
 */
#include "Data/Role/RoleDataManager.h"

#include <cstdio>

#include "Base/Event/RoleEvents.h"
#include "Data/Role/Formula.h"
#include "Data/Role/HunjiDataManager.h"

namespace {
const int kActiveSkill = 1;
const int kPassiveSkill = 2;
// A martial soul equips new skills while at most this many are on.
const int kEquipLimitBefore = 5;
}  // namespace

RoleDataManager::~RoleDataManager() = default;

int RoleDataManager::getRoleType() const { return _roleType; }
void RoleDataManager::setRoleType(int type) { _roleType = type; }
int RoleDataManager::getUId() const { return _uId; }
void RoleDataManager::setUId(int uid) { _uId = uid; }
int RoleDataManager::getKeyId() const { return _keyId; }
void RoleDataManager::setKeyId(int keyId) { _keyId = keyId; }
int RoleDataManager::getLevel() const { return _level; }
void RoleDataManager::setLevel(int level) { _level = level; }
const std::string& RoleDataManager::getName() const { return _name; }
void RoleDataManager::setName(const std::string& name) { _name = name; }
const std::string& RoleDataManager::getFileName() const { return _fileName; }
void RoleDataManager::setFileName(const std::string& name) { _fileName = name; }
const std::string& RoleDataManager::getSkinName() const { return _skinName; }
void RoleDataManager::setSkinName(const std::string& name) { _skinName = name; }
const std::string& RoleDataManager::getWeaponName() const { return _weaponName; }
void RoleDataManager::setWeaponName(const std::string& name) { _weaponName = name; }
int RoleDataManager::getHunjiUId() const { return _hunjiUId; }
void RoleDataManager::setHunjiUId(int uid) { _hunjiUId = uid; }
engine::Vector<HunjiDataManager*> RoleDataManager::getHunjiList() const { return _hunjiList; }
void RoleDataManager::setHunjiList(const engine::Vector<HunjiDataManager*>& list) { _hunjiList = list; }
int RoleDataManager::getLevel_backUp() const { return _level_backUp; }
void RoleDataManager::setLevel_backUp(int level) { _level_backUp = level; }
int RoleDataManager::getFightPos_locked() const { return _fightPos_locked; }
void RoleDataManager::setFightPos_locked(int position) { _fightPos_locked = position; }

std::string RoleDataManager::getFullSkinName() { return "pi_" + getSkinName(); }

std::string RoleDataManager::getFullWeaponName() { return "wuqi/" + getWeaponName(); }

std::string RoleDataManager::getHeadFileName() { return "head_" + getFileName() + "_" + getSkinName() + ".png"; }

std::string RoleDataManager::getWeaponSlotName() { return "wuqi"; }

std::string RoleDataManager::getSoundFileName(int) { return ""; }

std::string RoleDataManager::getZhandouHeadFileName() { return "zhandou_" + getFileName() + ".png"; }

int RoleDataManager::getPositionPri() { return 0; }

int RoleDataManager::getDeadEffectType() { return 1; }

// A code without an entry reads as 0. Using find rather than operator[] keeps the lookup const and
// adds no empty entries to maps that others walk.
int RoleDataManager::valueIn(const std::map<int, ACInt>& map, int code) {
    auto it = map.find(code);
    return it == map.end() ? 0 : it->second.get();
}

float RoleDataManager::valueIn(const std::map<int, ACFloat>& map, int code) {
    auto it = map.find(code);
    return it == map.end() ? 0.0f : it->second.get();
}

void RoleDataManager::setAttribute(int code, float base, float var, float up) {
    // Insertion keeps an entry already there: only the first call for a code counts.
    _attributeMap_base.emplace(code, base);
    _attributeMap_var.emplace(code, var);
    _attributeMap_up.emplace(code, up);
}

int RoleDataManager::getAttribute(int code) const { return valueIn(_attributeMap, code); }
int RoleDataManager::getAttribute_cur(int code) const { return valueIn(_attributeMap_cur, code); }
int RoleDataManager::getAttribute_BackUp(int code) const { return valueIn(_attributeMap_backUp, code); }

// Drops the fraction, so 59.9 is stored as 59, and does not compare with the full value;
// addAttribute is the one that caps.
void RoleDataManager::setAttribute_cur(int code, float value) { _attributeMap_cur[code] = int(value); }

// Rebuilds the full values from the growth maps at the present level. Current and backed-up values
// stay as they are, so a caller has to follow up with setCurAttsMax or addCurAtts.
void RoleDataManager::setAttributes() {
    _attributeMap.clear();
    int level = getLevel();
    for (int code = ATTR_HP; code <= ATTR_SPIRIT; ++code) {
        int a = int(valueIn(_attributeMap_base, code));
        float v = valueIn(_attributeMap_var, code);
        float u = valueIn(_attributeMap_up, code);
        int value;
        if (code == ATTR_HP) value = Formula_Attribute_HP(a, a, v, u, level);
        else if (code == ATTR_ENERGY) value = Formula_Attribute_MP(a, a, v, u, level);
        else value = Formula_Attribute(a, a, v, u, level);
        _attributeMap.emplace(code, value);
    }
}

// Remembers the full values, not the current ones, together with the level. It must run before
// setAttributes replaces them.
void RoleDataManager::setAttributes_BackUp() {
    _attributeMap_backUp.clear();
    for (int code = ATTR_HP; code <= ATTR_SPIRIT; ++code) _attributeMap_backUp.emplace(code, getAttribute(code));
    _level_backUp = getLevel();
}

void RoleDataManager::setCurAttsMax() {
    _attributeMap_cur.clear();
    for (int code = ATTR_HP; code <= ATTR_SPIRIT; ++code) _attributeMap_cur.emplace(code, getAttribute(code));
}

// Adds the growth of the full value to the current one, so damage taken is kept: with full HP
// going from 100 to 120, a current 40 becomes 60. Only HP and energy are raised here.
void RoleDataManager::addCurAtts() {
    for (int code = ATTR_HP; code <= ATTR_ENERGY; ++code) {
        int rise = getAttribute(code) - getAttribute_BackUp(code);
        _attributeMap_cur[code] = getAttribute_cur(code) + rise;
    }
    // Does nothing in this class; an override can refresh its own current value once HP and energy
    // are up to date.
    setCurJingshen();
}

void RoleDataManager::setJingshen() {}
void RoleDataManager::setCurJingshen() {}
void RoleDataManager::setStar() {}
void RoleDataManager::setStar(int) {}
int RoleDataManager::getStar() const { return 1; }

void RoleDataManager::setFightPosition(int position) { _fightPosition = position; }

// A locked position above 0 wins over the formation slot; 0 or less means no lock.
int RoleDataManager::getFightPosition() const {
    return getFightPos_locked() > 0 ? getFightPos_locked() : int(_fightPosition);
}

// Changes a current value and caps it at the full one: 80 plus 30 with a full value of 100 gives
// 100. A negative amount lowers it.
void RoleDataManager::addAttribute(int code, int amount) {
    int cur = getAttribute_cur(code);
    // From here the backup for this code holds the current value before the change, no longer the
    // full value that setAttributes_BackUp stored.
    _attributeMap_backUp[code] = cur;
    // Summed in 64 bits so that a huge amount cannot overflow before the cap is applied.
    long long next = (long long)cur + amount;
    int full = getAttribute(code);
    _attributeMap_cur[code] = next < full ? int(next) : full;
}

// The percentage is of the full value, not the current one, and is cut toward zero: 15 percent of
// 250 adds 37.
void RoleDataManager::addAttributePercent(int code, int percent) {
    addAttribute(code, int((long long)getAttribute(code) * percent / 100));
}

// Takes a flat list of code, amount, code, amount. The full backup comes first because each single
// add then overwrites the entry of its own code.
void RoleDataManager::addAttribute(const std::vector<int>& pairs) {
    setAttributes_BackUp();
    // Testing i + 1 against the size skips a last code without an amount and handles an empty
    // list, where size() - 1 would wrap.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) addAttribute(pairs[i], pairs[i + 1]);
}

void RoleDataManager::addAttributePercent(const std::vector<int>& pairs) {
    setAttributes_BackUp();
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) addAttributePercent(pairs[i], pairs[i + 1]);
}

bool RoleDataManager::canAddAttribute(int code, int) const { return getAttribute_cur(code) < getAttribute(code); }

// One code with room is enough, so an item for HP and energy is usable when just one of them is
// below full.
bool RoleDataManager::canAddAttribute(const std::vector<int>& pairs) const {
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (canAddAttribute(pairs[i], pairs[i + 1])) return true;
    return false;
}

bool RoleDataManager::canResurrection(const std::vector<int>&) const { return getAttribute_cur(ATTR_HP) == 0; }

// The list holds codes and percentages of the full values, so HP with 50 brings a role of 200 full
// HP from 0 to 100.
void RoleDataManager::resurrection(const std::vector<int>& list) { addAttributePercent(list); }

void RoleDataManager::resurrection() {
    setAttribute_cur(ATTR_HP, float(getAttribute(ATTR_HP)));
    setAttribute_cur(ATTR_ENERGY, float(getAttribute(ATTR_ENERGY)));
}

bool RoleDataManager::isLive() const { return getAttribute_cur(ATTR_HP) > 0; }

// Leaves a living role untouched and gives any other 1 HP.
void RoleDataManager::makeSureLive() {
    if (!isLive()) setAttribute_cur(ATTR_HP, 1.0f);
}

void RoleDataManager::removeDebuff(const std::vector<int>&) { sendRemoveRoleDebuffEvent(); }

// The event carries the position from getFightPosition, so a locked position is reported in place
// of the slot.
void RoleDataManager::sendRemoveRoleDebuffEvent() {
    postGameEvent<RemoveRoleDebuffEvent>([this](RemoveRoleDebuffEvent* e) {
        e->setRoleUId(getUId());
        e->setFightPos(getFightPosition());
    });
}

bool RoleDataManager::canAddHunli() { return true; }
bool RoleDataManager::canLevelUp(const std::vector<int>&) { return true; }
bool RoleDataManager::canUseLingwuItem() { return false; }
bool RoleDataManager::canRemoveDebuff(const std::vector<int>&) { return true; }

void RoleDataManager::addHunji(HunjiDataManager* hunji, int wuhunUId, int hunlingUId, int hunhuanUId) {
    if (!hunji) return;
    // Uids count up from the stored counter and are the key getHunji searches by. setHunjiList
    // does not move the counter, so whoever loads a list must restore it with setHunjiUId.
    _hunjiUId = getHunjiUId() + 1;
    hunji->setUId(_hunjiUId);
    hunji->setWuhunUId(wuhunUId);
    hunji->setHunlingUId(hunlingUId);
    hunji->setHunhuanUId(hunhuanUId);
    // Listed before the count below, which still leaves it out because its on state is 0.
    _hunjiList.pushBack(hunji);
    // The count ignores the skill's type, so a passive skill is equipped under the same limit.
    if (hunji->getOnState() == 0 && getHunjiList_Active_On_Count(wuhunUId) <= kEquipLimitBefore) {
        // With five counted as on, the new skill becomes the sixth; with six it stays off.
        hunji->setOnState(1);
    }
}

HunjiDataManager* RoleDataManager::getHunji(int uid) const {
    for (auto* h : _hunjiList)
        if (h->getUId() == uid) return h;
    return nullptr;
}

bool RoleDataManager::hasHuiJiByKid(int kid) const {
    for (auto* h : _hunjiList)
        if (h->getHunjiData() && h->getKeyId() == kid) return true;
    return false;
}

// Skills with soul uid 0 belong to every soul. Passing 0 here returns just those, unlike
// getHunjiList_Active_On, where 0 takes in all souls.
engine::Vector<HunjiDataManager*> RoleDataManager::getHunjiList_Active(int wuhunUId) const {
    engine::Vector<HunjiDataManager*> out;
    for (auto* h : _hunjiList)
        if (h->getSkillType() == kActiveSkill && (h->getWuhunUId() == 0 || h->getWuhunUId() == wuhunUId))
            out.pushBack(h);
    return out;
}

int RoleDataManager::getHunjiList_Active_Count(int wuhunUId) const { return int(getHunjiList_Active(wuhunUId).size()); }

engine::Vector<HunjiDataManager*> RoleDataManager::getHunjiList_Passive() const {
    engine::Vector<HunjiDataManager*> out;
    for (auto* h : _hunjiList)
        if (h->getSkillType() == kPassiveSkill) out.pushBack(h);
    return out;
}

int RoleDataManager::getHunjiList_Passive_Count() const { return int(getHunjiList_Passive().size()); }

engine::Vector<HunjiDataManager*> RoleDataManager::getHunjiList_Active_On(int wuhunUId) const {
    engine::Vector<HunjiDataManager*> out;
    for (auto* h : _hunjiList) {
        if (h->getSkillType() != kActiveSkill || h->getOnState() == 0) continue;
        if (wuhunUId == 0 || h->getWuhunUId() == 0 || h->getWuhunUId() == wuhunUId) out.pushBack(h);
    }
    return out;
}

int RoleDataManager::getHunjiList_Active_On_Count(int wuhunUId) const {
    return int(getHunjiList_Active_On(wuhunUId).size());
}

// Walks a separate list, so a change of on state inside reset cannot disturb the loop. Passive
// skills and those switched off are not reset.
void RoleDataManager::resetHunji() {
    for (auto* h : getHunjiList_Active_On(0)) h->reset();
}

void RoleDataManager::hunjiCoolDownUpdate() {
    for (auto* h : getHunjiList_Active_On(0)) h->coolDownUpdate();
}
