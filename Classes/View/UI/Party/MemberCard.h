#pragma once
#include <functional>
#include <memory>

#include "engine/Node.h"
#include "engine/ui/ScrollView.h"

class HunshiDataManager;

// The one filler of a member's card, for every screen that shows one: the
// head (name in its star colour, title, head and frames, stars, level, type,
// realm), the numbers, the soul-power bar and the three soul rows.
namespace membercard {

// The numbers a card shows: the record's own, or a fighter's of this moment.
struct Values {
    int hp = 0, hpMax = 0, energy = 0, energyMax = 0, power = 0, defence = 0, speed = 0, spirit = 0;
};
Values valuesOf(HunshiDataManager* member);

// The martial-soul, soul-spirit and soul-ring lists of a card. Some layouts
// reach the martial-soul list from another node than the other two.
struct Rows {
    engine::ui::ListView* wuhun = nullptr;
    engine::ui::ListView* hunling = nullptr;
    engine::ui::ListView* hunhuan = nullptr;
};
Rows findRows(engine::Node* wuhunFrom, engine::Node* listsFrom);

// What a touch on an icon does; by default a martial soul is selected on the
// card and opens its pop-up, a soul spirit opens its own.
struct Touches {
    std::function<void(int wuhunUid)> soul;
    std::function<void(int hunlingUid)> spirit;
};

void fillHead(engine::Node* info, HunshiDataManager* member);
void fillValues(engine::Node* info, const Values& values);
// The soul power and its bar: the share of the next level's need, never above 100.
void fillHunli(engine::Node* info, HunshiDataManager* member);
float hunliPercent(HunshiDataManager* member);

// The martial-soul icons, the first selected with its spirits and rings.
// Touches act while alive holds; the member must live as long.
void fillSouls(const Rows& rows, HunshiDataManager* member, const std::shared_ptr<bool>& alive,
               const Touches& touches);
// Marks the martial soul and lists its spirits and rings.
void selectSoul(const Rows& rows, HunshiDataManager* member, int wuhunUid, const std::shared_ptr<bool>& alive,
                const Touches& touches);
void markSoul(const Rows& rows, int wuhunUid);
void listSpirits(const Rows& rows, HunshiDataManager* member, int wuhunUid, const std::shared_ptr<bool>& alive,
                 const Touches& touches);
void listRings(const Rows& rows, HunshiDataManager* member, int wuhunUid);

// The detail pop-ups of the member's martial soul and soul spirit by uid; a
// uid the member does not hold opens nothing.
void showSoulDetail(HunshiDataManager* member, int wuhunUid);
void showSpiritDetail(HunshiDataManager* member, int hunlingUid);

// The default touches: select and open the martial soul, open the spirit.
Touches defaultTouches(const Rows& rows, HunshiDataManager* member, const std::shared_ptr<bool>& alive);

// The whole card: head, numbers, the soul power when withHunli, the souls.
void fill(engine::Node* info, const Rows& rows, HunshiDataManager* member, const Values& values, bool withHunli,
          const std::shared_ptr<bool>& alive, const Touches& touches);

constexpr int kDetailZOrder = 1100;

}  // namespace membercard
