/*
 * Builds a pop-up card for one "Hunshi" row and answers touches on its soul and spirit rows. The
 * overload with an id looks up the row, and initData() creates a member from it and fills the
 * card; show() does this and adds the result to the running scene. Touch handlers pass uids back
 * into this class, which finds the list widgets again through _infoPanel each time. That pointer
 * therefore has to match the current layer.
 */
#include "View/UI/Party/HunShiInfoUILayer.h"

#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Log.h"

HunShiInfoUILayer::~HunShiInfoUILayer() { engine::safeRelease(_member); }

void HunShiInfoUILayer::setHunShiDM(HunshiDataManager* member) {
    if (member == _member) return;
    // Retain comes before release, and either pointer may be null. The reference is given back by
    // the next call or by the destructor.
    engine::safeRetain(member);
    engine::safeRelease(_member);
    _member = member;
}

void HunShiInfoUILayer::show(int hunshiKid) {
    // An earlier card is removed first, so two never stand in the scene together.
    remove();
    engine::Node* root = createUiLayer(hunshiKid);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* HunShiInfoUILayer::createUiLayer() {
    resetLayer();
    // Cleared because it pointed into the tree that was just reset.
    _infoPanel = nullptr;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* HunShiInfoUILayer::createUiLayer(int hunshiKid) {
    resetLayer();
    _infoPanel = nullptr;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _hunshiKid = hunshiKid;
    auto* store = PrototypeDataManager::isInstance() ? PrototypeDataManager::getInstance() : nullptr;
    // With no table store or no such row this is null, and initData() then leaves the card empty.
    setHunShiData(store ? store->getDataEntity<HunshiData>("Hunshi", hunshiKid) : nullptr);
    initData();
    runPopupAction(nullptr);
    return _layer;
}

membercard::Rows HunShiInfoUILayer::rows() const { return membercard::findRows(_infoPanel, _infoPanel); }

// The handlers capture this layer and receive uids, so they hold no pointer to a soul or spirit.
membercard::Touches HunShiInfoUILayer::touches() {
    membercard::Touches t;
    t.soul = [this](int uid) { hunShiWuHunItemTouchedRespond(uid); };
    t.spirit = [this](int uid) { hunLingItemTouchedRespond(uid); };
    return t;
}

void HunShiInfoUILayer::initData() {
    bindButton("close_Button", [this] { closeButtonRespond(); }, partywidgets::kCloseSound);
    _infoPanel = findWidget<engine::Node>(kInfoPanel);
    if (!_hunshiData) {
        engine::log("HunShiInfoUILayer: no \"Hunshi\" row %d, the card stays empty", _hunshiKid);
        // Drops the member of a previously shown row, so that the getter does not go on returning
        // it.
        setHunShiDM(nullptr);
        return;
    }
    setHunShiDM(DataManager::getInstance()->createHunshi(_hunshiData->getKeyId()));
    if (!_member) return;
    membercard::fillHead(_infoPanel, _member);
    auto* store = PrototypeDataManager::getInstance();
    // A missing type row costs only the picture; the soul rows and the description are still
    // filled.
    if (auto* type = store->getDataEntity<HunshiTypeData>("HunshiType", _member->getHunshiType()))
        partywidgets::loadImage(uilookup::seekWidget<engine::ui::ImageView>(_infoPanel, "hunshiType_Image"),
                                type->getTexture());
    else
        engine::log("HunShiInfoUILayer: no \"HunshiType\" row %d, its picture stays as it was", _member->getHunshiType());
    membercard::fillSouls(rows(), _member, _alive, touches());
    partywidgets::setText(findWidget<engine::ui::Text>("info_Text"), _hunshiData->getDes());
}

void HunShiInfoUILayer::setSelectedHunShiWuHunItemStatusByTag(int uid) { membercard::markSoul(rows(), uid); }

void HunShiInfoUILayer::setHunShiHunLingListByWuHunUid(int wuhunUid) {
    // The spirit rows are listed anew, so the touch handlers are passed in again; the ring list
    // takes none.
    membercard::listSpirits(rows(), _member, wuhunUid, _alive, touches());
}

void HunShiInfoUILayer::setHunShiHunHuanListByWuHunUid(int wuhunUid) {
    membercard::listRings(rows(), _member, wuhunUid);
}

// Marks the touched soul, switches both dependent lists to it, then opens its detail.
void HunShiInfoUILayer::hunShiWuHunItemTouchedRespond(int wuhunUid) {
    setSelectedHunShiWuHunItemStatusByTag(wuhunUid);
    setHunShiHunLingListByWuHunUid(wuhunUid);
    setHunShiHunHuanListByWuHunUid(wuhunUid);
    membercard::showSoulDetail(_member, wuhunUid);
}

void HunShiInfoUILayer::hunLingItemTouchedRespond(int hunlingUid) { membercard::showSpiritDetail(_member, hunlingUid); }
