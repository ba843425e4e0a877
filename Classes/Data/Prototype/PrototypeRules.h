#pragma once
// Rules that the prototype tables attach to their columns: how a value read
// from a row is turned into what the game uses. Lookups read the table store
// and answer their documented fallback when a row is missing.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

class HunshiTypeData;
class HunshouData;

namespace prototype {

// ---- Ids ----------------------------------------------------------------

// Kind of a reward or key id: id / 100000 (1 item, 2 martial soul, 3 soul
// spirit, 5 skill, 6 party member, 7 monster, 9 money).
int rewardKind(int id);
// The table whose rows a reward id of that kind names; "" for other kinds.
const char* rewardTableName(int id);
// Soul-ring row of a year: 400000 + its year level.
int hunhuanKeyIdForYear(long long year);
// Exits, NPCs and event areas stand on the map id / 100.
inline int mapIdOfActor(int actorId) { return actorId / 100; }
inline int areaIdOfMap(int parentMapId) { return parentMapId / 100; }

// ---- Attribute rolls -----------------------------------------------------

// The three parts of one attribute of a drawn fighter.
struct AttributeRoll {
    float base = 0.f;
    float var = 0.f;
    float up = 0.f;
};
using AttributeRolls = std::array<AttributeRoll, 6>;  // codes 1 to 6

// For each code 1..6 and each part (base, variable, growth) in that order: a
// weighted pick of an interval, then a uniform float in it. A part whose
// weights or intervals lack that code's entry reads 0. The weights are those
// of the table named.
AttributeRolls rollAttributes(const rapidjson::Value& baseIntervals, const rapidjson::Value& baseWeights,
                              const rapidjson::Value& varIntervals, const rapidjson::Value& varWeights,
                              const rapidjson::Value& upIntervals, const rapidjson::Value& upWeights,
                              std::string_view table);
// Ordinary draws use the plain columns, rare draws the "rare" ones.
AttributeRolls rollAttributes(const HunshiTypeData& type, bool rare);
AttributeRolls rollAttributes(const HunshouData& monster);

// ---- Lookups by interval and by year ------------------------------------

// First row in file order whose [min, max) holds the value; 1 when none does.
int starForAttributeTotal(double total);    // "HunshiStar"
int jingjieForSpirit(double spirit);        // "JingshenJingjie"
// The first row whose two-value list holds the value: at least the first,
// below the second. Lists of another length never hold it.
bool intervalHolds(const std::vector<int>& minMax, double value);

// Largest level 1..999 whose year is not above the monster's year, walking up
// from 1 while rows exist; 1 when the year lies below level 1.
int monsterLevelForYear(long long year);
// The year of a level's row; 0 without one.
int yearForMonsterLevel(int level);

// ---- Skills ----------------------------------------------------------------

enum class SkillAim { None, Self, OwnLiving, FrontRowEnemy, AnyEnemy, PassiveOnly };
enum class SkillReach { None, Caster, OwnTarget, OwnSide, EnemyTarget, EnemyRow, EnemyColumn, EnemySide, BattleStart };
enum class SkillPlacement { None, OnTarget, OwnSideCentre, EnemySideCentre };

struct SkillGoal {
    SkillAim aim = SkillAim::None;
    SkillReach reach = SkillReach::None;
    SkillPlacement placement = SkillPlacement::None;
};
// The target code of a skill (`goal` of "Hunji"); unknown codes aim at nothing.
SkillGoal skillGoal(int goal);
// Row 0..2 (front, middle, back) and column 1..3 of a fight position 1..9.
int positionRow(int position);
int positionColumn(int position);
// Positions of the row or column holding a position, in ascending order.
std::array<int, 3> rowPositions(int position);
std::array<int, 3> columnPositions(int position);

enum class SkillEffectForm { Nothing, AddBuffsByChance, AddBuffsBySpirit, RemoveBuffs, Heal, AddPassiveBuffs,
                             AddPassiveBuffsToWuhun205 };
struct SkillEffect {
    SkillEffectForm form = SkillEffectForm::Nothing;
    int chance = 0;         // percent, for AddBuffsByChance
    int spiritLimit = 0;    // for AddBuffsBySpirit
    int hpPercent = 0;      // for Heal
    int energyPercent = 0;  // for Heal
    std::vector<int> buffIds;
};
enum class SkillList { ActiveOwn, ActiveEnemy, Passive };
// One effect list (`state` or `state2`) read in the forms its list allows; a
// first element the list does not know, or a list too short for its form,
// does nothing.
SkillEffect parseSkillEffect(const std::vector<int>& list, SkillList which);
// Whether a random integer 1..100 lets a chance in percent pass.
inline bool chancePasses(int roll1to100, int chance) { return roll1to100 <= chance; }

// ---- Shops, store, auction ----------------------------------------------

// Goods key id / 100 names the shop table; "" for other ids.
const char* shopTableNameForGoodsId(int goodsKeyId);
// The "Store" row standing for a member offer with a store id.
inline int storeKeyIdForHunshiOffer(int storeId) { return 19000 + storeId; }
// Lucky draw posted by a store purchase: 19601..19603 give 101..103,
// 19604..19606 give 201..203, other ids 0.
int luckyDrawIdForStoreGoods(int storeKeyId);
// Channel-paid amounts are hundredths of the shown unit.
inline int shownChannelPrice(int hundredths) { return hundredths / 100; }
// A drawn auction price is lowered to a multiple of 100 up to 100000, of
// 10000 above.
int roundAuctionPrice(int price);
// Uniform integer in [min, max], rounded; 0 for a list of another length.
int drawAuctionPrice(const std::vector<int>& minMax);
// `count` weighted draws without repetition; a drawn entry leaves both lists.
std::vector<int> drawWithoutRepetition(std::vector<int> ids, std::vector<int> weights, int count,
                                       std::string_view table);

// One weighted drop of a team or fight row: {id, count}; {0, 0} when the
// weights are the none list, nothing is drawn or the drawn id is 0.
struct Drop {
    int id = 0;
    int count = 0;
};
Drop drawDrop(const std::vector<int>& ids, const std::vector<int>& weights, const std::vector<int>& counts,
              std::string_view table);

// ---- Forging ---------------------------------------------------------------

// Grade of a score against ascending thresholds: 0 failed, 1 best .. n just
// passed; 0 without thresholds.
int forgingGrade(int score, const std::vector<int>& thresholds);
// Category 1 recipes hand out the listed id plus the grade.
inline int forgingRewardId(int recipeType, int itemId, int grade) {
    if (itemId == 0) return 0;  // an empty slot stays empty
    return recipeType == 1 ? itemId + grade : itemId;
}
// Points of one mini-game hit: 10 per level, doubled from the 11th hit of a
// combo on, times the hammer's rate, truncated.
int hammerHitPoints(int level, int comboCount, float scoreRate);

// ---- Task and achievement conditions ---------------------------------------

// The rows of a flat condition list: as many rows as counts, each of
// length(conditions) / length(counts) columns; elements past the last whole
// row are never read.
class ConditionRows {
public:
    ConditionRows(const std::vector<int>& conditions, const std::vector<int>& counts);
    int rowCount() const { return _rows; }
    int columnCount() const { return _columns; }
    // The element, or -1 (matches anything) outside the rows.
    int at(int row, int column) const;
    // A compared column holding -1 matches any value.
    bool matches(int row, int column, int value) const;
    // Columns 0.. of the row against the values, one by one.
    bool rowMatches(int row, const std::vector<int>& values) const;

private:
    std::vector<int> _conditions;
    int _rows = 0;
    int _columns = 0;
};

// Unlock pairs [task id, state]; a list with fewer than two numbers holds no
// pair.
std::vector<std::pair<int, int>> unlockPairs(const std::vector<int>& list);

}  // namespace prototype
