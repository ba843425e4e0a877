/*
 * Sells soul spirits through a shop of three offers and a choice list that opens over it. A press
 * on an offer ends either in a drawn item, bought and revealed at once, or in the choice list
 * built for that offer's row. Both ways to buy post the same HunLingShopBuyEvent, and the code
 * here checks the price but changes neither balance nor item counts itself. The choice list also
 * listens to that event, so its own purchase comes back to it and triggers the reveal. Its row and
 * item ids must be set before its layout is built.
 */
#include "View/UI/Soul/HunLingShopUILayer.h"

#include <string>

#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Base/Util/HelperFunc.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "View/UI/Soul/HunLingGetEffectUILayer.h"
#include "View/UI/Soul/SoulRows.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {
constexpr const char* kWho = "HunLingShopUILayer";

// Tests isInstance first, so a missing DataManager gives null and callers need a null check.
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// Builds a layout name around an offer number: "draw_", 2 and "_Button" give "draw_2_Button".
std::string numbered(const char* head, int n, const char* tail) { return head + std::to_string(n) + tail; }

// A missing player or row counts as not affordable, so callers fall into their not-enough-money
// branch and nothing is bought.
bool affordable(HunlingShopData* row) {
    PlayerDataManager* p = player();
    return p && row && p->isMoneyEnough(row->getMoneyType(), row->getPrice());
}
}  // namespace

// Binds the three buttons first, then fills prices and currency icons from the table. The pause
// event sent at the end is undone by destroyUiLayer, so the two must stay paired.
engine::Node* HunLingShopUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (auto* close = findWidget<engine::Node>("close_Button")) TeachManager::getInstance()->addTeachNode("close_Button", close);
    bindButton("close_Button", [this] { closeButtonRespond(); }, soulrows::kCloseSound);
    if (auto* first = findWidget<engine::Node>("draw_1_Button")) TeachManager::getInstance()->addTeachNode("draw_1_Button", first);
    for (int n = 1; n <= kOffers; ++n) {
        const std::string name = numbered("draw_", n, "_Button");
        // The name is captured by value because the handler outlives the loop. The button is
        // looked up again at the press, so no widget pointer is kept.
        bindButton(name, [this, n, name] { drawButtonRespond(n, findWidget<engine::ui::Widget>(name)); });
    }
    auto* store = PrototypeDataManager::getInstance();
    for (int n = 1; n <= kOffers; ++n) {
        // Offer n reads row 401 + n - 1 into slot n - 1: offer 2 reads row 402 into _offers[1],
        // which getOffer(2) returns.
        HunlingShopData* row = store->getDataEntity<HunlingShopData>("HunlingShop", kFirstOffer + n - 1);
        if (!row) engine::log("%s: no \"HunlingShop\" row %d", kWho, kFirstOffer + n - 1);
        // A null row is stored too, so no pointer from an earlier build stays in the slot;
        // drawButtonRespond then ignores that offer.
        _offers[n - 1] = row;
        if (!row) continue;
        if (auto* cost = findWidget<engine::ui::TextBMFont>(numbered("cost_", n, "_BitmapFontLabel")))
            cost->setString(formatMoney(row->getPrice()));
        if (auto* icon = findWidget<engine::ui::ImageView>(numbered("moneyIcon_", n, "_Image"))) {
            icon->loadTexture(DataManager::getInstance()->getMoneyLittleIconTexture(row->getMoneyType()));
            icon->ignoreContentAdaptWithSize(true);
        }
    }
    runLOLCatAction();
    runPopupAction(nullptr);
    pushVillagePauseEvent(1);
    return _layer;
}

// The instance is given up first, so listeners to the two events run after the shop has been
// closed. No member is read after that line.
void HunLingShopUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

// Decides between the two ways to buy. A random value of 1 is drawn and bought here; any other
// value hands the row id to the choice list, which does its own price check.
void HunLingShopUILayer::drawButtonRespond(int offer, engine::ui::Widget* button) {
    HunlingShopData* row = getOffer(offer);
    if (!row) return;
    if (row->getRandom() != 1) {
        showHunLingShopSelectUILayer(row->getKeyId());
        return;
    }
    if (offer == 1) {
        // The tutorial's item and free flag serve this press alone.
        const auto& teach = button ? button->getTeachParameters() : std::map<std::string, int>{};
        // The presence of "par1" makes the press free and its value names the item. A value of 0
        // therefore still gives a free press, but buyRandomHunLing then draws the item by weight.
        auto par1 = teach.find("par1");
        _teachItemKid = par1 != teach.end() ? par1->second : 0;
        _free = par1 != teach.end() ? 1 : 0;
    } else {
        // Offers 2 and 3 are always paid and weighted, whatever a tutorial press left.
        _teachItemKid = 0;
        _free = 0;
    }
    // A free press skips the money check, so it works with an empty purse.
    if (_free == 1 || affordable(row)) buyRandomHunLing(row->getKeyId());
    else showMoneyNotEnoughUILayer(row->getMoneyType());
}

void HunLingShopUILayer::buyRandomHunLing(int shopKid) {
    // The item is settled once, before the event, so the item bought and the item revealed are the
    // same even though the draw is random.
    const int item = _teachItemKid != 0 ? _teachItemKid : DataManager::getInstance()->getHunlingShopRandomItem(shopKid);
    sendHunLingShopBuyEvent(shopKid, item, _free);
    showHunLingGetEffectUILayer(item);
}

// Static so that the choice list can post the same event without a shop instance. That list passes
// 0 for free; the shop passes its own flag.
void HunLingShopUILayer::sendHunLingShopBuyEvent(int shopKid, int itemKid, int free) {
    postGameEvent<HunLingShopBuyEvent>([&](HunLingShopBuyEvent* e) {
        e->setShopId(shopKid);
        e->setHunLingId(itemKid);
        e->setFree(free);
    });
}

void HunLingShopUILayer::showHunLingGetEffectUILayer(int itemKid) { HunLingGetEffectUILayer::getInstance()->show(itemKid); }
void HunLingShopUILayer::showHunLingShopSelectUILayer(int shopKid) { HunLingShopSelectUILayer::getInstance()->show(shopKid); }
void HunLingShopUILayer::showMoneyNotEnoughUILayer(int moneyType) { MoneyNotEnoughUILayer::showBeside(_layer, moneyType, 1); }

// ---- the choice list

HunLingShopSelectUILayer::HunLingShopSelectUILayer() {
    // Registered for the whole life of the instance, not per layout, so rebuilding the list does
    // not add a second listener.
    GAME_EVENT_LISTEN(HunLingShopBuyEvent, this, handleHunLingShopBuyEvent);
    GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent);
}

// Without this the event system would keep callbacks into a destroyed object.
HunLingShopSelectUILayer::~HunLingShopSelectUILayer() { GameEvent::removeAllGameEventListener(this); }

void HunLingShopSelectUILayer::show(int shopKid) {
    engine::Node* root = createUiLayer(shopKid);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

// Stores the row and its item ids before calling the plain createUiLayer, which reads both while
// it fills the list. A missing row is logged and gives an empty list, on which the buy button does
// nothing.
engine::Node* HunLingShopSelectUILayer::createUiLayer(int shopKid) {
    HunlingShopData* row = PrototypeDataManager::getInstance()->getDataEntity<HunlingShopData>("HunlingShop", shopKid);
    if (!row) engine::log("HunLingShopSelectUILayer: no \"HunlingShop\" row %d", shopKid);
    setHunLingShopData(row);
    _itemIds = row ? row->getItemIds() : std::vector<int>{};
    return createUiLayer();
}

// The widget pointers are looked up before the fill and refresh calls, since those work through
// the fields and skip a null one.
engine::Node* HunLingShopSelectUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { destroyUiLayer(); }, soulrows::kCloseSound);
    bindButton("buy_Button", [this] { buyButtonRespond(); });
    _itemListView = findWidget<engine::ui::ListView>("item_ListView");
    _infoText = findWidget<engine::ui::Text>("info_Text");
    _moneyIcon = findWidget<engine::ui::ImageView>("moneyIcon_Image");
    _cost = findWidget<engine::ui::TextBMFont>("cost_BitmapFontLabel");
    itemListViewInit();
    setSelectedItemStatus();
    refreshInfoText();
    refreshMoneyProjectNode();
    if (_itemListView && _itemListView->getParent()) {
        engine::Node* parent = _itemListView->getParent();
        // An old bar is found by its tag and removed first, so repeated builds leave one bar
        // beside the list.
        parent->removeChildByTag(kScrollBarTag, true);
        if (engine::Node* bar = partywidgets::addScrollBar(_itemListView, 8)) bar->setTag(kScrollBarTag);
    }
    runPopupAction(nullptr);
    return _layer;
}

// Clones one row for each item id from a shared template. Old rows are removed first, and a
// missing template leaves the list empty.
void HunLingShopSelectUILayer::itemListViewInit() {
    if (!_itemListView) return;
    _itemListView->removeAllChildrenWithCleanup(true);
    engine::ui::Widget* model = _itemIds.empty() ? nullptr : partywidgets::loadRowTemplate(kItemFile);
    PlayerDataManager* p = player();
    for (int id : _itemIds) {
        if (!model) break;
        auto* item = PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", id);
        HunlingItemData* spirit = soulrows::hunlingItem(id, "HunLingShopSelectUILayer");
        engine::ui::Widget* row = model->clone();
        // The tag carries the item id; the selection mark, the description and the purchase all
        // read it back from here. An id of 0 would read as no selection.
        row->setTag(id);
        _itemListView->pushBackCustomItem(row);
        if (auto* icon = uilookup::seekWidget<engine::ui::ImageView>(row, "icon_Image")) {
            icon->loadTexture(DataManager::getInstance()->getDropItemIconTexture(id));
            itemicon::decorate(icon, id, itemicon::kRowIconScale);
        }
        // Name and stars need both the item row and the spirit row; with either one missing the
        // template's text stays.
        if (item && spirit)
            partywidgets::setStarName(uilookup::seekWidget(row, "itemName_Text"), item->getName(),
                                      yearToLevel(spirit->getYear()));
        partywidgets::setText(uilookup::seekWidget(row, "itemCount_BitmapFontLabel"),
                              "+" + std::to_string(p ? p->getItemCount(id) : 0));
        row->setTouchEnabled(true);
        // The alive flag is copied into the handler and tested before any use of this, since a
        // touch may arrive after the screen is gone.
        row->addTouchEventListener([this, alive = _alive](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::BEGAN && *alive) setSelectedItemStatus();
        });
    }
    _itemListView->forceDoLayout();
}

// Turns the list's current index into an item id. A negative index or one past the end gives 0:
// with three rows, index 3 gives 0.
int HunLingShopSelectUILayer::selectedItemKid() const {
    if (!_itemListView) return 0;
    const ssize_t index = _itemListView->getCurSelectedIndex();
    const auto& items = _itemListView->getItems();
    return index >= 0 && size_t(index) < items.size() ? items.at(size_t(index))->getTag() : 0;
}

// Shows the mark on the selected row and hides it on the others, then updates the description to
// match.
void HunLingShopSelectUILayer::setSelectedItemStatus() {
    if (_itemListView) {
        const int kid = selectedItemKid();
        // With nothing selected the id is 0, and the extra test keeps a row tagged 0 from being
        // marked.
        for (auto* row : _itemListView->getItems())
            if (engine::Node* mark = uilookup::seekWidget(row, "selected_Image"))
                mark->setVisible(row->getTag() == kid && kid != 0);
    }
    refreshInfoText();
}

void HunLingShopSelectUILayer::refreshInfoText() {
    if (_infoText) {
        // Cleared first, so an unknown or missing selection leaves no description of the previous
        // item.
        _infoText->setString("");
        auto* item = PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", selectedItemKid());
        if (item) _infoText->setString(item->getDes());
    }
    if (!_shopData) return;
    if (_moneyIcon) _moneyIcon->loadTexture(DataManager::getInstance()->getMoneyLittleIconTexture(_shopData->getMoneyType()));
    if (_cost) _cost->setString(formatMoney(_shopData->getPrice()));
}

void HunLingShopSelectUILayer::refreshMoneyProjectNode() { shoprow::refreshGold(_layer); }

// The price is checked before the selection, so a player short of money gets that pop-up even with
// no row selected. With enough money and no selection, the press does nothing.
void HunLingShopSelectUILayer::buyButtonRespond() {
    if (!_shopData) return;
    if (!affordable(_shopData)) {
        showMoneyNotEnoughUILayer(_shopData->getMoneyType());
        return;
    }
    const int kid = selectedItemKid();
    if (kid != 0) HunLingShopUILayer::sendHunLingShopBuyEvent(_shopData->getKeyId(), kid, 0);
}

void HunLingShopSelectUILayer::showMoneyNotEnoughUILayer(int moneyType) { MoneyNotEnoughUILayer::showBeside(_layer, moneyType, 1); }

// Runs for each posted buy event while this instance exists, including the one from its own buy
// button. The reveal is started here and not in buyButtonRespond, and it shows the row selected at
// that moment.
void HunLingShopSelectUILayer::handleHunLingShopBuyEvent(HunLingShopBuyEvent*) {
    refreshMoneyProjectNode();
    const int kid = selectedItemKid();
    if (kid != 0) HunLingShopUILayer::showHunLingGetEffectUILayer(kid);
}

// Money gained while the list is open, for example after a top-up, shows in the gold display
// without a rebuild.
void HunLingShopSelectUILayer::handleAddMoneyEvent(AddMoneyEvent*) { refreshMoneyProjectNode(); }
