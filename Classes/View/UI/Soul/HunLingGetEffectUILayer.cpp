/*
 * Plays a reveal driven by a layout timeline: building the layer pauses the music and starts
 * animation0, whose named frame events call back into the layer to swap in the icon, bring up the
 * info and hand over to the looping animation1. _infoShown records that the info is up, so the end
 * of the animation or the switch to the loop can supply it when no event did. Confirming resumes
 * the music, closes the layer and posts the item id.
 */
#include "View/UI/Soul/HunLingGetEffectUILayer.h"

#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Soul/SoulRows.h"
#include "View/UI/TimelineHelper.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"

namespace {
constexpr const char* kWho = "HunLingGetEffectUILayer";
}

void HunLingGetEffectUILayer::show(int itemKid) {
    engine::Node* root = createUiLayer(itemKid);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* HunLingGetEffectUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kBareLayoutFile), true);
    _infoShown = false;
    actionStart();
    return _layer;
}

engine::Node* HunLingGetEffectUILayer::createUiLayer(int itemKid) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _itemKid = itemKid;
    _infoShown = false;
    // Hidden and untouchable until showInfo turns both back on, so the reveal cannot be confirmed
    // before its info is up.
    if (auto* confirm = findWidget<engine::ui::Button>("confirm_Button")) {
        TeachManager::getInstance()->addTeachNode("confirm_Button", confirm);
        _confirmButton = bindButton("confirm_Button", [this] { confirmButtonRespond(); }, soulrows::kCloseSound);
        confirm->setVisible(false);
        confirm->setTouchEnabled(false);
    }
    bindButton("weixin_Button", [this] { weixinButtonRespond(); });
    _namePanel = findWidget<engine::Node>("name_Panel");
    if (_namePanel) _namePanel->setVisible(false);
    // Comes after the lookups and the hiding above: when animation0 is missing, runTimeline calls
    // showInfo before it returns, and that needs _namePanel and _confirmButton already set.
    actionStart();
    SoundPlayer::getInstance()->pauseBgMusic();
    SoundPlayer::getInstance()->playEffectMusic(kRevealSound);
    return _layer;
}

void HunLingGetEffectUILayer::runTimeline(const std::string& animation, bool loop) {
    if (!_layer) return;
    auto* timeline = runLayoutTimeline(_layer, kLayoutFile, animation, loop);
    // The callback holds its own copy of _alive and tests it before touching this, since the
    // timeline may fire once the layer object is gone.
    timeline->setFrameEventCallFunc([this, alive = _alive](engine::timeline::Frame* frame) {
        if (*alive) onFrameEvent(frame);
    });
    // Without the animation there is no last frame to wait for, so the end state is set here. A
    // missing animation1 changes nothing, because showInfoAtLast has already run by then.
    if (!timeline->IsAnimationInfoExists(animation)) {
        // The reveal ends at once: the icon and the info as the animation would have left them.
        if (!_infoShown) {
            showNormalSprite();
            showInfo();
        }
        return;
    }
    timeline->setLastFrameCallFunc([this, alive = _alive] {
        if (*alive) showInfoAtLast();
    });
}

// The guard keeps a normal run quiet: once the showInfo event has fired, reaching the last frame
// neither reports a missing name nor shows the info again.
void HunLingGetEffectUILayer::showInfoAtLast() {
    if (_infoShown) return;
    uilookup::tellMissingName(_layer, "showInfo");
    showInfo();
}

void HunLingGetEffectUILayer::actionStart() {
    BaseUI::popUpActionCallBack();
    runTimeline("animation0", false);
}

void HunLingGetEffectUILayer::onFrameEvent(engine::timeline::Frame* frame) {
    if (!frame) return;
    const std::string& event = frame->getEvent();
    if (event == "playEffectMusic") {
        SoundPlayer::getInstance()->pauseBgMusic();
        SoundPlayer::getInstance()->playEffectMusic(kRevealSound);
    } else if (event == "show") {
        showNormalSprite();
    } else if (event == "showInfo") {
        showInfo();
    } else if (event == "showAnimation1") {
        // The loop never ends: the info comes before it.
        showInfoAtLast();
        runTimeline("animation1", true);
    }
}

void HunLingGetEffectUILayer::showNormalSprite() {
    if (auto* pos = findWidget<engine::Node>("pos_Panel")) pos->removeChildByTag(kPlaceholderTag, true);
    partywidgets::loadImage(findWidget<engine::Node>("head_Image"),
                            DataManager::getInstance()->getDropItemIconTexture(_itemKid));
}

// The flag is set first so that later fallbacks stand down. The name needs both the Item row (its
// text) and the spirit row (its year, turned into a level); if either is missing the layout's text
// stays. The button is enabled outside that check, so the reveal can still be closed.
void HunLingGetEffectUILayer::showInfo() {
    _infoShown = true;
    if (_namePanel) {
        _namePanel->setVisible(true);
        auto* item = PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", _itemKid);
        HunlingItemData* spirit = soulrows::hunlingItem(_itemKid, kWho);
        if (item && spirit)
            partywidgets::setStarName(uilookup::seekWidget<engine::Node>(_namePanel, "name_Text"), item->getName(),
                                      yearToLevel(spirit->getYear()));
    }
    if (_confirmButton) {
        _confirmButton->setVisible(true);
        _confirmButton->setTouchEnabled(true);
    }
    pushWaitEvent(2);
}

void HunLingGetEffectUILayer::confirmButtonRespond() {
    SoundPlayer::getInstance()->resumeBgMusic();
    // Copied before the close, because _itemKid belongs to the instance that destroyUiLayer gives
    // up.
    const int kid = _itemKid;
    destroyUiLayer();
    sendHunLingGetEffectDoneEvent(kid);
}

void HunLingGetEffectUILayer::sendHunLingGetEffectDoneEvent(int itemKid) {
    postGameEvent<HunLingGetEffectDoneEvent>([itemKid](HunLingGetEffectDoneEvent* e) { e->setHunLingItemId(itemKid); });
}
