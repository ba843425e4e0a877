/*
 * Builds the prompt for a currency the player lacks and, on confirm, leads to the Store row that
 * sells it. showBeside is the way in: it has the layer built, which picks the offer by currency
 * and offer kind, and puts it next to the caller. Either button ends the instance.
 */
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"

#include "Base/Event/GameIds.h"
#include "Base/Util/TextUtil.h"
#include "View/UI/Shop/GoodsBuyConfirmUILayer.h"
#include "engine/Log.h"

namespace {
constexpr int kConfirmSound = 6007;
constexpr int kCancelSound = 6008;
}  // namespace

engine::Node* MoneyNotEnoughUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(_layer);
    return _layer;
}

engine::Node* MoneyNotEnoughUILayer::createUiLayer(int moneyType, int offerKind) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (moneyType == MoneyTypeKid_Gold) {
        _type = MoneyNotEnoughType_Gold;
        // Gold with offer kind 2 leads to row 19107, with the default kind 1 to row 19102. Other
        // currencies do not touch _storeKid, and 0 means no offer.
        _storeKid = offerKind == kSaleBagOffer ? kSaleBagGoldOffer : kGoldOffer;
    }
    initUi(_type);
    runPopupAction(_layer);
    return _layer;
}

void MoneyNotEnoughUILayer::initUi(MoneyNotEnoughType type) {
    bindButton(kCancelButton, [this] { cancelButtonRespond(); }, kCancelSound);
    bindButton(kConfirmButton, [this] { confirmButtonRespond(); }, kConfirmSound);
    if (type != MoneyNotEnoughType_Gold) return;
    if (auto* info = findWidget<engine::ui::Text>(kInfoText))
        info->setString(TextUtil::getInstance()->getText("moneyNotEnoughGold"));
}

void MoneyNotEnoughUILayer::confirmButtonRespond() {
    // The offer is opened first because it reads _storeKid from this instance, which the next line
    // destroys.
    showGoodsBuyConfirmLayer();
    destroyInstance();
}

void MoneyNotEnoughUILayer::cancelButtonRespond() { destroyInstance(); }

void MoneyNotEnoughUILayer::showGoodsBuyConfirmLayer() {
    // Only gold has an offer: a confirmation of no row would show an empty dialog.
    if (_storeKid == 0) {
        engine::log("MoneyNotEnoughUILayer: no offer for this currency, the prompt just closes");
        return;
    }
    GoodsBuyConfirmUILayer::getInstance()->show(_storeKid);
}

void MoneyNotEnoughUILayer::showBeside(engine::Node* callerRoot, int moneyType, int offerKind) {
    // The parent is checked before getInstance(), so a caller that is not shown creates no prompt
    // instance.
    engine::Node* parent = callerRoot ? callerRoot->getParent() : nullptr;
    if (!parent) {
        engine::log("MoneyNotEnoughUILayer: the caller is not shown, no prompt");
        return;
    }
    parent->addChild(getInstance()->createUiLayer(moneyType, offerKind), callerRoot->getLocalZOrder());
}
