/*
 * Presents one "HunshiShop" offer as a pop-up and turns its buttons into a payment, a purchase
 * event or a battle. Opening it by row id creates a preview member, which the layer retains, then
 * fills the card and the price. The row itself is not kept: each method looks it up again through
 * _shopKid and copes with a missing one. buy() only starts a purchase. The reveal and the close
 * wait for a BuyHunshiEvent that carries this offer's id, so each way of paying can end in the
 * same handler.
 */
#include "View/UI/Party/BuyHunShiUILayer.h"

#include <cmath>

#include "Base/Event/BattleEvents.h"
#include "Base/Event/GameIds.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/StoreEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Prototype/PrototypeRules.h"
#include "Data/Role/HunshiDataManager.h"
#include "Platform/PaymentManager.h"
#include "View/UI/Battle/CatchedEffectUILayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/MemberCard.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/Log.h"

namespace {
// Null while no DataManager exists, so callers test the result before using it.
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

HunshiShopData* offerRow(int kid) {
    return PrototypeDataManager::getInstance()->getDataEntity<HunshiShopData>("HunshiShop", kid);
}

StoreData* storeRow(int kid) { return PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", kid); }
}  // namespace

// Both listeners live as long as the object and are dropped in the destructor. The end of a battle
// matters because a won fight changes how the challenge button looks.
BuyHunShiUILayer::BuyHunShiUILayer() {
    GAME_EVENT_LISTEN(BuyHunshiEvent, this, handleBuyHunshiEvent);
    GAME_EVENT_LISTEN(BattleEndEvent, this, handleBattleEndEvent);
}

// Unregistering keeps later events from reaching a destroyed object; the release pairs with the
// retain in createUiLayer(int).
BuyHunShiUILayer::~BuyHunShiUILayer() {
    GameEvent::removeAllGameEventListener(this);
    if (_hunShiDM) _hunShiDM->release();
}

// Binds no button, sets no offer id and sends no pause event; all of that belongs to the overload
// that takes a row id.
engine::Node* BuyHunShiUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    return _layer;
}

engine::Node* BuyHunShiUILayer::createUiLayer(int hunshiShopKid) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // Has to be set before setChallengeButtonState() and initInfo(), since both find their row
    // through it.
    _shopKid = hunshiShopKid;
    bindButton("close_Button", [this] { destroyUiLayer(); }, partywidgets::kCloseSound);
    bindButton("buy_Button", [this] { buy(); }, partywidgets::kConfirmSound);
    bindButton("challenge_Button", [this] { challengeButtonRespond(); }, partywidgets::kConfirmSound);
    setChallengeButtonState();
    _info = findWidget<engine::Node>(kCard);
    HunshiDataManager* member = DataManager::isInstance() ? DataManager::getInstance()->createShopHunShi(_shopKid) : nullptr;
    if (!member) engine::log("BuyHunShiUILayer: offer %d has no member to show", _shopKid);
    // The new member is retained before the old one is released, so receiving the same object
    // twice could not drop its last reference. A null member is stored as null and leaves the card
    // unfilled.
    if (member) member->retain();
    if (_hunShiDM) _hunShiDM->release();
    _hunShiDM = member;
    initInfo();
    runPopupAction(_layer->getChildByName(kPopupPanelName));
    // The 1 sent here is matched by a 0 in destroyUiLayer() and in handleBuyHunshiEvent(); a new
    // way of closing needs to send it too.
    pushVillagePauseEvent(1);
    return _layer;
}

void BuyHunShiUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

void BuyHunShiUILayer::initInfo() {
    if (_hunShiDM && _info) {
        const membercard::Rows rows = membercard::findRows(_info, _info);
        membercard::fillHead(_info, _hunShiDM);
        membercard::fillValues(_info, membercard::valuesOf(_hunShiDM));
        membercard::fillSouls(rows, _hunShiDM, _alive, membercard::defaultTouches(rows, _hunShiDM, _alive));
    }
    // Kept outside the check above so that the price is shown even when no member could be
    // created.
    setPrice();
}

// Works out currency and amount first, then lays out the button for one of two cases: real money
// with a yuan sign, or game money with its icon.
void BuyHunShiUILayer::setPrice() {
    if (auto* free = findWidget<engine::Node>("free_Image")) free->setVisible(false);
    HunshiShopData* offer = offerRow(_shopKid);
    if (!offer) {
        engine::log("BuyHunShiUILayer: no \"HunshiShop\" row %d to price", _shopKid);
        return;
    }
    int currency = offer->getMoneyType(), amount = offer->getPrice();
    // A nonzero store id means the "Store" row sets the price. If that row is missing, the offer's
    // own currency and price stay on display, whereas buy() logs and stops.
    if (offer->getStoreId() != 0) {
        if (StoreData* store = storeRow(prototype::storeKeyIdForHunshiOffer(offer->getStoreId()))) {
            currency = store->getCostMoneyType();
            amount = store->getCostCount();
        }
    }
    auto* cost = findWidget<engine::ui::TextBMFont>("cost_BitmapFontLabel");
    auto* yuan = findWidget<engine::Node>("yuan_Image");
    auto* icon = findWidget<engine::Node>("moneyIcon_Image");
    auto* buyButton = findWidget<engine::Node>("buy_Button");
    if (currency == MoneyTypeKid_RMB) {
        if (icon) icon->setVisible(false);
        // Positioning needs all three widgets, so one missing widget leaves the label and the yuan
        // sign as they were.
        if (!cost || !yuan || !buyButton) return;
        // Integer division drops the remainder: 600 shows as 6, and so does 650. The text is set
        // before the widths are read, because the centring depends on the label's new size.
        cost->setString(std::to_string(amount / 100));
        // Centres number, a gap of 2 and yuan sign as one group, cut to a whole coordinate. With a
        // button 207 wide, a number 60 and a sign 30, (207 - 60 - 30 - 2) / 2 is 57.5, so x is 57
        // and the sign starts at 57 + 60 + 2 = 119.
        const float x = std::trunc((buyButton->getContentSize().width - cost->getContentSize().width -
                                    yuan->getContentSize().width - 2.0f) / 2.0f);
        cost->setPosition(engine::Vec2(x, buyButton->getContentSize().height / 2));
        // Anchored at its left middle so that the x given next is the sign's left edge.
        yuan->setAnchorPoint(engine::Vec2(0, 0.5f));
        yuan->setPosition(engine::Vec2(x + cost->getContentSize().width + 2.0f, cost->getPositionY()));
        cost->setVisible(true);
        yuan->setVisible(true);
    } else {
        if (yuan) yuan->setVisible(false);
        if (icon) {
            icon->setVisible(true);
            partywidgets::loadImage(icon, DataManager::getInstance()->getMoneyLittleIconTexture(currency));
        }
        if (cost) cost->setString(formatMoney(amount));
    }
}

// Takes one of two routes by store id: store goods go through payment or BuyStoreGoodsEvent, other
// offers through BuyHunshiEvent. No money is deducted in this method; it only compares the
// balance.
void BuyHunShiUILayer::buy() {
    HunshiShopData* offer = offerRow(_shopKid);
    auto* p = player();
    if (!offer || !p) return;
    if (offer->getStoreId() != 0) {
        const int storeKid = prototype::storeKeyIdForHunshiOffer(offer->getStoreId());
        StoreData* store = storeRow(storeKid);
        if (!store) {
            engine::log("BuyHunShiUILayer: offer %d names no \"Store\" row %d", _shopKid, storeKid);
            return;
        }
        // Real money has no balance to compare, so the store row's id goes straight to the payment
        // manager.
        if (store->getCostMoneyType() == MoneyTypeKid_RMB) {
            PaymentManager::getInstance()->pay(storeKid);
        } else if (p->isMoneyEnough(store->getCostMoneyType(), store->getCostCount())) {
            // The goods come back as this offer's purchase event.
            postGameEvent<BuyStoreGoodsEvent>([storeKid](BuyStoreGoodsEvent* e) { e->setGoodsKid(storeKid); });
        } else {
            engine::log("钱不够");
            showMoneyNotEnough(store->getCostMoneyType());
        }
        // Ends the store route in every case, so the offer's own price is never applied on top of
        // it.
        return;
    }
    if (!p->isMoneyEnough(offer->getMoneyType(), offer->getPrice())) {
        engine::log("钱不够");
        showMoneyNotEnough(offer->getMoneyType());
        return;
    }
    HunshiDataManager* member = _hunShiDM;
    const int kid = _shopKid;
    // The initialiser captures locals by reference, so it must have run before buy() returns.
    postGameEvent<BuyHunshiEvent>([&](BuyHunshiEvent* e) {
        e->setShopKId(kid);
        e->setHunshiDM(member);
    });
}

void BuyHunShiUILayer::showMoneyNotEnough(int moneyType) { MoneyNotEnoughUILayer::showBeside(_layer, moneyType); }

void BuyHunShiUILayer::challengeButtonRespond() {
    engine::log("挑战");
    HunshiShopData* offer = offerRow(_shopKid);
    auto* p = player();
    // A fight id of 0 means the offer has no challenge.
    if (!offer || !p || offer->getFightId() == 0) return;
    // A fight already won is not started again; the player gets a tip instead.
    if (p->getNpcFightState(offer->getFightId())) {
        TipsUiLayer::getInstance()->showTipsByTextUtilName(kWonTipKey, partywidgets::kTipSeconds);
        return;
    }
    // The fight needs the current map's id, so without a map controller the press does nothing.
    if (!VillageMapControler::isInstance()) return;
    DataManager::getInstance()->fightWithNpc(offer->getFightId(), VillageMapControler::getInstance()->getMapId());
    postGameEvent<ShowBattleStartEffectEvent>();
}

// Fight id 0 hides and disables the button, a won fight dims it, and in other cases the button is
// left as it is. It also runs after battles, when the widget may not be found, hence the early
// return.
void BuyHunShiUILayer::setChallengeButtonState() {
    auto* challenge = findWidget<engine::ui::Button>("challenge_Button");
    HunshiShopData* offer = offerRow(_shopKid);
    auto* p = player();
    if (!challenge || !offer) return;
    if (offer->getFightId() == 0) {
        challenge->setVisible(false);
        challenge->setEnabled(false);
    } else if (p && p->getNpcFightState(offer->getFightId())) {
        challenge->setVisible(true);
        // Only the look changes. The button is not disabled here, so a press can still reach
        // challengeButtonRespond() and bring up the tip.
        challenge->setBright(false);
    }
}

void BuyHunShiUILayer::handleBuyHunshiEvent(BuyHunshiEvent* event) {
    // Another offer's purchase, or goods some other row sells, are not this offer's.
    if (event->getShopKId() == 0 || event->getShopKId() != _shopKid || !_layer) return;
    // An event without a member falls back to the previewed one, which this layer holds.
    HunshiDataManager* gained = event->getHunshiDM() ? event->getHunshiDM() : _hunShiDM;
    // Parent and z order are read while the layer still exists, because the reveal takes its place
    // in the tree. The reveal is also created before destroyInstance(), as the destructor gives up
    // the reference to the previewed member.
    engine::Node* parent = _layer->getParent();
    const int z = _layer->getLocalZOrder();
    if (gained && parent && !CatchedEffectUILayer::isInstance())
        if (engine::Node* reveal = CatchedEffectUILayer::getInstance()->createUiLayer(gained)) parent->addChild(reveal, z);
    // Gone before the reply: the story's next command may open the next offer at once.
    destroyInstance();
    pushCloseUiEvent(1);
    pushVillagePauseEvent(0);
}
