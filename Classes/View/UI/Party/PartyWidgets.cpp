/*
 * Fills the rows and icon lists of the party screens and builds their tips, scroll bars and
 * display order. The setters accept the result of a name lookup directly: a null node or one of
 * another type is ignored, so a layout lacking a label does not stop the rest. The icon lists
 * follow one path: empty the list, load a row template once, clone it per record, tag the clone
 * with the record's uid, then set its picture. Touch listeners and marks later identify an icon by
 * that tag.
 */
#include "View/UI/Party/PartyWidgets.h"

#include <algorithm>
#include <cstdio>

#include "Base/Util/TextUtil.h"
#include "Data/Hub/DataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/Sprite/ColorUtil.h"
#include "View/UI/BaseUI.h"
#include "View/UI/ScrollBar.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace partywidgets {

namespace {
// A template kept past its file's tree still names that file in its clones' misses.
engine::ui::Widget* namedAfter(engine::ui::Widget* row, engine::Node* loaded) {
    if (row && row->getLayoutFile().empty()) row->setLayoutFile(loaded->layoutFileAbove());
    return row;
}
}  // namespace

engine::ui::Widget* loadRowTemplate(const char* file) {
    engine::Node* loaded = BaseUI::createUiLayer(file);
    if (!loaded) return nullptr;
    // A node of this name that is no widget counts as a missing panel and leads to the fallback
    // below.
    if (auto* row = dynamic_cast<engine::ui::Widget*>(loaded->getChildByName(BaseUI::kPopupPanelName)))
        return namedAfter(row, loaded);
    // The stand-in of a missing layout has been told and has no row.
    if (loaded->getName() == BaseUI::kMissingLayoutName) return nullptr;
    uilookup::tellMissingName(loaded, BaseUI::kPopupPanelName);
    // The list keeps its rows, built on the layout's first widget: the screen can still be chosen from.
    for (engine::Node* child : loaded->getChildren())
        if (auto* row = dynamic_cast<engine::ui::Widget*>(child)) return namedAfter(row, loaded);
    return nullptr;
}

void setText(engine::Node* label, const std::string& text) {
    // The cast of a null label gives null, so both branches are skipped and callers need no check
    // of their own.
    if (auto* t = dynamic_cast<engine::ui::Text*>(label)) t->setString(text);
    else if (auto* bm = dynamic_cast<engine::ui::TextBMFont*>(label)) bm->setString(text);
}

void setNumber(engine::Node* label, int n) { setText(label, std::to_string(n)); }

void setStarName(engine::Node* label, const std::string& name, int star) {
    auto* text = dynamic_cast<engine::ui::Text*>(label);
    if (!text) return;
    text->setString(name);
    const engine::Color3B c = DataManager::getStarColor(star);
    // The grade's colour has no alpha, so the text is made fully opaque.
    text->setTextColor(engine::Color4B(c.r, c.g, c.b, 255));
}

void showStars(engine::Node* panel, int star) {
    if (!panel) return;
    // The child count is the upper limit for the numbers tried, and a number without an image is
    // skipped. With five star images and grade 3, the first three are shown and the last two
    // hidden.
    const int n = int(panel->getChildrenCount());
    for (int i = 0; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "star_%d_Image", i + 1);
        if (engine::Node* image = uilookup::seekWidget(panel, name)) image->setVisible(i < star);
    }
}

void setHavePair(engine::Node* row, const char* have, const char* slash, const char* max, int cur, int top) {
    engine::Node* haveLabel = uilookup::seekWidget(row, have);
    engine::Node* slashLabel = uilookup::seekWidget(row, slash);
    engine::Node* maxLabel = uilookup::seekWidget(row, max);
    // All three labels or none: each position depends on the label before it.
    if (!haveLabel || !slashLabel || !maxLabel) return;
    setNumber(haveLabel, cur);
    setNumber(maxLabel, top);
    // Taking the maximum's colour also turns a reused row back from red once the value is no
    // longer 0.
    haveLabel->setColor(cur != 0 ? maxLabel->getColor() : DataManager::FONT_COLOR_RED);
    // The new text must be set before this, because its width places the slash. With the value at
    // x 100 and 30 wide, the slash goes to 130; if that is 8 wide, the maximum goes to 138.
    slashLabel->setPosition(engine::Vec2(haveLabel->getPositionX() + haveLabel->getContentSize().width,
                                         haveLabel->getPositionY()));
    maxLabel->setPosition(engine::Vec2(slashLabel->getPositionX() + slashLabel->getContentSize().width,
                                       slashLabel->getPositionY()));
}

void loadImage(engine::Node* image, const std::string& file) {
    if (auto* view = dynamic_cast<engine::ui::ImageView*>(image)) view->loadTexture(file);
    else if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) sprite->setTexture(file);
}

void setHeadLook(engine::Node* head, bool opened) {
    auto* view = dynamic_cast<engine::ui::ImageView*>(head);
    if (!view) return;
    if (opened) ColorUtil::setUsuaState(view);
    else ColorUtil::setGrayState(view);
}

void onTouchEnd(engine::ui::Widget* widget, const std::shared_ptr<bool>& alive, std::function<void()> onEnd) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    // The listener's copy of the pointer keeps the flag itself in memory, so its value, not its
    // existence, tells whether the screen lives. The pointer must not be null.
    widget->addTouchEventListener([alive, onEnd](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && *alive) onEnd();
    });
}

void rowTakesTaps(engine::Node* row, const std::function<bool(engine::Node*)>& ownTouch) {
    if (!row) return;
    // The row's own touch setting is left alone. Touches are only switched off here, never on,
    // which is why a repeated call does no harm. The walk also goes below plain nodes and below
    // widgets that keep their touch.
    for (engine::Node* child : row->getChildren()) {
        if (auto* w = dynamic_cast<engine::ui::Widget*>(child))
            if (!(ownTouch && ownTouch(w))) w->setTouchEnabled(false);
        rowTakesTaps(child, ownTouch);
    }
}

void fillWuhunIcons(engine::ui::ListView* list, HunshiDataManager* member,
                    const std::function<void(engine::ui::Widget*)>& bindIcon) {
    if (!list) return;
    // Emptied before the member is checked, so a null member clears the icons of the previous one.
    list->removeAllItems();
    if (!member) return;
    engine::ui::Widget* model = loadRowTemplate(kWuHunIconLayout);
    if (!model) return;
    for (auto* wuhun : member->getWuhunList()) {
        engine::ui::Widget* icon = model->clone();
        icon->setTag(wuhun->getUId());
        list->pushBackCustomItem(icon);
        // An icon whose soul has no data record stays in the list with the template's picture.
        if (WuhunData* row = wuhun->getWuhunData())
            loadImage(uilookup::seekWidget(icon, "icon_Image"),
                      DataManager::getInstance()->getWuHunHeadTexture(row->getKeyId()));
        // Called when the icon already has its tag and is in the list.
        if (bindIcon) bindIcon(icon);
    }
    if (WuhunDataManager* first = member->getWuhunWithIndex(0)) markWuhunIcon(list, first->getUId());
}

void markWuhunIcon(engine::ui::ListView* list, int wuhunUid) {
    if (!list) return;
    for (auto* icon : list->getItems())
        if (engine::Node* mark = uilookup::seekWidget(icon, "selected_Image"))
            mark->setVisible(icon->getTag() == wuhunUid);
}

void fillHunlingIcons(engine::ui::ListView* list, HunshiDataManager* member, int wuhunUid,
                      const std::function<void(engine::ui::Widget*)>& bindIcon) {
    if (!list) return;
    list->removeAllItems();
    if (!member) return;
    auto spirits = member->getHunLingListByWuHunUid(wuhunUid);
    // Without spirits the row stays empty and the layout is not loaded at all.
    if (spirits.empty()) return;
    engine::ui::Widget* model = loadRowTemplate(kHunLingIconLayout);
    if (!model) return;
    for (auto* spirit : spirits) {
        engine::ui::Widget* icon = model->clone();
        icon->setTag(spirit->getUId());
        list->pushBackCustomItem(icon);
        if (HunlingData* row = spirit->getHunlingData())
            loadImage(uilookup::seekWidget(icon, "icon_Image"),
                      DataManager::getInstance()->getHunLingHeadTexture(row->getKeyId()));
        if (bindIcon) bindIcon(icon);
    }
}

void fillHunhuanIcons(engine::ui::ListView* list, HunshiDataManager* member, int wuhunUid) {
    if (!list) return;
    list->removeAllItems();
    if (!member) return;
    auto rings = member->getHunHuanListByWuHunUid(wuhunUid);
    if (rings.empty()) return;
    engine::ui::Widget* model = loadRowTemplate(kHunHuanIconLayout);
    if (!model) return;
    for (auto* ring : rings) {
        engine::ui::Widget* icon = model->clone();
        icon->setTag(ring->getUId());
        list->pushBackCustomItem(icon);
        // Here the data record names its picture itself, without the DataManager lookup the other
        // two lists use.
        if (HunhuanData* row = ring->getHunhuanData())
            loadImage(uilookup::seekWidget(icon, "icon_Image"), row->getIconTexture());
    }
}

std::string quoted(const std::string& name, const std::string& text) { return "“" + name + "”" + text; }

std::string fillFormat(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // Only "%s" and "%d" are replaced, both by the next value as text: "%s x%d" with "A" and
        // "3" gives "A x3". Any other percent sign is copied as it stands. A placeholder without a
        // value left disappears, and surplus values are ignored. Inserted text is not scanned
        // again, so a name containing "%s" stays intact.
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd')) {
            if (next < values.size()) out += values[next++];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string itemUseTip(ItemData* item, HunshiDataManager* member) {
    if (!item || !member) return "";
    const int kid = item->getKeyId();
    // Key id 12034 leaves 2034 after the remainder, and 2034 / 1000 is 2, so it matches; 13034
    // gives 3 and takes the general tip. The allowance is read now, so the item must already have
    // been used for it to be what is left.
    if (item->getType() == 1 && (kid % 10000) / 1000 == 2)
        return fillFormat(TextUtil::getInstance()->getText("useItemTips6"),
                          {member->getName(), item->getName(), std::to_string(member->getCanUseLingwuCount())});
    return "“" + member->getName() + "”" + TextUtil::getInstance()->getText("useItemTips7") + "“" + item->getName() +
           "”";
}

engine::Node* addScrollBar(engine::ui::ScrollView* list, float gap) {
    // The bar becomes a sibling of the list, so the list must be in its parent before this call.
    if (!list || !list->getParent()) return nullptr;
    auto* bar = ScrollBar::create("scrollbar/vr_slider_bg.png", "scrollbar/vr_slider.png", list,
                                  SclBarDirection::VERTICAL);
    if (!bar) return nullptr;
    const engine::Vec2 p = list->getPosition();
    const engine::Size s = list->getContentSize();
    // Position and size are in the parent's coordinates, with the list's position taken as its
    // lower left corner. A list at (40, 100) of 300 by 500 with gap 10 puts the bar at (350, 350).
    bar->setPosition(engine::Vec2(p.x + s.width + gap, p.y + s.height / 2));
    list->getParent()->addChild(bar, kScrollBarZ);
    bar->addTouchEventListener([](ScrollBar*, ScrollBar::TouchEventType type) {
        switch (type) {
            case ScrollBar::TouchEventType::BEGAN: engine::log("BEGAN"); break;
            case ScrollBar::TouchEventType::MOVED: engine::log("MOVED"); break;
            case ScrollBar::TouchEventType::ENDED: engine::log("ENDED"); break;
        }
    });
    return bar;
}

}  // namespace partywidgets

namespace partywidgets {
void sortByShowPRI(engine::Vector<RoleDataManager*>& roles) {
    // Both kinds of number are compared directly, so a level competes with display priorities.
    // Entries must not be null.
    auto pri = [](RoleDataManager* role) {
        auto* member = dynamic_cast<HunshiDataManager*>(role);
        return member ? member->getShowPRI() : role->getLevel();
    };
    std::vector<RoleDataManager*> order(roles.begin(), roles.end());
    // The stable sort is what keeps equal roles in order: priorities 5, 9, 5 become 9, then the
    // first 5, then the second. The comparison must stay strict, since std::stable_sort requires
    // that equal elements do not precede each other.
    std::stable_sort(order.begin(), order.end(),
                     [&](RoleDataManager* a, RoleDataManager* b) { return pri(a) > pri(b); });
    engine::Vector<RoleDataManager*> sorted;
    for (auto* role : order) sorted.pushBack(role);
    roles = sorted;
}
}  // namespace partywidgets
