/*
 * Plays the reveal of a newly gained party member: a timeline uncovers the figure, then the info
 * card. show() clears the previous layer, builds a new one around the member and adds it to the
 * running scene. From there the clip's frame events drive showNormalSprite() and showInfo(), with
 * fallbacks for a missing clip or a clip that ends without its info event. Touches on the card
 * come back through callbacks that refill its lists or open a detail view. Confirming resumes the
 * music, destroys the layer and posts the done event, in that order.
 */
#include "View/UI/Battle/CatchedEffectUILayer.h"

#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/TextUtil.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Platform/WeiXinAndroid.h"
#include "View/Sprite/RoleSprite.h"
#include "View/UI/TimelineHelper.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {
constexpr const char* kReveal = "animation0";
constexpr const char* kIdle = "animation1";
constexpr const char* kInfoEvent = "showInfo";
}  // namespace

CatchedEffectUILayer::~CatchedEffectUILayer() { engine::safeRelease(_member); }

// Retains the new member before releasing the old one; the early return leaves the reference count
// alone when the same member is set again.
void CatchedEffectUILayer::setMember(HunshiDataManager* member) {
    if (member == _member) return;
    engine::safeRetain(member);
    engine::safeRelease(_member);
    _member = member;
}

void CatchedEffectUILayer::show(HunshiDataManager* member) {
    // Holds the member across remove(), for a caller that passes the pointer this layer itself
    // keeps; setMember() takes the layer's own reference later.
    engine::RefGuard keep(member);
    remove();
    engine::Node* root = createUiLayer(member);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

void CatchedEffectUILayer::openLayout() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
}

// Sets no member and binds no buttons: it only loads the layout and starts the reveal.
engine::Node* CatchedEffectUILayer::createUiLayer() {
    openLayout();
    actionStart();
    return _layer;
}

engine::Node* CatchedEffectUILayer::createUiLayer(HunshiDataManager* member) {
    openLayout();
    setMember(member);
    if (auto* confirm = bindButton("confirm_Button", [this] { confirmButtonRespond(); }, kConfirmSound))
        TeachManager::getInstance()->addTeachNode("confirm_Button", confirm);
    bindButton("weixin_Button", [this] { weixinButtonRespond(); });
    _infoNode = findWidget<engine::Node>(kInfoNode);
    _infoPanel = findWidget<engine::Node>(kInfoPanel);
    // Hidden before the timeline starts, so the card stays out of sight until showInfo() turns it
    // visible.
    if (_infoPanel) _infoPanel->setVisible(false);
    actionStart();
    return _layer;
}

void CatchedEffectUILayer::actionStart() {
    popUpActionCallBack();
    // show() can reuse this instance, so the mark of an earlier reveal must go before the
    // last-frame callback reads it.
    _infoShown = false;
    auto* timeline = runLayoutTimeline(_layer, kLayoutFile, kReveal, false);
    // The capture waits for the info and its confirm button: a clip without them shows them at its end.
    if (!timeline->IsAnimationInfoExists(kReveal)) {
        // The callback captures _alive by value and tests it before touching this, since it may
        // run after the layer is gone.
        uilookup::endAsIfClipEnded(_layer, [this, alive = _alive] {
            if (!*alive) return;
            showNormalSprite();
            showInfo();
        });
        return;
    }
    timeline->setFrameEventCallFunc([this, alive = _alive](engine::timeline::Frame* frame) {
        if (*alive) onFrameEvent(frame);
    });
    // Catches a clip that ends without its info event. _infoShown is tested again in the inner
    // callback because the card may have been shown in between; a second showInfo() would fill the
    // card and push the wait event twice.
    timeline->setLastFrameCallFunc([this, alive = _alive] {
        if (!*alive || _infoShown) return;
        uilookup::endWithoutClip(_layer, kInfoEvent, [this, alive] {
            if (*alive && !_infoShown) showInfo();
        });
    });
}

// The clip sets the order of these steps, not the code. Events with other names are ignored.
void CatchedEffectUILayer::onFrameEvent(engine::timeline::Frame* frame) {
    if (!frame) return;
    const std::string& name = frame->getEvent();
    if (name == "playEffectMusic") {
        SoundPlayer::getInstance()->pauseBgMusic();
        SoundPlayer::getInstance()->playEffectMusic(kRevealSound);
    } else if (name == "show") {
        showNormalSprite();
    } else if (name == kInfoEvent) {
        showInfo();
    } else if (name == "showAnimation1") {
        // The idle loop reports no frame events.
        runLayoutTimeline(_layer, kLayoutFile, kIdle, true);
    }
}

void CatchedEffectUILayer::showNormalSprite() {
    engine::Node* place = findWidget<engine::Node>(kFigurePanel);
    if (!place || !_member) return;
    // Clears the figure by its tag first, so a repeated "show" event replaces it instead of
    // stacking a second one.
    place->removeChildByTag(kFigureTag, true);
    if (RoleSprite* figure = RoleSprite::create(_member, kFigureScale, 1)) place->addChild(figure, 0, kFigureTag);
}

membercard::Touches CatchedEffectUILayer::touches() {
    membercard::Touches t;
    t.soul = [this](int uid) { wuHunItemTouchedRespond(uid); };
    t.spirit = [this](int uid) { hunLingItemTouchedRespond(uid); };
    return t;
}

void CatchedEffectUILayer::showInfo() {
    // Set before the filling, so the last-frame fallback sees the card as shown. Without a member
    // the panel still appears, unfilled, and the wait event is still pushed.
    _infoShown = true;
    if (_infoPanel) _infoPanel->setVisible(true);
    if (_member) {
        membercard::fill(_infoNode, membercard::findRows(_infoNode, _infoPanel), _member,
                         membercard::valuesOf(_member), true, _alive, touches());
    }
    pushWaitEvent(2);
}

void CatchedEffectUILayer::setSelectedWuHunItemStatusByTag(int uid) { membercard::markSoul(rows(), uid); }
void CatchedEffectUILayer::setHunLingListByWuHunUid(int uid) {
    membercard::listSpirits(rows(), _member, uid, _alive, touches());
}
void CatchedEffectUILayer::setHunHuanListByWuHunUid(int uid) { membercard::listRings(rows(), _member, uid); }

void CatchedEffectUILayer::wuHunItemTouchedRespond(int uid) {
    setSelectedWuHunItemStatusByTag(uid);
    setHunLingListByWuHunUid(uid);
    setHunHuanListByWuHunUid(uid);
    membercard::showSoulDetail(_member, uid);
}

void CatchedEffectUILayer::hunLingItemTouchedRespond(int uid) { membercard::showSpiritDetail(_member, uid); }

void CatchedEffectUILayer::sendCatchEffectDoneEvent() { postGameEvent<CatchEffectDoneEvent>(); }

// Gone before the end is heard: a listener that opens the next reveal finds none.
void CatchedEffectUILayer::confirmButtonRespond() {
    SoundPlayer::getInstance()->resumeBgMusic();
    // This destroys the singleton, so nothing after it may use a member;
    // sendCatchEffectDoneEvent() is static and reads none.
    destroyUiLayer();
    sendCatchEffectDoneEvent();
}

// The tip numbers do not follow the sentence: weixinTip3 comes second and weixinTip2 closes it.
// Without a member the name is empty and the three texts are still joined.
std::string CatchedEffectUILayer::shareText() const {
    auto* texts = TextUtil::getInstance();
    return texts->getText("weixinTip1") + texts->getText("weixinTip3") + (_member ? _member->getName() : std::string()) +
           texts->getText("weixinTip2");
}

void CatchedEffectUILayer::weixinButtonRespond() { WeiXinAndroid::getInstance()->sendMsg(shareText()); }
