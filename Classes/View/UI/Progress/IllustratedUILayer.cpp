/*
 * Shows a four-tab picture book of prototype records, with what each entry reveals depending on
 * the player's status for it. A tab touch or an opening for a key id goes through
 * showTagByTagIndex, which updates the buttons, refills the one shared scroll view and returns it
 * to the top. The tab number ties everything together: it is the digit in the button names, the
 * index into kTabs and the type that selects the record class. Touching an entry the player has
 * met opens the detail screen that its key range selects.
 */
#include "View/UI/Progress/IllustratedUILayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/Sprite/ColorUtil.h"
#include "View/UI/Party/HunShiInfoUILayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Soul/HunLingInfoUILayer.h"
#include "View/UI/Soul/HunShouInfoUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

namespace {
constexpr int kCloseSound = 6008;

// Holds what differs between tabs, so that fillTab can serve all of them: the prototype table, the
// kind used for counting progress, and the DataManager method that gives an entry's picture.
struct TabTable {
    const char* table;
    int rewardKind;
    std::string (DataManager::*head)(int);
};
// Indexed directly by tab type, so the order must follow the IllustratedType values. The first
// element only fills index 0 and has no picture method to call.
const TabTable kTabs[] = {{"", 0, nullptr},
                          {"Hunshi", 6, &DataManager::getHunShiHeadTexture},
                          {"Wuhun", 2, &DataManager::getWuHunHeadTexture},
                          {"Hunling", 3, &DataManager::getHunLingHeadTexture},
                          {"Hunshou", 7, &DataManager::getHunShouHeadTexture}};

// The casts are unchecked: type must be the tab whose table the row came from. The same holds for
// keyOf.
std::string nameOf(int type, PrototypeData* row) {
    switch (type) {
        case IllustratedType_HunShi: return static_cast<HunshiData*>(row)->getName();
        case IllustratedType_WuHun: return static_cast<WuhunData*>(row)->getName();
        case IllustratedType_HunLing: return static_cast<HunlingData*>(row)->getName();
        case IllustratedType_HunShou: return static_cast<HunshouData*>(row)->getName();
        default: return "";
    }
}
int keyOf(int type, PrototypeData* row) {
    switch (type) {
        case IllustratedType_HunShi: return static_cast<HunshiData*>(row)->getKeyId();
        case IllustratedType_WuHun: return static_cast<WuhunData*>(row)->getKeyId();
        case IllustratedType_HunLing: return static_cast<HunlingData*>(row)->getKeyId();
        case IllustratedType_HunShou: return static_cast<HunshouData*>(row)->getKeyId();
        default: return 0;
    }
}
void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
// The format must take exactly one int. Results longer than 39 characters are cut to fit the
// buffer.
std::string numbered(const char* format, int n) {
    char name[40];
    std::snprintf(name, sizeof name, format, n);
    return name;
}
PlayerDataManager* player() { return DataManager::getInstance()->getPlayerDataManager(); }
}  // namespace

int IllustratedUILayer::tabOfKeyId(int keyId, int current) {
    // Integer division leaves the leading digit of a six-digit id: 612345 gives 6. An id of 0 or
    // of another range keeps the current tab.
    switch (keyId / 100000) {
        case 6: return IllustratedType_HunShi;
        case 2: return IllustratedType_WuHun;
        case 3: return IllustratedType_HunLing;
        case 7: return IllustratedType_HunShou;
        default: return current;
    }
}

int IllustratedUILayer::columnsFor(float contentWidth, float entryWidth) {
    if (entryWidth <= 0) return 1;
    // Only whole entries count: 1000 / 300 gives 3 columns. An entry wider than the content would
    // give 0, which the lower bound turns into 1, so fillTab can divide by the result.
    return std::max(1, int(contentWidth / entryWidth));
}

engine::Node* IllustratedUILayer::createUiLayer(int keyId) {
    _selectedKeyId = keyId;
    _currentType = tabOfKeyId(keyId, _currentType);
    // With both types equal, runTagButtonsAction leaves the buttons' z orders alone during this
    // opening.
    _lastType = _currentType;
    return createUiLayer();
}

engine::Node* IllustratedUILayer::createUiLayer() {
    resetLayer();
    engine::safeRelease(_itemFile);
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _bg = findWidget<engine::Node>("bg_ProjectNode");
    for (int n = 1; n <= 4; ++n) {
        std::string name = numbered("tag_%d_Button", n);
        bindButton(name, [this, name] { tagButtonsRespond(name); });
    }
    bindButton("close_Button", [this] { closeButtonRespond(); }, kCloseSound);
    _scrollView = findWidget<engine::ui::ScrollView>("item_ScrollView");
    // Opened for a key id, the book shows that id's tab as its touch would.
    if (_selectedKeyId == 0) itemScrollViewInitReady(_currentType);
    else showTagByTagIndex(_currentType);
    partywidgets::addScrollBar(_scrollView, 0);
    runPopupAction(_layer);
    runLOLCatAction();
    pushVillagePauseEvent(1);
    return _layer;
}

void IllustratedUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

void IllustratedUILayer::tagButtonsRespond(const std::string& buttonName) {
    // In "tag_3_Button" the character at index 4 is '3', which becomes tab 3. A name too short for
    // that gives 0.
    showTagByTagIndex(buttonName.size() > 4 ? buttonName[4] - '0' : 0);
}

void IllustratedUILayer::showTagByTagIndex(int tab) {
    // Has to run before _lastType is updated, because it compares the new tab with the previous
    // one.
    runTagButtonsAction(tab);
    _currentType = tab;
    itemScrollViewInitReady(tab);
    _lastType = tab;
    // Scrolling comes after the fill, which sets the inner height of the new tab.
    if (_scrollView) _scrollView->scrollToTop(0.1f, false);
}

void IllustratedUILayer::runTagButtonsAction(int tab) {
    for (int n = 1; n <= 4; ++n) {
        auto* button = findWidget<engine::ui::Button>(numbered("tag_%d_Button", n));
        if (!button) continue;
        setVisible(uilookup::seekWidget(button, numbered("select_Sprite_%d", n)), n != tab);
        setVisible(uilookup::seekWidget(button, numbered("selected_Sprite_%d", n)), n == tab);
        button->setBright(n == tab);
        // On a change of tab, the chosen button moves just in front of the background and the
        // others just behind it.
        if (_bg && _lastType != tab) button->setLocalZOrder(_bg->getLocalZOrder() + (n == tab ? 1 : -1));
    }
}

void IllustratedUILayer::itemScrollViewInitReady(int type) {
    // Keeps types outside the four tabs away from fillTab, which uses the type as an array index
    // without checking it.
    if (type >= IllustratedType_HunShi && type <= IllustratedType_HunShou) fillTab(type);
}

IllustratedUILayer::~IllustratedUILayer() { engine::safeRelease(_itemFile); }

// Returns a widget that belongs to _itemFile, so callers clone it and do not add it to a parent
// themselves.
engine::ui::Widget* IllustratedUILayer::entryTemplate() {
    // Loaded once per opening: every tab's fill clones the same entry.
    if (!_itemFile) {
        _itemFile = BaseUI::createUiLayer(kItemLayoutFile);
        // The layout is never attached to a parent here, so this reference keeps it alive between
        // fills; the destructor gives it up.
        engine::safeRetain(_itemFile);
    }
    if (!_itemFile) return nullptr;
    auto* entry = dynamic_cast<engine::ui::Widget*>(_itemFile->getChildByName("root_Panel"));
    if (!entry) entry = uilookup::seekWidget<engine::ui::Widget>(_itemFile, "root_Panel");
    return entry;
}

// Rebuilds the list in two steps: entries are created while the total height is summed, then
// placed once that height is known, since positions count down from the top.
void IllustratedUILayer::fillTab(int type) {
    if (!_scrollView) return;
    const TabTable& tab = kTabs[type];
    auto* store = PrototypeDataManager::getInstance();
    std::vector<std::pair<int, PrototypeData*>> rows;
    const std::vector<int>& keys = store->getKeyIdsInTable(tab.table);
    rows.reserve(keys.size());
    for (int key : keys)
        if (PrototypeData* row = store->getDataEntity(tab.table, key)) rows.emplace_back(keyOf(type, row), row);
    std::sort(rows.begin(), rows.end(),
              [](const std::pair<int, PrototypeData*>& a, const std::pair<int, PrototypeData*>& b) {
                  return a.first < b.first;
              });
    _scrollView->removeAllChildrenWithCleanup(true);
    engine::ui::Widget* entryTemplate = this->entryTemplate();
    if (!entryTemplate) {
        engine::log("IllustratedUILayer: \"%s\" has no \"root_Panel\"", kItemLayoutFile);
        // With no rows left, the loop below never uses the null template, and the progress label
        // shows a total of 0.
        rows.clear();
    }
    const float width = _scrollView->getInnerContainerSize().width;
    const int columns = entryTemplate ? columnsFor(width, entryTemplate->getContentSize().width) : 1;
    DataManager* data = DataManager::getInstance();
    float height = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int key = rows[i].first;
        engine::ui::Widget* entry = entryTemplate->clone();
        entry->setTag(key);
        _scrollView->addChild(entry, 0, key);
        auto* name = uilookup::seekWidget<engine::ui::Text>(entry, "name_Text");
        auto* head = uilookup::seekWidget<engine::ui::ImageView>(entry, "head_Image");
        if (name) name->setString(nameOf(type, rows[i].second));
        if (head) head->loadTexture((data->*tab.head)(key));
        switch (player()->getIllustratedStatus(key)) {
            case 0:
                if (name) name->setString("???");
                setVisible(head, false);
                setVisible(uilookup::seekWidget(entry, "none_Image"), true);
                break;
            case 1:
                if (name) name->setString("???");
                setVisible(head, true);
                if (head) ColorUtil::setGrayState(head);
                setVisible(uilookup::seekWidget(entry, "none_Image"), false);
                setVisible(uilookup::seekWidget(entry, "nameBg_Image"), true);
                break;
            case 2:
                setVisible(head, true);
                if (head) head->setBright(true);
                setVisible(uilookup::seekWidget(entry, "none_Image"), false);
                setVisible(uilookup::seekWidget(entry, "nameBg_Image"), true);
                break;
            default: break;
        }
        entry->addTouchEventListener([this, alive = _alive, key](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (*alive && t == engine::ui::Widget::TouchEventType::ENDED) itemTouchedRespond(key);
        });
        // Adds height only for the first entry of each line: 7 entries in 3 columns count at
        // indexes 0, 3 and 6, which makes three lines.
        if (int(i) % columns == 0) height += entry->getContentSize().height;
    }
    _scrollView->setInnerContainerSize(engine::Size(width, height));
    const engine::Size content = _scrollView->getInnerContainerSize();
    int i = 0;
    for (engine::Node* entry : _scrollView->getChildren()) {
        const float h = entry->getContentSize().height;
        // The remainder gives the column and the quotient the line. With 3 columns, a content of
        // 900 by 600 and entries 200 high, index 4 lands at x 300 and y 600 - 400 - 5 = 195.
        entry->setPosition(engine::Vec2(content.width / columns * float(i % columns),
                                        content.height - h * float(i / columns + 1) - 5));
        ++i;
    }
    _progressLabel = findWidget<engine::ui::TextBMFont>("progress_BitmapFontLabel");
    if (_progressLabel)
        _progressLabel->setString(std::to_string(player()->getCountByThisStatus(tab.rewardKind, 2)) + "/" +
                                  std::to_string(rows.size()));
}

void IllustratedUILayer::itemTouchedRespond(int keyId) {
    // An entry still shown as unknown does not react to touch.
    if (player()->getIllustratedStatus(keyId) == 0) return;
    // The id's range picks the detail screen, using the same leading digits as tabOfKeyId; an id
    // outside the four ranges opens nothing.
    if (keyId >= 600000 && keyId <= 699999) HunShiInfoUILayer::getInstance()->show(keyId);
    else if (keyId >= 200000 && keyId <= 299999) WuHunInfoUILayer::getInstance()->show(keyId, kPopupZOrder);
    else if (keyId >= 700000 && keyId <= 799999) HunShouInfoUILayer::getInstance()->show(keyId);
    else if (keyId >= 300000 && keyId <= 399999) HunLingInfoUILayer::getInstance()->show(keyId);
}
