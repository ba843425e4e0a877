/*
 * Fills a detail pop-up from one table row looked up by id, keeping the id beside the borrowed row
 * so the picture can load even when the row is missing.
 */
#include "View/UI/Soul/HunLingInfoUILayer.h"

#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Soul/SoulRows.h"
#include "engine/Director.h"

void HunLingInfoUILayer::show(int hunlingKid) {
    // The old pop-up goes first, so a second show leaves one pop-up, the new row's.
    remove();
    engine::Node* root = createUiLayer(hunlingKid);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

// Shows the layout alone: no row is looked up and no close button is bound.
engine::Node* HunLingInfoUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* HunLingInfoUILayer::createUiLayer(int hunlingKid) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // The id and the row are both stored before initData, which reads them: the id for the head
    // picture, the row for the name, stars and description.
    _shownKid = hunlingKid;
    setHunlingData(soulrows::hunling(hunlingKid, "HunLingInfoUILayer"));
    initData();
    runPopupAction(nullptr);
    return _layer;
}

void HunLingInfoUILayer::initData() {
    bindButton("close_Button", [this] { closeButtonRespond(); }, soulrows::kCloseSound);
    partywidgets::loadImage(findWidget<engine::Node>("head_Image"), DataManager::getInstance()->getHunLingHeadTexture(_shownKid));
    // A missing row leaves the layout's own texts; the pop-up still closes.
    if (!_hunlingData) return;
    partywidgets::setText(findWidget<engine::Node>("name_Text"), _hunlingData->getName());
    soulrows::showStarsInChildOrder(findWidget<engine::Node>("star_Panel"), _hunlingData->getStar());
    partywidgets::setText(findWidget<engine::Node>("info_Text"), _hunlingData->getDes());
}
