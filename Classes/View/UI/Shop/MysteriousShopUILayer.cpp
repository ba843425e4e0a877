/*
 * Lists the Store rows this build may sell, prices each by its currency and buys the selected one.
 * createUiLayer finds the widgets, fills the list and selects a row; from then on the list's
 * selection is the shared state, and both the info text and the buy button read the row's kid from
 * it. A purchase leaves as a payment call, a BuyStoreGoodsEvent or the shortage prompt, and the
 * gold display follows AddMoneyEvent.
 */
#include "View/UI/Shop/MysteriousShopUILayer.h"

#include <algorithm>
#include <cstdio>

#include "Base/Event/GameIds.h"
#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Base/Event/StoreEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Platform/PaymentManager.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Shop/SaleGiftBagUILayer.h"

namespace {
constexpr int kCloseButtonSound = 6008;
constexpr float kPriceGap = 2;

PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// Repeat 0 marks a row that can be bought once. Without player data the answer is false, so such a
// row is still listed.
bool boughtOnce(StoreData* row) {
    PlayerDataManager* p = player();
    return row->getRepeat() == 0 && p && p->isStoreIdBuyed(row->getKeyId());
}
}  // namespace

// The listener belongs to the instance, not to a layer: it starts before the first layer is built
// and ends with the destructor.
MysteriousShopUILayer::MysteriousShopUILayer() { GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent); }
MysteriousShopUILayer::~MysteriousShopUILayer() { GameEvent::removeAllGameEventListener(this); }

engine::Node* MysteriousShopUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (auto* close = findWidget<engine::Node>("close_Button")) TeachManager::getInstance()->addTeachNode("close_Button", close);
    bindButton("close_Button", [this] { closeButtonRespond(); }, kCloseButtonSound);
    bindButton(kGiftBagButton, [this] { goGiftBagShopButtonRespond(); });
    _infoText = findWidget<engine::ui::Text>("info_Text");
    _goodsListView = findWidget<engine::ui::ListView>("goods_ListView");
    // Needs _infoText and _goodsListView set above, since filling the list also selects a row and
    // writes its description.
    itemListViewInit();
    refreshMoneyProjectNode();
    // destroyUiLayer posts the matching 0, so closing has to go through it.
    pushVillagePauseEvent(1);
    runPopupAction(nullptr);
    runLOLCatAction();
    shoprow::addHorizontalScrollBar(_goodsListView);
    SoundPlayer::getInstance()->playEffectMusic(kOpenSound);
    return _layer;
}

void MysteriousShopUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    SoundPlayer::getInstance()->playEffectMusic(kCloseSound);
}

void MysteriousShopUILayer::closeButtonRespond() { destroyUiLayer(); }

std::vector<StoreData*> MysteriousShopUILayer::listedRows() {
    auto* store = PrototypeDataManager::getInstance();
    std::vector<StoreData*> rows;
    for (int kid : store->getAllDataEntityKeyIdsInTable("Store")) {
        auto* r = store->getDataEntity<StoreData>("Store", kid);
        // Platform -1 fits every build; another value must equal this build's platform.
        if (!r || (r->getPlatform() != -1 && r->getPlatform() != DataManager::kPlatform)) continue;
        if (r->getShopType() != kShopType || boughtOnce(r)) continue;
        rows.push_back(r);
    }
    // Rows of equal priority keep no fixed order.
    std::sort(rows.begin(), rows.end(), [](StoreData* a, StoreData* b) { return a->getShowPRI() < b->getShowPRI(); });
    return rows;
}

void MysteriousShopUILayer::itemListViewInit() {
    if (!_goodsListView) return;
    shoprow::RowTemplate tmpl;
    std::vector<engine::ui::Widget*> made;
    for (StoreData* r : listedRows()) {
        engine::ui::Widget* row = tmpl.newRow(r->getKeyId());
        // No row widget means the template gave nothing to fill. The rows made so far are still
        // added below.
        if (!row) break;
        if (r->getDiscount() > 0)
            if (auto* discount = shoprow::child<engine::Node>(row, shoprow::kDiscount)) discount->setVisible(true);
        if (auto* name = shoprow::child<engine::ui::Text>(row, shoprow::kName)) name->setString(r->getName());
        shoprow::setPicture(shoprow::child<engine::ui::ImageView>(row, shoprow::kIcon), r->getTexture());
        shoprow::addSparkle(row);
        // The press carries no kid: buyButtonRespond takes the row selected in the list, whichever
        // row's button was pressed.
        if (auto* buy = bindButton(shoprow::kBuy, [this] { buyButtonRespond(); }, engine::ui::Button::kDefaultClickSound, row)) {
            char name[32];
            std::snprintf(name, sizeof name, "buy_Button_%d", r->getKeyId());
            // Renamed only after bindButton has found it by the name shared by all rows. The name
            // then tells the rows apart for the teach nodes: kid 123 gives "buy_Button_123".
            buy->setName(name);
            TeachManager::getInstance()->addTeachNode(name, buy);
        }
        if (auto* count = shoprow::child<engine::ui::TextBMFont>(row, shoprow::kCount))
            count->setString("+" + formatMoney(r->getGotCount()));
        layoutPrice(row, r);
        made.push_back(row);
    }
    _goodsListView->pushBackCustomItems(made);
    // The rows must be in the list before this, because marking and the info text both read the
    // selected item.
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    // The lambda holds its own copy of the alive flag, so a late list event can test it without
    // touching a destroyed screen.
    _goodsListView->addEventListener([this, alive = _alive](engine::Ref* sender, engine::ui::ListView::EventType type) {
        if (*alive) itemTouchedRespond(sender, type);
    });
}

void MysteriousShopUILayer::layoutPrice(engine::Node* row, StoreData* store) {
    auto* cost = shoprow::child<engine::ui::TextBMFont>(row, shoprow::kCost);
    auto* money = shoprow::child<engine::ui::ImageView>(row, shoprow::kMoneyIcon);
    auto* yuan = shoprow::child<engine::ui::ImageView>(row, shoprow::kYuan);
    auto* free = shoprow::child<engine::Node>(row, shoprow::kFree);
    // All four widgets are needed, as each currency shows some and hides others; a row lacking one
    // keeps its layout's look.
    if (!cost || !money || !yuan || !free) return;
    const int currency = store->getCostMoneyType();
    if (currency == MoneyTypeKid_None) {
        cost->setVisible(false);
        money->setVisible(false);
        yuan->setVisible(false);
        free->setVisible(true);
    } else if (currency == MoneyTypeKid_RMB) {
        cost->setVisible(true);
        // The count is in hundredths and the division is whole: 600 shows "6". The text is set
        // before the widths are read below, since the centring depends on the final label width.
        cost->setString(std::to_string(store->getCostCount() / 100));
        money->setVisible(false);
        free->setVisible(false);
        yuan->setVisible(true);
        // Price, a 2-unit gap and the sign centred as one group on the button.
        engine::Node* button = cost->getParent();
        const engine::Size b = button ? button->getContentSize() : engine::Size();
        const float w1 = cost->getContentSize().width, w2 = yuan->getContentSize().width;
        // With a button 100 wide, a price of 40 and a sign of 18, x is (100 - 40 - 18 - 2) / 2 =
        // 20; the sign starts at 20 + 40 + 2 = 62 and ends at 80, leaving 20 on both sides. The
        // cast drops fractions to keep x on a whole unit. The sum takes x as the price's left
        // edge, so it relies on a left-anchored cost label.
        const float x = float(int((b.width - w1 - w2 - kPriceGap) / 2));
        cost->setPosition(engine::Vec2(x, b.height / 2));
        yuan->setAnchorPoint(engine::Vec2(0, 0.5f));
        yuan->setPosition(engine::Vec2(x + w1 + kPriceGap, cost->getPositionY()));
    } else {
        cost->setString(formatMoney(store->getCostCount()));
        money->setVisible(true);
        if (DataManager::isInstance()) money->loadTexture(DataManager::getInstance()->getMoneyLittleIconTexture(currency));
        money->ignoreContentAdaptWithSize(true);
        yuan->setVisible(false);
        free->setVisible(false);
    }
}

void MysteriousShopUILayer::itemTouchedRespond(engine::Ref*, engine::ui::ListView::EventType type) {
    // Acts when the touch ends, not when it starts, so the mark and text change once per tap.
    if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END || !_goodsListView) return;
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
}

// The index is not used; markSelected and refreshInfoText ask the list itself.
void MysteriousShopUILayer::setSelectedItemStatus(int) {
    shoprow::markSelected(_goodsListView);
    refreshInfoText();
}

void MysteriousShopUILayer::refreshInfoText() {
    if (!_infoText) return;
    // A tag of 0 stands for no selection, and an empty list then shows kEmptyText.
    const int kid = shoprow::selectedTag(_goodsListView);
    auto* row = kid ? PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", kid) : nullptr;
    _infoText->setString(row ? shoprow::infoLine(row->getName(), row->getDes()) : kEmptyText);
}

void MysteriousShopUILayer::buyButtonRespond() {
    const int kid = shoprow::selectedTag(_goodsListView);
    auto* row = kid ? PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", kid) : nullptr;
    PlayerDataManager* p = player();
    if (!row || !p) return;
    // The list is filled once, when the screen is built, so a one-time row bought since then is
    // still there and has to be refused here.
    if (boughtOnce(row)) {
        shoprow::showTip(shoprow::quotedTip(row->getName(), "canBuyOnceTip"));
        return;
    }
    // A full hunshi bag is refused before any way of paying is tried, so nothing is charged for
    // goods that cannot be held.
    if (row->getGotItemKid() == MoneyTypeKid_HunshiBag && p->isMoneyCountMax(MoneyTypeKid_HunshiBag)) {
        shoprow::showTip(shoprow::quotedTip(row->getName(), "moneyCountMax"));
        return;
    }
    const int currency = row->getCostMoneyType();
    // Real money is not part of the player's balance, so this case leaves before isMoneyEnough.
    if (currency == MoneyTypeKid_RMB) {
        PaymentManager::getInstance()->pay(kid);
        return;
    }
    // A free row skips the balance check. The screen only posts the request here and stays open.
    if (currency == MoneyTypeKid_None || p->isMoneyEnough(currency, row->getCostCount())) sendBuyStoreGoodsEvent(kid);
    else showMoneyNotEnoughUILayer(currency);
}

void MysteriousShopUILayer::sendBuyStoreGoodsEvent(int kid) {
    postGameEvent<BuyStoreGoodsEvent>([kid](BuyStoreGoodsEvent* e) { e->setGoodsKid(kid); });
}

void MysteriousShopUILayer::showMoneyNotEnoughUILayer(int moneyType) { MoneyNotEnoughUILayer::showBeside(_layer, moneyType, 1); }

// The gift-bag shop is added beside this screen at the same z-order, and this screen is not
// closed.
void MysteriousShopUILayer::goGiftBagShopButtonRespond() {
    engine::Node* parent = _layer ? _layer->getParent() : nullptr;
    if (!parent) return;
    parent->addChild(SaleGiftBagUILayer::getInstance()->createUiLayer(), _layer->getLocalZOrder());
}

void MysteriousShopUILayer::handleAddMoneyEvent(AddMoneyEvent*) { refreshMoneyProjectNode(); }
void MysteriousShopUILayer::refreshMoneyProjectNode() { shoprow::refreshGold(_layer); }
