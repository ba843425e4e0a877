#include "View/UI/Battle/CatchedEffectUILayer.h"

#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Party/PartyWidgets.h"
#include "engine/Director.h"

void CatchedEffectUILayer::show(HunshiDataManager* member) {
    engine::Node* root = createUiLayer(member);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* CatchedEffectUILayer::createUiLayer() { return createUiLayer(nullptr); }

engine::Node* CatchedEffectUILayer::createUiLayer(HunshiDataManager* member) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _shownUid = member ? member->getUId() : 0;
    if (member) {
        partywidgets::loadImage(findWidget<engine::Node>("head_Image"), member->getHeadFileName());
        partywidgets::setStarName(findWidget<engine::Node>("name_Text"), member->getName(), member->getStar());
    }
    bindButton("confirm_Button", [this] { confirmButtonRespond(); }, partywidgets::kConfirmSound);
    runPopupAction(nullptr);
    return _layer;
}

void CatchedEffectUILayer::confirmButtonRespond() {
    SoundPlayer::getInstance()->resumeBgMusic();
    destroyUiLayer();
    postGameEvent<CatchEffectDoneEvent>();
}
