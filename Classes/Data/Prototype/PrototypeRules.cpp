/*
 * Turns values from table rows into what the game uses: ids into table names, weight and interval
 * lists into random results, flat int lists into structs. The interval, year and level lookups
 * read PrototypeDataManager; the other functions work from their arguments and the helpers they
 * call. Weighted draws go through getIndexWithProbabilityList, and a negative index from it is
 * treated as nothing drawn. Input that does not fit is answered with a neutral value such as 0,
 * -1, an empty string or a default struct, so callers have to check for that value.
 */
#include "Data/Prototype/PrototypeRules.h"

#include "Base/Util/HelperFunc.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Random.h"

namespace prototype {

// Integer division keeps the leading part: 600012 gives 6, and an id below 100000 gives 0.
int rewardKind(int id) { return id / 100000; }

// Kinds 4 and 8 have no table here, so a 400000-range id from hunhuanKeyIdForYear gives "".
const char* rewardTableName(int id) {
    switch (rewardKind(id)) {
        case 1: return "Item";
        case 2: return "Wuhun";
        case 3: return "Hunling";
        case 5: return "Hunji";
        case 6: return "Hunshi";
        case 7: return "Hunshou";
        case 9: return "Money";
        default: return "";
    }
}

int hunhuanKeyIdForYear(long long year) { return 400000 + yearToLevel(year); }

// ---- Attribute rolls -------------------------------------------------------

namespace {
// rapidjson's operator[] requires an index inside the array, so the bounds are tested first. A
// negative index from a failed weighted pick also ends here as null.
const rapidjson::Value* element(const rapidjson::Value& list, int index) {
    if (!list.IsArray() || index < 0 || rapidjson::SizeType(index) >= list.Size()) return nullptr;
    return &list[rapidjson::SizeType(index)];
}

// Both lists are nested by code: weights[code] is the weight list, and the index picked from it
// selects one interval inside intervals[code]. A missing entry or a failed pick yields 0.
float rollPart(const rapidjson::Value& intervals, const rapidjson::Value& weights, int code, std::string_view table) {
    const rapidjson::Value* w = element(weights, code);
    const rapidjson::Value* iv = element(intervals, code);
    if (!w || !iv) return 0.f;
    const rapidjson::Value* picked = element(*iv, getIndexWithProbabilityList(*w, table));
    return picked ? getFloatValueWithIntervalList(*picked) : 0.f;
}
}  // namespace

AttributeRolls rollAttributes(const rapidjson::Value& baseIntervals, const rapidjson::Value& baseWeights,
                              const rapidjson::Value& varIntervals, const rapidjson::Value& varWeights,
                              const rapidjson::Value& upIntervals, const rapidjson::Value& upWeights,
                              std::string_view table) {
    AttributeRolls rolls;
    // The loop index is zero-based, so rolls[0] belongs to code 1. The order of the three parts
    // fixes which random numbers each one uses; swapping them changes the results of a given
    // random sequence.
    for (int c = 0; c < 6; ++c) {
        rolls[c].base = rollPart(baseIntervals, baseWeights, c, table);
        rolls[c].var = rollPart(varIntervals, varWeights, c, table);
        rolls[c].up = rollPart(upIntervals, upWeights, c, table);
    }
    return rolls;
}

AttributeRolls rollAttributes(const HunshiTypeData& t, bool rare) {
    if (rare)
        return rollAttributes(t.getRareAttBaseInterval(), t.getRareAttBaseIntPro(), t.getRareAttVarInterval(),
                              t.getRareAttVarIntPro(), t.getRareAttUpVarInterval(), t.getRareAttUpVarIntPro(),
                              "HunshiType");
    return rollAttributes(t.getAttBaseInterval(), t.getAttBaseIntPro(), t.getAttVarInterval(), t.getAttVarIntPro(),
                          t.getAttUpVarInterval(), t.getAttUpVarIntPro(), "HunshiType");
}

AttributeRolls rollAttributes(const HunshouData& m) {
    return rollAttributes(m.getAttBaseInterval(), m.getAttBaseIntPro(), m.getAttVarInterval(), m.getAttVarIntPro(),
                          m.getAttUpVarInterval(), m.getAttUpVarIntPro(), "Hunshou");
}

// ---- Lookups -----------------------------------------------------------------

bool intervalHolds(const std::vector<int>& minMax, double value) {
    // The upper bound is excluded so that adjoining intervals never both hold a value: 20 is
    // outside {10, 20} but inside {20, 30}.
    return minMax.size() == 2 && value >= minMax[0] && value < minMax[1];
}

namespace {
// Returns the row's key id, not its place in the table. The interval getter comes as a member
// pointer, which lets tables with differently named columns share this search. The fallback 1
// looks the same as a hit on row 1.
template <class Record, class Getter>
int firstRowHolding(const char* table, double value, Getter interval) {
    auto* store = PrototypeDataManager::getInstance();
    for (int key : store->getKeyIdsInTable(table)) {
        auto* row = store->getDataEntity<Record>(table, key);
        if (row && intervalHolds((row->*interval)(), value)) return key;
    }
    return 1;
}
}  // namespace

int starForAttributeTotal(double total) {
    return firstRowHolding<HunshiStarData>("HunshiStar", total, &HunshiStarData::getAttInterval);
}

int jingjieForSpirit(double spirit) {
    return firstRowHolding<JingshenJingjieData>("JingshenJingjie", spirit, &JingshenJingjieData::getJingshenPro);
}

int monsterLevelForYear(long long year) {
    auto* store = PrototypeDataManager::getInstance();
    int level = 1;
    // Relies on years rising with the key and on keys without gaps, since the first missing or
    // later row ends the walk. With years 10, 100 and 1000 in rows 1 to 3, year 150 passes rows 1
    // and 2, stops at row 3 and gives 2.
    for (int key = 1; key < 1000; ++key) {
        auto* row = store->getDataEntity<HunshouLevelData>("HunshouLevel", key);
        if (!row || row->getYear() > year) break;
        level = key;
    }
    return level;
}

int yearForMonsterLevel(int level) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunshouLevelData>("HunshouLevel", level);
    return row ? row->getYear() : 0;
}

// ---- Skills --------------------------------------------------------------------

SkillGoal skillGoal(int goal) {
    using A = SkillAim;
    using R = SkillReach;
    using P = SkillPlacement;
    // Codes 6 and 7 differ only in whether the aim is limited to the front row, and so do 8 and 9.
    // Codes 4 and 5 give the same goal.
    switch (goal) {
        case 1: return {A::Self, R::Caster, P::OnTarget};
        case 2: return {A::OwnLiving, R::OwnTarget, P::OnTarget};
        case 3: return {A::OwnLiving, R::OwnSide, P::OwnSideCentre};
        case 4:
        case 5: return {A::OwnLiving, R::None, P::OwnSideCentre};
        case 6: return {A::FrontRowEnemy, R::EnemyTarget, P::OnTarget};
        case 7: return {A::AnyEnemy, R::EnemyTarget, P::OnTarget};
        case 8: return {A::FrontRowEnemy, R::EnemyRow, P::EnemySideCentre};
        case 9: return {A::AnyEnemy, R::EnemyRow, P::EnemySideCentre};
        case 10: return {A::AnyEnemy, R::EnemyColumn, P::EnemySideCentre};
        case 11: return {A::AnyEnemy, R::EnemySide, P::EnemySideCentre};
        case 12: return {A::PassiveOnly, R::BattleStart, P::None};
        default: return {};
    }
}

// Positions run row by row, three to a row: 5 gives (5 - 1) / 3 = 1. Rows count from 0 while
// columns count from 1, so -1 rather than 0 marks a bad position.
int positionRow(int position) { return position >= 1 && position <= 9 ? (position - 1) / 3 : -1; }

int positionColumn(int position) {
    if (position < 1 || position > 9) return -1;
    // The last column has remainder 0 and is mapped to 3: position 6 gives 3, position 7 gives 1.
    int c = position % 3;
    return c == 0 ? 3 : c;
}

// Position 5 is in row 1 and gives {4, 5, 6}. A bad position gives zeros, which are not valid
// positions.
std::array<int, 3> rowPositions(int position) {
    int r = positionRow(position);
    if (r < 0) return {0, 0, 0};
    return {r * 3 + 1, r * 3 + 2, r * 3 + 3};
}

// Position 5 is in column 2 and gives {2, 5, 8}; going down one row adds 3.
std::array<int, 3> columnPositions(int position) {
    int c = positionColumn(position);
    if (c < 0) return {0, 0, 0};
    return {c, c + 3, c + 6};
}

// The first element selects the form and the rest are its parameters. Active {1, 30, 7, 8} gives
// chance 30 and buffs 7 and 8, whereas passive {1, 30, 7} has no chance and reads 30 and 7 as
// buffs. Early returns hand back the untouched effect, whose form is Nothing.
SkillEffect parseSkillEffect(const std::vector<int>& list, SkillList which) {
    SkillEffect e;
    if (list.empty()) return e;
    // The start is capped at the list's size, because an iterator past the end would be undefined;
    // a list with no buff ids gives an empty vector.
    auto buffsFrom = [&](size_t first) { return std::vector<int>(list.begin() + long(std::min(first, list.size())), list.end()); };
    const int form = list[0];
    if (which == SkillList::Passive) {
        if (form == 1) e.form = SkillEffectForm::AddPassiveBuffs;
        else if (form == 5) e.form = SkillEffectForm::AddPassiveBuffsToWuhun205;
        else return e;
        e.buffIds = buffsFrom(1);
        return e;
    }
    switch (form) {
        case 1:
            if (list.size() < 2) return e;
            e.form = SkillEffectForm::AddBuffsByChance;
            e.chance = list[1];
            e.buffIds = buffsFrom(2);
            break;
        case 2:
            // Only the enemy list knows this form; in the own list a leading 2 does nothing.
            if (which != SkillList::ActiveEnemy || list.size() < 2) return e;
            e.form = SkillEffectForm::AddBuffsBySpirit;
            e.spiritLimit = list[1];
            e.buffIds = buffsFrom(2);
            break;
        case 3:
            e.form = SkillEffectForm::RemoveBuffs;
            e.buffIds = buffsFrom(1);
            break;
        case 4:
            // Only the own list can heal. The energy share is optional and reads 0 when the list
            // stops after the HP share.
            if (which != SkillList::ActiveOwn || list.size() < 2) return e;
            e.form = SkillEffectForm::Heal;
            e.hpPercent = list[1];
            e.energyPercent = list.size() > 2 ? list[2] : 0;
            break;
        default: break;
    }
    return e;
}

// ---- Shops, store, auction ---------------------------------------------------------

const char* shopTableNameForGoodsId(int goodsKeyId) {
    if (goodsKeyId < 100) return "";
    // Goods id 305 gives 3 and so "HunjiShop"; ids from 700 on have no shop.
    switch (goodsKeyId / 100) {
        case 1: return "Shop";
        case 2: return "BattleShop";
        case 3: return "HunjiShop";
        case 4: return "HunlingShop";
        case 5: return "HunshiShop";
        case 6: return "CaiLiaoShop";
        default: return "";
    }
}

int luckyDrawIdForStoreGoods(int storeKeyId) {
    // The last two digits carry the number: 19602 gives 2 + 100 = 102, and below 19604 gives 4 +
    // 197 = 201.
    if (storeKeyId >= 19601 && storeKeyId <= 19603) return storeKeyId % 100 + 100;
    if (storeKeyId >= 19604 && storeKeyId <= 19606) return storeKeyId % 100 + 197;
    return 0;
}

// 12345 becomes 12300 and 123456 becomes 120000. Exactly 100000 takes the first branch and stays
// as it is.
int roundAuctionPrice(int price) { return price <= 100000 ? price - price % 100 : price - price % 10000; }

int drawAuctionPrice(const std::vector<int>& minMax) {
    if (minMax.size() != 2) return 0;
    // The bounds may come in either order. Rounding follows the draw, so the price can end below
    // the lower bound: any draw from 150 to 180 gives 100.
    return roundAuctionPrice(engine::random(std::min(minMax[0], minMax[1]), std::max(minMax[0], minMax[1])));
}

// Both lists are taken by value because they shrink with each draw. Entries are removed, not ids,
// so an id listed twice can be drawn twice.
std::vector<int> drawWithoutRepetition(std::vector<int> ids, std::vector<int> weights, int count,
                                       std::string_view table) {
    std::vector<int> drawn;
    // Surplus weights are cut so that a drawn index has an id. Ids beyond the last weight can
    // never be drawn.
    if (weights.size() > ids.size()) weights.resize(ids.size());
    // Told by the entry the table gives, before a drawn entry shifts the ones after it.
    for (size_t i = 0; i < weights.size(); ++i)
        if (weights[i] < 0) {
            tellWeightBelowZero(table, i, weights[i]);
            weights[i] = 0;
        }
    // A count above the number of entries ends when the weights run out, so the result may be
    // shorter than asked.
    while (int(drawn.size()) < count && !weights.empty()) {
        int i = getIndexWithProbabilityList(weights, table);
        // Without this exit a failed pick would add nothing and the loop would never end.
        if (i < 0) break;
        drawn.push_back(ids[size_t(i)]);
        // Both lists lose the same index, which keeps each remaining id beside its own weight.
        ids.erase(ids.begin() + i);
        weights.erase(weights.begin() + i);
    }
    return drawn;
}

Drop drawDrop(const std::vector<int>& ids, const std::vector<int>& weights, const std::vector<int>& counts,
              std::string_view table) {
    if (isEmptyList(weights)) return {};
    int i = getIndexWithProbabilityList(weights, table);
    // An index past the ids and a listed id of 0 both count as no drop. A missing count, by
    // contrast, still returns the id, with count 0.
    if (i < 0 || size_t(i) >= ids.size() || ids[size_t(i)] == 0) return {};
    return {ids[size_t(i)], size_t(i) < counts.size() ? counts[size_t(i)] : 0};
}

// ---- Forging -------------------------------------------------------------------------

int forgingGrade(int score, const std::vector<int>& thresholds) {
    const int n = int(thresholds.size());
    if (n == 0 || score < thresholds[0]) return 0;
    if (score >= thresholds[size_t(n - 1)]) return 1;
    // With thresholds {10, 20, 30}, a score of 25 stops at i = 1 and gives 3 - 1 = 2, while 12
    // stops at i = 0 and gives 3. Scores from 30 up have already returned 1.
    for (int i = 0; i + 1 < n; ++i)
        if (score >= thresholds[size_t(i)] && score < thresholds[size_t(i + 1)]) return n - i;
    return 0;
}

int hammerHitPoints(int level, int comboCount, float scoreRate) {
    if (level <= 0) return 0;
    // Level 3 at rate 1.5 gives 45 points on the 10th hit and 90 on the 11th.
    float points = float(level * 10 * (comboCount >= 11 ? 2 : 1)) * scoreRate;
    return int(points);
}

// ---- Conditions ------------------------------------------------------------------------

ConditionRows::ConditionRows(const std::vector<int>& conditions, const std::vector<int>& counts)
    : _conditions(conditions), _rows(int(counts.size())) {
    // Division by zero rows is avoided, and the remainder is dropped: 7 conditions with 3 counts
    // give 2 columns, leaving the seventh element unread.
    _columns = _rows > 0 ? int(conditions.size()) / _rows : 0;
}

// Rows lie one after another: with 2 columns, row 1 column 1 is element 3.
int ConditionRows::at(int row, int column) const {
    if (row < 0 || row >= _rows || column < 0 || column >= _columns) return -1;
    return _conditions[size_t(row * _columns + column)];
}

bool ConditionRows::matches(int row, int column, int value) const {
    int want = at(row, column);
    return want == -1 || want == value;
}

bool ConditionRows::rowMatches(int row, const std::vector<int>& values) const {
    // Needed because at() gives -1 outside the rows, which matches() accepts; without this test a
    // row that does not exist would match.
    if (row < 0 || row >= _rows) return false;
    // Only columns present on both sides are compared: extra values are ignored, and columns
    // without a value do not prevent a match.
    for (size_t c = 0; c < values.size() && int(c) < _columns; ++c)
        if (!matches(row, int(c), values[c])) return false;
    return true;
}

std::vector<std::pair<int, int>> unlockPairs(const std::vector<int>& list) {
    std::vector<std::pair<int, int>> pairs;
    // Testing i + 1 keeps an empty list from wrapping the unsigned size and drops an odd last
    // number: {5, 1, 9} gives only (5, 1).
    for (size_t i = 0; i + 1 < list.size(); i += 2) pairs.emplace_back(list[i], list[i + 1]);
    return pairs;
}

}  // namespace prototype
