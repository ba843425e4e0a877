#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "View/UI/ScreenLayout.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "engine/Vector.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

class BaseUI;
class HunshiDataManager;
class ItemData;

// Small fillers shared by the party screens' rows.
namespace partywidgets {

// The "root_Panel" of a freshly loaded row layout; null when the file is missing (told by its
// build). A layout without the panel is told and the row is its first widget (null without one).
// The loaded file is autoreleased: clone the template within the same frame.
engine::ui::Widget* loadRowTemplate(const char* file);

// "%d" into a bitmap-font label or a text.
void setNumber(engine::Node* label, int n);
void setText(engine::Node* label, const std::string& text);
// The name text in the colour of its star grade.
void setStarName(engine::Node* label, const std::string& name, int star);
// "star_%d_Image" of the panel shown for 1..star, hidden above.
void showStars(engine::Node* panel, int star);
// "have / max" laid out as three labels: the slash follows the current value,
// the maximum the slash; a current value of 0 turns red.
void setHavePair(engine::Node* row, const char* have, const char* slash, const char* max, int cur, int top);
void loadImage(engine::Node* image, const std::string& file);
// Normal colours for an unlocked member's head, grey for a locked one.
void setHeadLook(engine::Node* head, bool opened);
// Runs onEnd at the widget's touch end, while the screen (alive) lives.
void onTouchEnd(engine::ui::Widget* widget, const std::shared_ptr<bool>& alive, std::function<void()> onEnd);

// A choosable row takes every tap that lands on it: no widget inside it takes touches (icons cloned from
// touch-enabled templates, the icon lists) but those for which ownTouch is true, which keep theirs.
// Call it once the row is filled; it can be called again after a refill.
void rowTakesTaps(engine::Node* row, const std::function<bool(engine::Node*)>& ownTouch = nullptr);

// Fills an icon list with one icon per martial soul of the member (tag = its
// uid), the first marked; and one per soul spirit of martial soul wuhunUid.
void fillWuhunIcons(engine::ui::ListView* list, HunshiDataManager* member,
                    const std::function<void(engine::ui::Widget*)>& bindIcon);
void markWuhunIcon(engine::ui::ListView* list, int wuhunUid);
void fillHunlingIcons(engine::ui::ListView* list, HunshiDataManager* member, int wuhunUid,
                      const std::function<void(engine::ui::Widget*)>& bindIcon);
void fillHunhuanIcons(engine::ui::ListView* list, HunshiDataManager* member, int wuhunUid);

// An item's "“%s”%s" tip: its name in curly quotes followed by a text.
std::string quoted(const std::string& name, const std::string& text);
// The use tip after an item went to a member: the permanent-growth items
// ("type" 1, thousands digit 2) name the allowance left, others the item.
std::string itemUseTip(ItemData* item, HunshiDataManager* member);
// "%s" / "%d" in order, in a table's text that is no printf format.
std::string fillFormat(const std::string& format, const std::vector<std::string>& values);

constexpr const char* kWuHunIconLayout = "WuHunIconItemUI.csb";
constexpr const char* kHunLingIconLayout = "HunLingIconItemUI.csb";
constexpr const char* kHunHuanIconLayout = "HunHuanIconItemUI.csb";
inline const ScreenLayout kWuHunIconScreen{"WuHunIconItem", kWuHunIconLayout, {"root_Panel", "icon_Image", "selected_Image"}};
inline const ScreenLayout kHunLingIconScreen{"HunLingIconItem", kHunLingIconLayout, {"root_Panel", "icon_Image"}};
inline const ScreenLayout kHunHuanIconScreen{"HunHuanIconItem", kHunHuanIconLayout, {"root_Panel", "icon_Image", "lock_Image"}};
constexpr float kTipSeconds = 2.0f;
constexpr int kScrollBarZ = 2000;
constexpr int kCloseSound = 6008;
constexpr int kConfirmSound = 6007;

// The vertical scroll bar beside a list, at gap to its right and at its
// vertical centre, on the list's parent; its touches only write their phase.
engine::Node* addScrollBar(engine::ui::ScrollView* list, float gap);

}  // namespace partywidgets

class RoleDataManager;
namespace partywidgets {
// Highest display priority first; equal priorities keep the store order, so
// the same party always lists the same way. A role that is no soul master
// ranks by its level.
void sortByShowPRI(engine::Vector<RoleDataManager*>& roles);
}  // namespace partywidgets
