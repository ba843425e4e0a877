#pragma once
#include "View/UI/ScreenLayout.h"
#include "engine/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

// The icon of a soul-spirit item (type 3) or fragment (type 7) is drawn
// smaller, and a fragment carries its mark on the icon's lower right corner.
namespace itemicon {

constexpr const char* kFragmentMark = "icon_sign_suipian.png";
constexpr float kRowIconScale = 0.9f;
constexpr float kCalendarIconScale = 0.65f;

// Decorates the icon by the "Item" row of the id (ids of no item are left alone);
// the shops' rows (shoprow::decorateItemIcon) come here too.
void decorate(engine::ui::ImageView* icon, int itemId, float scale);

}  // namespace itemicon

// A cost or reward row: the "root_Panel" of "ItemNeedItemUI.csb", cloned once
// per shown row and tagged with the reward id it shows.
namespace itemneed {

constexpr const char* kLayoutFile = "ItemNeedItemUI.csb";
inline const ScreenLayout kRow{
    "ItemNeedItemUI",
    kLayoutFile,
    {"root_Panel", "icon_Image", "count_BitmapFontLabel", "name_Text", "yiYou_Image", "have_BitmapFontLabel"}};

// A fresh template row (the layout loaded anew); null, with a log line, when the layout lacks it.
engine::ui::Widget* loadTemplate();
// Icon with its decoration, name, "+count"; the owned mark and the owned count on cost rows only.
void fill(engine::Node* row, int id, int count, bool showOwned);
// A clone of the template tagged with the id, filled and appended to the list; null for id 0.
engine::ui::Widget* append(engine::ui::ListView* list, engine::ui::Widget* rowTemplate, int id, int count,
                           bool showOwned);

}  // namespace itemneed
