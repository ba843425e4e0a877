/*
 * Runs a sequence of pages, one for each member, with _index pointing into _keys. A page lists the
 * member's spirits and waits for the confirm, which either moves straight on or hides the layer
 * behind the level-up presentation until that reports back by event. After the last key the run
 * posts its own RoleLevelUpActionDoneEvent and destroys the instance. The same event type thus
 * travels both ways, and its show state tells them apart: 1 resumes the run, 0 announces its end.
 */
#include "View/UI/Soul/HunLingLevelUpUILayer.h"

#include <algorithm>

#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/CustomAction.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/TextUtil.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/Sprite/RoleSprite.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Soul/SoulRows.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"

// Listens for the object's whole life, not just while a page is up; the destructor removes the
// listener so that no event reaches a dead object.
HunLingLevelUpUILayer::HunLingLevelUpUILayer() {
    GAME_EVENT_LISTEN(RoleLevelUpActionDoneEvent, this, handleRoleLevelUpActionDoneEvent);
}

HunLingLevelUpUILayer::~HunLingLevelUpUILayer() { GameEvent::removeAllGameEventListener(this); }

void HunLingLevelUpUILayer::show(const std::map<int, RoleDataManager*>& roles, bool isInBattle) {
    remove();
    engine::Node* root = createUiLayer(roles, isInBattle);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

void HunLingLevelUpUILayer::show(RoleDataManager* role, bool isInBattle) {
    std::map<int, RoleDataManager*> one;
    // A null role leaves the map empty, and the run then goes straight to its delayed close and
    // still posts the end event.
    if (role) one[role->getFightPosition()] = role;
    show(one, isInBattle);
}

engine::Node* HunLingLevelUpUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    SoundPlayer::getInstance()->playEffectMusic(kOpenSound);
    return _layer;
}

engine::Node* HunLingLevelUpUILayer::createUiLayer(const std::map<int, RoleDataManager*>& roles, bool isInBattle) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _isInBattle = isInBattle;
    _roles.clear();
    _keys.clear();
    // Null members are dropped from both containers, so each key in _keys has an entry in _roles.
    // With {2: A, 5: null, 7: B}, _keys becomes {2, 7} and index 1 leads to key 7, member B.
    for (const auto& [key, role] : roles) {
        if (!role) continue;
        _roles.insert(key, role);
        _keys.push_back(key);
    }
    _rootPanel = findWidget<engine::Node>(kPopupPanelName);
    _infoPanel = findWidget<engine::ui::Widget>("info_Panel");
    _levelUpPanel = findWidget<engine::Node>("levelUp_Panel");
    _listView = findWidget<engine::ui::ListView>("arrt_ListView");
    // Needs the panels and the list looked up above, since it shows the first page, or schedules
    // the close on _infoPanel, before it returns.
    initBaseInfo();
    SoundPlayer::getInstance()->playEffectMusic(kOpenSound);
    return _layer;
}

void HunLingLevelUpUILayer::initBaseInfo() {
    auto* confirm = bindButton("confirm_Button", [this] { confirmButtonRespond(); }, soulrows::kConfirmSound);
    if (_infoPanel) _infoPanel->setVisible(true);
    auto* glint = findWidget<engine::ParticleSystem>("confirm_Particle");
    if (glint && confirm) {
        glint->setScale(0.42f);
        // FREE leaves emitted particles where they were born while the emitter moves, so the glint
        // draws a trail.
        glint->setPositionType(engine::ParticleSystem::PositionType::FREE);
        const engine::Vec2 p = glint->getPosition();
        const engine::Size s = confirm->getContentSize();
        // The rectangle starts at the particle's own position and takes the button's width, with
        // the height cut by the starting y: a particle at (10, 5) on a 200 by 60 button gives (10,
        // 5, 200, 55).
        glint->runAction(CustomAction::createWithLeftBottomPos(engine::Rect(p.x, p.y, s.width, s.height - p.y), 3.0f, 1,
                                                               1.0f, 0));
    }
    if (_levelUpPanel) _levelUpPanel->setVisible(false);
    _roleBottom = findWidget<engine::Node>("roleBottom_Sprite");
    _roleName = findWidget<engine::ui::Text>("roleName_Text");
    _yearLabel = findWidget<engine::Node>("year_BitmapFontLabel");
    if (_yearLabel) _yearLabel->setVisible(false);
    if (!confirm) {
        // No page could be confirmed: the battle waiting on this run must still end.
        engine::log("HunLingLevelUpUILayer: no confirm button, the growth closes by itself");
        levelUpActionDone();
    } else {
        showCurIndexRoleExpAddAction();
    }
    SoundPlayer::getInstance()->playEffectMusic(kOpenSound);
}

RoleDataManager* HunLingLevelUpUILayer::roleAt(int index) const {
    // The sign is tested before the cast, as a negative index would turn into a huge size_t.
    // Outside the range the answer is null.
    return index >= 0 && size_t(index) < _keys.size() ? _roles.at(_keys[size_t(index)]) : nullptr;
}

void HunLingLevelUpUILayer::showCurIndexRoleExpAddAction() {
    if (_keys.empty()) {
        levelUpActionDone();
        return;
    }
    _role = roleAt(_index);
    if (!_role) return;
    if (auto* pos = findWidget<engine::Node>("rolePos_Node")) {
        // The previous member's figure goes first, found by its tag, so the node holds one figure
        // at a time.
        pos->removeChildByTag(kRoleTag, true);
        if (auto* figure = RoleSprite::create(_role, 1.2f, 1)) pos->addChild(figure, 1, kRoleTag);
    }
    if (_roleName) partywidgets::setStarName(_roleName, _role->getName(), _role->getStar());
    showLevelUpInfo();
    SoundPlayer::getInstance()->playEffectMusic(kMemberSound);
}

void HunLingLevelUpUILayer::showLevelUpInfo() {
    if (_levelUpPanel) _levelUpPanel->setVisible(true);
    if (_infoPanel) _infoPanel->setTouchEnabled(false);
    initLevelUpInfo();
}

void HunLingLevelUpUILayer::initLevelUpInfo() {
    // A role that is not a HunshiDataManager gets a page without rows; its confirm still works,
    // because checkHunShiLevelUp then finds nothing that rose.
    auto* member = dynamic_cast<HunshiDataManager*>(_role);
    if (!member || !_listView) return;
    const auto owned = member->getHunlingList();
    std::vector<HunlingDataManager*> spirits(owned.begin(), owned.end());
    // Sorts a copy by unique id, which gives the rows a fixed order and leaves the member's own
    // list as it was.
    std::sort(spirits.begin(), spirits.end(), [](HunlingDataManager* a, HunlingDataManager* b) { return a->getUId() < b->getUId(); });
    engine::ui::Widget* model = spirits.empty() ? nullptr : partywidgets::loadRowTemplate(kItemFile);
    bool capped = false;
    for (auto* spirit : spirits) {
        if (!model) break;
        engine::ui::Widget* row = model->clone();
        row->setTag(spirit->getUId());
        _listView->pushBackCustomItem(row);
        if (HunlingData* data = spirit->getHunlingData()) {
            partywidgets::setStarName(uilookup::seekWidget(row, "itemName_Text"), data->getName(),
                                      spirit->getYearLevel());
            partywidgets::loadImage(uilookup::seekWidget(row, "icon_Image"),
                                    DataManager::getInstance()->getHunLingHeadTexture(data->getKeyId()));
        }
        if (engine::Node* mark = uilookup::seekWidget(row, "levelUp_Image"))
            mark->setVisible(spirit->getYearLevel() > spirit->getYearLevel_backUp());
        // The backup values hold the state to compare with: a year of 1200 against a backup of 900
        // shows 1200 and "+ 300". The mark above follows the year level instead, so years can grow
        // without it.
        partywidgets::setNumber(uilookup::seekWidget(row, "current_BitmapFontLabel"), spirit->getYear());
        partywidgets::setText(uilookup::seekWidget(row, "add_BitmapFontLabel"),
                              "+ " + std::to_string(spirit->getYear() - spirit->getYear_backUp()));
        capped = capped || spirit->getYearMaxFlag() == 1;
    }
    // One tip a page, however many of its spirits were held back by the spirit.
    if (capped)
        TipsUiLayer::getInstance()->showTips(
            partywidgets::fillFormat(TextUtil::getInstance()->getText("HunLingLevelUpTips"), {member->getName()}),
            soulrows::kTipSeconds);
}

// One spirit above its backed-up year level is enough for the presentation. The layer is then only
// hidden, and _index stays on this member until handleRoleLevelUpActionDoneEvent moves it on. With
// no rise the next page comes at once.
void HunLingLevelUpUILayer::checkHunShiLevelUp() {
    _role = roleAt(_index);
    auto* member = dynamic_cast<HunshiDataManager*>(_role);
    bool rose = false;
    if (member)
        for (auto* spirit : member->getHunlingList()) rose = rose || spirit->getYearLevel() > spirit->getYearLevel_backUp();
    if (rose) {
        if (_layer) _layer->setVisible(false);
        RoleLevelUpUILayer::getInstance()->show(member, false, true, 1);
        return;
    }
    showNextRoleExpAddAction(false);
}

void HunLingLevelUpUILayer::handleRoleLevelUpActionDoneEvent(RoleLevelUpActionDoneEvent* event) {
    // The run's own closing event carries show state 0 and is ignored here; otherwise posting it
    // would advance the run again.
    if (event->getShowState() != 1 || !_layer) return;
    _layer->setVisible(true);
    showNextRoleExpAddAction(false);
}

void HunLingLevelUpUILayer::resetLevelUpInfoPanel() {
    if (_levelUpPanel) _levelUpPanel->setVisible(false);
    if (_listView && !_listView->getItems().empty()) _listView->removeAllItems();
}

void HunLingLevelUpUILayer::showNextRoleExpAddAction(bool withDelay) {
    // Clears the old rows before the next page, since initLevelUpInfo only appends. With two
    // members, _index going from 0 to 1 shows the second, and going to 2 ends the run.
    resetLevelUpInfoPanel();
    ++_index;
    if (size_t(_index) < _keys.size()) showCurIndexRoleExpAddAction();
    else if (withDelay) levelUpActionDone();
    else allActionDone();
}

// Called while the screen builds too, so the close always waits for its delay.
void HunLingLevelUpUILayer::levelUpActionDone() {
    engine::Node* runner = _infoPanel ? _infoPanel : _layer;
    if (!runner) return;
    runner->runAction(engine::Sequence::create(
        engine::DelayTime::create(kCloseDelay), engine::CallFunc::create([this, alive = _alive] {
            if (*alive) allActionDone();
        })));
}

// The event goes out first; a listener that ends the battle may have taken the scene along already.
void HunLingLevelUpUILayer::allActionDone() {
    // Keeps this object alive to the end of the function, even if a listener drops the instance
    // during the post.
    engine::RefGuard keep(this);
    sendRoleLevelUpActionDoneEvent(_isInBattle);
    // isInstance is asked first, so getInstance is reached only while an instance exists.
    // Comparing with this spares a new instance that a listener may have put in place.
    if (isInstance() && getInstance() == this) destroyInstance();
}

// False while the layer is hidden behind the level-up presentation, while it has no parent, and
// while the page panel is hidden between members.
bool HunLingLevelUpUILayer::waitsForConfirm() const {
    if (!_layer || !_layer->isVisible() || !_layer->getParent() || !_levelUpPanel || !_levelUpPanel->isVisible())
        return false;
    return uilookup::seekWidget(_layer, kConfirmButton) != nullptr;
}

void HunLingLevelUpUILayer::sendRoleLevelUpActionDoneEvent(bool isInBattle) {
    postGameEvent<RoleLevelUpActionDoneEvent>([isInBattle](RoleLevelUpActionDoneEvent* e) {
        e->setIsInBattle(isInBattle);
        e->setShowState(0);
    });
}
