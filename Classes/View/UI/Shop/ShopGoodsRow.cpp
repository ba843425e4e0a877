/*
 * Implements the parts that the shop screens share: cloning rows from a layout, filling them,
 * marking the selection, showing gold and raising tips. The functions keep no state of their own;
 * they work on the widgets passed in and look up children by name, mostly skipping what is absent.
 * showOnField() and closedOnField() form a pair around a screen's life, the first pausing the
 * field map and the second resuming it.
 */
#include "View/UI/Shop/ShopGoodsRow.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/ScrollBar.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"

namespace shoprow {

namespace {
constexpr float kScrollBarGap = 8;
}  // namespace

RowTemplate::RowTemplate(const char* file) {
    engine::Node* loaded = BaseUI::createUiLayer(file);
    // Leaving early keeps _row null, so valid() is false and newRow() returns null.
    if (loaded->getName() == BaseUI::kMissingLayoutName) return;  // told by the loader
    auto* row = dynamic_cast<engine::ui::Widget*>(loaded->getChildByName(kRootPanel));
    if (!row) {
        uilookup::tellMissingName(loaded, kRootPanel);
        return;
    }
    _row = row;
    // Retained before it is removed from its parent, whose reference may be the only one; the
    // destructor releases it.
    _row->retain();
    // Cut loose, so every clone starts from the same unplaced row.
    _row->removeFromParentAndCleanup(false);
}

RowTemplate::~RowTemplate() { engine::safeRelease(_row); }

engine::ui::Widget* RowTemplate::newRow(int tag) const {
    if (!_row) return nullptr;
    // The template itself is never handed out, so a caller can change its row without touching
    // later clones.
    engine::ui::Widget* row = _row->clone();
    row->setTag(tag);
    return row;
}

void setPicture(engine::ui::ImageView* image, const std::string& file) {
    if (!image) return;
    image->loadTexture(file);
    image->ignoreContentAdaptWithSize(true);
    image->setLocalZOrder(kIconZOrder);
}

void decorateItemIcon(engine::ui::ImageView* icon, int itemKid) {
    itemicon::decorate(icon, itemKid, kDecoratedIconScale);
}

void addSparkle(engine::Node* row, const char* file) {
    auto* bg = child<engine::ui::ImageView>(row, kIconBg, file);
    if (!bg) return;
    auto* sparkle = engine::ParticleSystemQuad::create(kSparkleFile);
    if (!sparkle) return;
    sparkle->setScale(kSparkleScale);
    const engine::Size s = bg->getContentSize();
    sparkle->setPosition(engine::Vec2(s.width / 2, s.height / 2));
    // The order is kIconZOrder - 1 = 0, but it counts only among the background's children, as the
    // sparkle hangs on the background and not on the row.
    bg->addChild(sparkle, kIconZOrder - 1);
}

void markSelected(engine::ui::ListView* list) {
    if (!list) return;
    const ssize_t current = list->getCurSelectedIndex();
    const auto items = list->getItems();
    // An index that matches no row, such as -1, hides every mark.
    for (ssize_t i = 0; i < ssize_t(items.size()); ++i)
        if (engine::Node* mark = items.at(i)->getChildByName(kSelected)) mark->setVisible(i == current);
}

// The tag is the key id given to newRow(), so 0 can mean "no row" only while no listed row has key
// id 0.
int selectedTag(engine::ui::ListView* list) {
    engine::ui::Widget* row = list ? list->getItem(list->getCurSelectedIndex()) : nullptr;
    return row ? row->getTag() : 0;
}

void refreshGold(engine::Node* screenRoot) {
    engine::Node* gold = uilookup::seekWidget(screenRoot, kGoldNode);
    if (!gold) return;
    // Without a hub the icon keeps its present texture and the count shows 0 gold.
    DataManager* hub = DataManager::isInstance() ? DataManager::getInstance() : nullptr;
    if (auto* icon = uilookup::seekWidget<engine::Sprite>(gold, kGoldIcon); icon && hub)
        icon->setTexture(hub->getMoneyLittleIconTexture(kGold));
    PlayerDataManager* player = hub ? hub->getPlayerDataManager() : nullptr;
    if (auto* count = uilookup::seekWidget<engine::ui::TextBMFont>(gold, kGoldCount))
        count->setString(formatMoney(player ? player->getGold() : 0));
}

ScrollBar* addHorizontalScrollBar(engine::ui::ListView* list) {
    // The parent is required because the bar becomes the list's sibling; inside the list it would
    // be among the scrolled content.
    if (!list || !list->getParent()) return nullptr;
    auto* bar = ScrollBar::create("scrollbar/hr_slider_bg.png", "scrollbar/hr_slider.png", list,
                                  SclBarDirection::HORIZONTAL);
    if (!bar) return nullptr;
    const engine::Vec2 p = list->getPosition();
    // The sum gives the middle for a list anchored at its lower left: at (100, 50) and 600 wide,
    // the bar goes to (400, 42).
    bar->setPosition(engine::Vec2(p.x + list->getContentSize().width / 2, p.y - kScrollBarGap));
    list->getParent()->addChild(bar, kScrollBarZOrder);
    bar->addTouchEventListener([](ScrollBar*, ScrollBar::TouchEventType type) {
        switch (type) {
            case ScrollBar::TouchEventType::BEGAN: engine::log("BEGAN"); break;
            case ScrollBar::TouchEventType::MOVED: engine::log("MOVED"); break;
            case ScrollBar::TouchEventType::ENDED: engine::log("ENDED"); break;
        }
    });
    return bar;
}

// The screen's layer has to be set before this call, since refreshGold() searches it for the gold
// node.
void showOnField(BaseUI& screen, engine::ui::ListView* list) {
    screen.runPopupAction(nullptr);
    screen.runLOLCatAction();
    addHorizontalScrollBar(list);
    refreshGold(screen.getLayer());
    BaseUI::pushVillagePauseEvent(1);
}

// Takes no screen, so it can run after the instance is destroyed. Leaving it out would keep the
// map paused after showOnField().
void closedOnField() {
    BaseUI::pushVillagePauseEvent(0);
    BaseUI::pushCloseUiEvent(0);
}

void fillGoodsRow(engine::ui::Widget* row, const Goods& goods) {
    if (auto* name = child<engine::ui::Text>(row, kName)) name->setString(goods.name);
    auto* icon = child<engine::ui::ImageView>(row, kIcon);
    setPicture(icon, goods.texture);
    // Follows setPicture(), so the item's look is applied to the icon with its final texture and
    // size mode.
    decorateItemIcon(icon, goods.goodsKid);
    addSparkle(row);
    // Without a hub the currency icon keeps the layout's own picture, while the price below is
    // still written.
    if (auto* money = child<engine::ui::ImageView>(row, kMoneyIcon); money && DataManager::isInstance()) {
        money->loadTexture(DataManager::getInstance()->getMoneyLittleIconTexture(goods.moneyType));
        money->ignoreContentAdaptWithSize(true);
    }
    if (auto* count = child<engine::Node>(row, kCount)) count->setVisible(false);
    if (auto* cost = child<engine::ui::TextBMFont>(row, kCost)) cost->setString(formatMoney(goods.price));
}

std::string infoLine(const std::string& name, const std::string& des) { return name + "：" + des; }

// Through the toast hook when one is installed, as the purchase events' own tips go.
void showTip(const std::string& text) {
    // The hook is tested on each call, so installing or clearing it takes effect from the next
    // tip.
    if (eventhooks::showTips) eventhooks::showTips(text, kTipSeconds);
    else TipsUiLayer::getInstance()->showTips(text, kTipSeconds);
}

void showTipByKey(const std::string& key) { showTip(TextUtil::getInstance()->getText(key)); }

std::string quotedTip(const std::string& name, const std::string& tipKey) {
    return "“" + name + "”" + TextUtil::getInstance()->getText(tipKey);
}

}  // namespace shoprow
