/*
 * Shows one shop skill with its price and the member who would learn it, then turns the confirm
 * button into a SkillLearnEvent. The member and the shop row's kid are stored when the layer is
 * built, and the row is looked up again on confirming. The code here neither takes the money nor
 * adds the skill.
 */
#include "View/UI/Party/SkillLearnConfirmUILayer.h"

#include "Base/Event/PurchaseEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/Log.h"

namespace {
HunjiShopData* shopRow(int kid) {
    return PrototypeDataManager::getInstance()->getDataEntity<HunjiShopData>("HunjiShop", kid);
}
}  // namespace

SkillLearnConfirmUILayer::~SkillLearnConfirmUILayer() {
    if (_hunShiDM) _hunShiDM->release();
}

engine::Node* SkillLearnConfirmUILayer::createUiLayer() {
    resetLayer();
    // The qualified name is needed: the overloads of this class hide the BaseUI one that takes a
    // file name.
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* SkillLearnConfirmUILayer::createUiLayer(HunshiDataManager* member, int shopKid) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // Retaining before releasing matters when the same member is passed again, as the release
    // could otherwise drop its last reference.
    if (member) member->retain();
    if (_hunShiDM) _hunShiDM->release();
    _hunShiDM = member;
    _shopKid = shopKid;
    // Reads _hunShiDM and _shopKid, so it must follow their assignment.
    initBase();
    runPopupAction(nullptr);
    return _layer;
}

void SkillLearnConfirmUILayer::initBase() {
    // Bound before the row lookup, so the pop-up can still be closed when the shop row is missing.
    bindButton("confirm_Button", [this] { confirmLearn(); }, partywidgets::kConfirmSound);
    bindButton("close_Button", [this] { destroyUiLayer(); }, partywidgets::kCloseSound);
    if (_hunShiDM) {
        partywidgets::setNumber(findWidget<engine::Node>("lv_BitmapFontLabel"), _hunShiDM->getLevel());
        partywidgets::setStarName(findWidget<engine::Node>("hunShiName_Text"), _hunShiDM->getName(), _hunShiDM->getStar());
    }
    HunjiShopData* shop = shopRow(_shopKid);
    if (!shop) {
        engine::log("SkillLearnConfirmUILayer: no \"HunjiShop\" row %d to show", _shopKid);
        return;
    }
    partywidgets::setText(findWidget<engine::Node>("skillName_Text"), shop->getName());
    partywidgets::setText(findWidget<engine::Node>("info_Text"), shop->getDes());
    if (auto* skill = PrototypeDataManager::getInstance()->getDataEntity<HunjiData>("Hunji", shop->getHunJiKid()))
        partywidgets::setNumber(findWidget<engine::Node>("hunLi_BitmapFontLabel"), skill->getHunliCost());
    partywidgets::loadImage(findWidget<engine::Node>("cost_Sprite"),
                            DataManager::getInstance()->getMoneyLittleIconTexture(shop->getMoneyType()));
    partywidgets::setText(findWidget<engine::Node>("cost_BitmapFontLabel"), formatMoney(shop->getPrice()));
}

void SkillLearnConfirmUILayer::confirmLearn() {
    HunjiShopData* shop = shopRow(_shopKid);
    auto* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    if (!shop || !player || !_hunShiDM) return;
    if (!player->isMoneyEnough(shop->getMoneyType(), shop->getPrice())) {
        // The confirmation stays open under the prompt, and no event is posted.
        MoneyNotEnoughUILayer::showBeside(_layer, shop->getMoneyType());
        return;
    }
    // The extra reference keeps the member alive until the event call returns, even if this
    // instance lets go of its own. The lambda reads these locals, not the fields.
    HunshiDataManager* member = _hunShiDM;
    member->retain();
    const int kid = _shopKid;
    postGameEvent<SkillLearnEvent>([&](SkillLearnEvent* e) {
        e->setHunShiDM(member);
        e->setHunJiShopKid(kid);
    });
    member->release();
    destroyInstance();
}
