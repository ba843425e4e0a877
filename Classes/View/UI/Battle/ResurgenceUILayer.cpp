/*
 * Drives the offer of a revival from the moment it is shown to one of two ends. A purchase goes
 * out through the payment channel or as a BuyStoreGoodsEvent, and the arrival of that event for
 * these goods announces the revival and removes the result screen. Closing the offer only hides it
 * and raises a notice beside it; closing the notice announces the refusal and then the battle's
 * end. Both ends finish in destroyInstance(), and the hidden root must stay on the scene until
 * then because the notice is found through its parent.
 */
#include "View/UI/Battle/ResurgenceUILayer.h"

#include "Base/Event/BattleEvents.h"
#include "Base/Event/StoreEvents.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/RecordTables.h"
#include "Platform/PaymentManager.h"
#include "View/Scene/BattleScene.h"
#include "View/UI/Battle/BattleCalculationUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/Log.h"

namespace {
const int kChannelCurrency = 900003;

StoreData* revivalRow() { return recordRowLogged<StoreData>("Store", ResurgenceUILayer::kGoodsKid, "ResurgenceUILayer"); }
}  // namespace

ResurgenceUILayer::ResurgenceUILayer() { GAME_EVENT_LISTEN(BuyStoreGoodsEvent, this, handleBuyStoreGoodsEvent); }

// Listeners are registered with this object's address, so they must be gone before it is.
ResurgenceUILayer::~ResurgenceUILayer() { GameEvent::removeAllGameEventListener(this); }

void ResurgenceUILayer::show() {
    remove();
    BattleScene::getInstance()->addChild(createUiLayer(), kZOrder);
}

engine::Node* ResurgenceUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton(kCloseButton, [this] { closeButtonRespond(); }, kCloseSound);
    bindButton(kResurgenceButton, [this] { resurgenceButtonRespond(); });
    if (auto* tips = findWidget<engine::Node>("tips_Panel")) tips->setVisible(false);
    initInfo();
    runPopupAction(nullptr);
    return _layer;
}

// The label is set even when the store row is missing, so the layout's own text does not stay.
void ResurgenceUILayer::initInfo() {
    auto* text = findWidget<engine::ui::Text>("costTip1_Text");
    StoreData* row = revivalRow();
    if (text) text->setString(row ? row->getDes2() : "");
}

void ResurgenceUILayer::resurgenceButtonRespond() {
    StoreData* row = revivalRow();
    if (!row) return;
    int type = row->getCostMoneyType();
    if (type == kChannelCurrency) {
        // The channel delivers the goods, if ever, as BuyStoreGoodsEvent.
        PaymentManager::getInstance()->pay(kGoodsKid);
        return;
    }
    // Without player data a priced offer counts as unaffordable, while cost type 0 is bought with
    // no balance check.
    PlayerDataManager* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    if (type == 0 || (player && player->isMoneyEnough(type, row->getCostCount())))
        sendBuyStoreGoodsEvent(kGoodsKid);
    else
        showMoneyNotEnoughUILayer(type);
}

void ResurgenceUILayer::closeButtonRespond() {
    if (_layer) _layer->setVisible(false);
    showResurgenceTipLayer();
}

void ResurgenceUILayer::showResurgenceTipLayer() {
    engine::Node* parent = _layer ? _layer->getParent() : nullptr;
    if (!parent) return;
    // getTipLayer() looks the notice up by name, so one left from before goes first.
    if (engine::Node* old = parent->getChildByName(kTipName)) parent->removeChild(old, true);
    engine::Node* tip = BaseUI::createUiLayer(kTipFile);
    tip->setName(kTipName);
    parent->addChild(tip, kTipZOrder);
    // The notice's button has the same name as the offer's, so the search is given the notice as
    // its root.
    bindButton(kCloseButton, [this] { tipCloseButtonRespond(); }, engine::ui::Button::kDefaultClickSound, tip);
}

engine::Node* ResurgenceUILayer::getTipLayer() const {
    engine::Node* parent = _layer ? _layer->getParent() : nullptr;
    return parent ? parent->getChildByName(kTipName) : nullptr;
}

void ResurgenceUILayer::tipCloseButtonRespond() {
    // destroyUiLayer() ends this instance while its own handler is still running; the guard keeps
    // the object until the handler returns.
    engine::RefGuard keep(this);
    if (engine::Node* tip = getTipLayer()) tip->getParent()->removeChild(tip, true);
    sendBattleResurgenceEvent(false);
    destroyUiLayer();
}

void ResurgenceUILayer::destroyUiLayer() {
    engine::RefGuard keep(this);
    sendBattleEndEvent();
    destroyInstance();
}

void ResurgenceUILayer::showMoneyNotEnoughUILayer(int moneyType) { MoneyNotEnoughUILayer::showBeside(_layer, moneyType); }

void ResurgenceUILayer::sendBattleEndEvent() { postBattleEndEvent(); }

void ResurgenceUILayer::sendBattleResurgenceEvent(bool resurgence) {
    postGameEvent<BattleResurgenceEvent>([&](BattleResurgenceEvent* e) { e->setResurgence(resurgence); });
}

void ResurgenceUILayer::sendBuyStoreGoodsEvent(int goodsKid) {
    postGameEvent<BuyStoreGoodsEvent>([&](BuyStoreGoodsEvent* e) { e->setGoodsKid(goodsKid); });
}

void ResurgenceUILayer::handleBuyStoreGoodsEvent(BuyStoreGoodsEvent* event) {
    if (event->getGoodsKid() != kGoodsKid) return;
    engine::RefGuard keep(this);
    sendBattleResurgenceEvent(true);
    // The result screen belongs to the defeat that has just been undone. This path calls
    // destroyInstance() directly, since destroyUiLayer() would also post the battle's end.
    if (BattleCalculationUILayer::isInstance()) BattleCalculationUILayer::getInstance()->destroyUiLayer();
    destroyInstance();
}
