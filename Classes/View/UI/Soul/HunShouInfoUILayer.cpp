#include "View/UI/Soul/HunShouInfoUILayer.h"

#include "Data/Prototype/PrototypeRecords.h"
#include "View/Sprite/RoleSprite.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Soul/SoulRows.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"

void HunShouInfoUILayer::show(int hunshouKid) {
    // The old pop-up goes first, so a second show leaves one pop-up, the new row's.
    remove();
    engine::Node* root = createUiLayer(hunshouKid);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* HunShouInfoUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* HunShouInfoUILayer::createUiLayer(int hunshouKid) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _shownKid = hunshouKid;
    setHunShouData(soulrows::hunshou(hunshouKid, "HunShouInfoUILayer"));
    initData();
    runPopupAction(nullptr);
    return _layer;
}

RoleSprite* HunShouInfoUILayer::getFigure() const {
    engine::Node* place = uilookup::seekWidget(_layer, kFigurePlace);
    return place ? dynamic_cast<RoleSprite*>(place->getChildByTag(kFigureTag)) : nullptr;
}

void HunShouInfoUILayer::initData() {
    bindButton("close_Button", [this] { closeButtonRespond(); }, soulrows::kCloseSound);
    engine::Node* place = findWidget<engine::Node>(kFigurePlace);
    // A missing row leaves the layout's own texts and no monster; the pop-up still closes.
    if (!_hunShouData) return;
    if (place) {
        // Scale 0 keeps the skeleton's own size; the sprite plays "stand" from its creation.
        if (RoleSprite* figure = RoleSprite::create(_hunShouData->getFileName(), "pi_" + _hunShouData->getSkinName(),
                                                    "", 0.0f, kFigureFacing))
            place->addChild(figure, 0, kFigureTag);
    }
    partywidgets::setText(findWidget<engine::Node>("name_Text"), _hunShouData->getName());
    soulrows::showStarsInChildOrder(findWidget<engine::Node>("star_Panel"), _hunShouData->getStar());
    partywidgets::setText(findWidget<engine::Node>("info_Text"), _hunShouData->getDes());
}
