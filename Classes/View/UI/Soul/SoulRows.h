#pragma once
#include <string>

class HunhuanData;
class HunlingData;
class HunlingItemData;
class HunshouData;

namespace engine {
class Node;
}

// Table lookups the soul-spirit screens share, each guarded: a missing row or
// a list too short for a year level is one log line naming the caller, and a
// neutral answer the caller can test.
namespace soulrows {

HunlingItemData* hunlingItem(int itemKid, const char* who);
HunlingData* hunling(int hunlingKid, const char* who);
HunshouData* hunshou(int hunshouKid, const char* who);
// The spirit a fusion of the item costs, by the year level of its years;
// -1 when its rows or its cost list cannot say (the item cannot be fused).
int spiritCost(int itemKid, const char* who);
// How many rings a soul spirit of the year level holds; 0 without its row.
int ringCount(int yearLevel, const char* who);
// The ring look of a year level (row 400000 + level); null without it.
HunhuanData* ringLook(int yearLevel, const char* who);
// A detail pop-up's stars: the panel's children, in child order, shown while
// their index is below the star value.
void showStarsInChildOrder(engine::Node* panel, int star);

constexpr int kRingLookBase = 400000;
constexpr float kTipSeconds = 2.0f;
constexpr int kCloseSound = 6008;
constexpr int kConfirmSound = 6007;
constexpr int kRevealZOrder = 1101;
constexpr int kPopupZOrder = 1100;

}  // namespace soulrows
