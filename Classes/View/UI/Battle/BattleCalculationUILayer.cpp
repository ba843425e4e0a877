/*
 * Runs the end of a battle from the result to the battle-end event. Showing the screen loads the
 * layout, stores party and result, then sets the spoken line, music and drops and arms one
 * background touch. On a win that touch leads to a growth presentation, whose done event comes
 * back through the listener and ends the battle; an empty party ends it at once. On a loss the
 * touch clears the pop-up, the line and the role, and goes no further.
 */
#include "View/UI/Battle/BattleCalculationUILayer.h"

#include "Base/Event/BattleEvents.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/TextUtil.h"
#include "Control/Battle/BattleController.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "View/Scene/BattleScene.h"
#include "View/UI/Battle/BattleUiLayer.h"
#include "View/UI/Battle/GetItemUILayer.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Soul/HunLingLevelUpUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
const int kFirstSpriteId = 100101;
}

BattleCalculationUILayer::BattleCalculationUILayer() {
    // Registered once per instance rather than once per screen, so the handler can run while no
    // layer is up; checkBattleEnd tests for that.
    GAME_EVENT_LISTEN(RoleLevelUpActionDoneEvent, this, handleRoleLevelUpActionDoneEvent);
}

// Without this, a later event would call into a destroyed object.
BattleCalculationUILayer::~BattleCalculationUILayer() { GameEvent::removeAllGameEventListener(this); }

void BattleCalculationUILayer::show(const std::map<int, RoleDataManager*>& roles, int result) {
    remove();
    engine::Node* root = createUiLayer(roles, result);
    BattleScene::getInstance()->addChild(root, kZOrder);
}

// Loads the bare layout. Party, result and the ended flag are left to the overload with arguments,
// which calls this first.
engine::Node* BattleCalculationUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    return _layer;
}

// Works on the offset from the first id: 100103 gives 2 and hero2, while 100101 and 100104 give 0
// and 3 and share hero3. Any other id, 0 included, falls to the default picture.
const char* BattleCalculationUILayer::portraitFor(int spriteId) {
    switch (spriteId - kFirstSpriteId) {
        case 2: return "halfHead_hero2.png";
        case 0:
        case 3: return "halfHead_hero3.png";
        default: return "halfHead_hero.png";
    }
}

engine::Node* BattleCalculationUILayer::createUiLayer(const std::map<int, RoleDataManager*>& roles, int result) {
    // The caller's entries are copied before the old layer is reset, so the reset cannot disturb
    // the map being read.
    engine::Map<int, RoleDataManager*> copy;
    for (auto& kv : roles) copy.insert(kv.first, kv.second);
    createUiLayer();
    // These must be set before initDropAndChatInfo, which branches on _result. Clearing _ended
    // lets the new screen end its battle even if the instance has already ended one.
    _roles = copy;
    _result = result;
    _ended = false;
    _chatPanel = findWidget<engine::ui::Widget>(kChatPanel);
    // With no data manager or no player the sprite id becomes 0, which gives the default portrait.
    PlayerDataManager* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    if (auto* head = findWidget<engine::ui::ImageView>("head_Image")) {
        head->loadTexture(portraitFor(player ? player->getSpriteId() : 0));
        // The image takes the size of its texture, so a portrait is not stretched to the size set
        // in the layout.
        head->ignoreContentAdaptWithSize(true);
    }
    initDropAndChatInfo();
    return _layer;
}

void BattleCalculationUILayer::initDropAndChatInfo() {
    auto* chat = findWidget<engine::ui::Text>("chat_Text");
    auto* fight = FightDataManager::getInstance();
    auto* sound = SoundPlayer::getInstance();
    if (_result == FightResult_Win) {
        _winLine = engine::random(1, kWinLines);
        if (chat) chat->setString(TextUtil::getInstance()->getText("battleWinTips" + std::to_string(_winLine)));
        sound->playBgMusic(kWinMusic, false);
        // The check holds back the voice alone; the music above plays either way.
        if (fight->canPlaySoundEffect()) sound->playEffectMusic(kWinSoundBase + _winLine);
        if (!fight->getDropItemList().empty()) showDropItemUILayer();
    } else {
        if (chat) chat->setString(TextUtil::getInstance()->getText("battleLose"));
        sound->playBgMusic(kLoseMusic, false);
        if (fight->canPlaySoundEffect()) sound->playEffectMusic(kLoseSound);
    }
    if (auto* bg = findWidget<engine::ui::Widget>(kBgPanel)) {
        bg->setTouchEnabled(true);
        // Acting on ENDED makes one tap count once, not again for its press and moves.
        bg->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) touchRespond();
        });
    }
    // Asking isInstance first avoids creating the battle UI just to leave auto fight.
    if (BattleUiLayer::isInstance()) BattleUiLayer::getInstance()->quitAutoFightUILayer();
}

void BattleCalculationUILayer::showDropItemUILayer() {
    auto* drops = GetItemUILayer::getInstance();
    drops->show(FightDataManager::getInstance()->getDropItemList(), false);
    // It closes through this screen's touch, so its panels let touches through.
    for (engine::Node* n : {drops->getLayer(), uilookup::seekWidget(drops->getLayer(), "root_Panel")})
        if (auto* w = dynamic_cast<engine::ui::Widget*>(n)) w->setTouchEnabled(false);
}

// Shared first steps for win and loss, then the branch. With the background's touch switched off,
// a second tap cannot start the presentation twice.
void BattleCalculationUILayer::touchRespond() {
    if (GetItemUILayer::isInstance()) GetItemUILayer::getInstance()->close();
    if (_chatPanel) _chatPanel->setVisible(false);
    if (auto* battle = BattleController::getInstance()) battle->hideRole();
    // Touches go off first: what follows may end the battle and free this screen.
    if (auto* bg = findWidget<engine::ui::Widget>(kBgPanel)) bg->setTouchEnabled(false);
    if (_result != FightResult_Win) return;
    // A nonzero id selects the HunLing presentation, zero the role one.
    if (FightDataManager::getInstance()->getFightSltId() != 0)
        showHunLingLevelUpUiLayer();
    else
        showLevelUpUiLayer();
}

std::map<int, RoleDataManager*> BattleCalculationUILayer::roles() const {
    return std::map<int, RoleDataManager*>(_roles.begin(), _roles.end());
}

void BattleCalculationUILayer::showLevelUpUiLayer() {
    // With nobody to present there would be no done event to wait for, so the battle ends
    // directly.
    if (_roles.empty()) {
        checkBattleEnd();
        return;
    }
    RoleLevelUpUILayer::getInstance()->show(roles(), true, false, 0);
}

void BattleCalculationUILayer::showHunLingLevelUpUiLayer() {
    if (_roles.empty()) {
        checkBattleEnd();
        return;
    }
    HunLingLevelUpUILayer::getInstance()->show(roles(), true);
}

void BattleCalculationUILayer::handleRoleLevelUpActionDoneEvent(RoleLevelUpActionDoneEvent* event) {
    // Both conditions must hold: a done event from outside a battle, or with another show state,
    // leaves this battle running.
    if (event->getIsInBattle() && event->getShowState() == 0) checkBattleEnd();
}

// Once per screen: a second done event (a presentation left over) ends nothing more.
void BattleCalculationUILayer::checkBattleEnd() {
    if (_ended || !_layer) return;
    // Set before sending, so a done event raised while the battle is ending finds the flag and
    // stops. Nothing after the send uses this object, which may be gone by then.
    _ended = true;
    sendBattleEndEvent();
}

void BattleCalculationUILayer::sendBattleEndEvent() { postBattleEndEvent(); }
