/*
 * Plays a queue of members through one layout. The open step copies the queue, looks up the
 * widgets and hands over to showCurIndexRoleExpAddAction, which fills the screen for the entry at
 * _shownIndex and starts the bar. When the bar reports back through onExecutePerDone, either the
 * gains panel opens and waits for the confirm button, or the queue steps on by itself. Stepping
 * past the last key leads to allActionDone, which destroys the instance and posts the finishing
 * event. Callbacks that run later reach back into the instance, so the destructor unschedules them
 * or they test _alive first.
 */
#include "View/UI/Party/RoleLevelUpUILayer.h"

#include <cstdio>

#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/CustomAction.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/TextUtil.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/Sprite/RoleSprite.h"
#include "View/UI/Common/RewardTipsUiLayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "View/UI/TimelineHelper.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/CSLoader.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Scheduler.h"

namespace {
const char* const kLoopKey = "RoleLevelUpUILayer.animation1";
const float kFigureScale = 1.2f;

// An int prints in at most 11 characters, so 32 bytes hold both "%d" and "+ %d"; a longer text
// would be cut, not overrun. A null label is skipped, so a widget absent from the layout costs
// just its own display.
void setNumber(engine::ui::TextBMFont* label, const char* format, int value) {
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}

void setText(engine::ui::Text* text, const std::string& s) {
    if (text) text->setString(s);
}

void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Touch belongs to widgets, so null or a plain node fails the cast and is left alone.
void setTouchable(engine::Node* node, bool touchable) {
    if (auto* w = dynamic_cast<engine::ui::Widget*>(node)) w->setTouchEnabled(touchable);
}

HunshiDataManager* asMember(RoleDataManager* role) { return dynamic_cast<HunshiDataManager*>(role); }
}  // namespace

// The loop timer set in showLevelUpInfo captures this, so it is dropped by the same key and target
// before the timeline it would play is released.
RoleLevelUpUILayer::~RoleLevelUpUILayer() {
    engine::Director::getInstance()->getScheduler()->unschedule(kLoopKey, this);
    engine::safeRelease(_scroller);
    engine::safeRelease(_timeline);
}

// A null role gives an empty map, which is still opened: the layout appears, no member is shown,
// and the queue ends through levelUpActionDone.
void RoleLevelUpUILayer::show(RoleDataManager* role, bool isInBattle, bool forceShowGains, int showState) {
    std::map<int, RoleDataManager*> one;
    if (role) one[role->getFightPosition()] = role;
    show(one, isInBattle, forceShowGains, showState);
}

void RoleLevelUpUILayer::show(const std::map<int, RoleDataManager*>& roles, bool isInBattle, bool forceShowGains,
                              int showState) {
    remove();
    open(roles, isInBattle, forceShowGains, showState);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(_layer, kZOrder);
}

engine::Node* RoleLevelUpUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    SoundPlayer::getInstance()->playEffectMusic(kOpenSound);
    return _layer;
}

void RoleLevelUpUILayer::open(const std::map<int, RoleDataManager*>& roles, bool isInBattle, bool forceShowGains,
                              int showState) {
    // Copied first: the caller's map may hold the last reference to a member.
    engine::Map<int, RoleDataManager*> copy;
    for (auto& kv : roles) copy.insert(kv.first, kv.second);
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _isInBattle = isInBattle;
    _forceShowGains = forceShowGains;
    _showState = showState;
    // The new map replaces the earlier queue and holds the members from here on. The raw _role is
    // cleared below because it may point to a member that only the earlier queue kept.
    _roles = copy;
    _keys = _roles.keys();
    _shownIndex = 0;
    _role = nullptr;
    _infoPanel = findWidget<engine::Node>(kInfoPanel);
    _gainsPanel = findWidget<engine::Node>(kGainsPanel);
    _attrList = findWidget<engine::ui::ListView>("arrt_ListView");
    _levelUpSprite = findWidget<engine::Node>("text_levelUp_Sprite");
    _nameText = findWidget<engine::ui::Text>("roleName_Text");
    _gainLabel = findWidget<engine::ui::TextBMFont>("exp_BitmapFontLabel");
    _bar = findWidget<engine::ui::LoadingBar>("exp_LoadingBar");
    // Comes after the lookups, since it uses the panels, label and bar at once to present the
    // first entry.
    initBaseInfo();
    SoundPlayer::getInstance()->playEffectMusic(kOpenSound);
}

void RoleLevelUpUILayer::initBaseInfo() {
    auto* confirm = bindButton(kConfirmButton, [this] { confirmButtonRespond(); }, kConfirmSound);
    setVisible(_infoPanel, true);
    if (auto* particle = findWidget<engine::ParticleSystem>("confirm_Particle")) {
        particle->setScale(0.42f);
        // With FREE, particles stay where they were emitted, so the emitter leaves a trail as the
        // action moves it round the button.
        particle->setPositionType(engine::ParticleSystem::PositionType::FREE);
        float w = confirm ? confirm->getContentSize().width : 0;
        float h = confirm ? confirm->getContentSize().height : 0;
        // The path starts at the particle's own place and is as wide as the button, its height
        // reduced by the particle's y: a 200 by 80 button with the particle at y 10 gives 200 by
        // 70.
        engine::Rect border(particle->getPositionX(), particle->getPositionY(), w, h - particle->getPositionY());
        particle->runAction(CustomAction::createWithLeftBottomPos(border, 3.0f, 1, 1.0f, 0));
    }
    setVisible(_gainsPanel, false);
    setVisible(_levelUpSprite, false);
    // Must follow the two hides above, because it turns the level-up sprite on again for a member
    // whose level rose.
    showCurIndexRoleExpAddAction();
}

// Multiplies in 64 bits before the integer division, so large values don't overflow and the
// fraction is dropped: 50 of 150 gives 33. Exactly 100 stays 100. A need of zero or less gives an
// empty bar.
float RoleLevelUpUILayer::startPercent(int hunliBackUp, int needBackUp) {
    if (needBackUp <= 0) return 0;
    float start = float(int64_t(hunliBackUp) * 100 / needBackUp);
    return start > 100 ? 99.9f : start;
}

// Two levels gained with 50 of 200 give 225: two full runs, then a quarter. With no level gained,
// 300 of 200 is 150 and stops at 99.9, so the bar never wraps without a level. With one level
// gained, 500 of 200 is 250, more hundreds than levels, and becomes 199.9.
float RoleLevelUpUILayer::targetPercent(int levelsGained, int hunli, int need) {
    float target = need > 0 ? float(int64_t(hunli) * 100 / need) : 0;
    if (target >= 100 && levelsGained == 0) return 99.9f;
    if (int(target / 100) > levelsGained) return float(int(target / 100 - float(levelsGained))) * 100 + 99.9f;
    return float(levelsGained) * 100 + target;
}

void RoleLevelUpUILayer::showCurIndexRoleExpAddAction() {
    if (_keys.empty()) {
        levelUpActionDone();
        return;
    }
    _role = _roles.at(_keys[_shownIndex]);
    HunshiDataManager* member = asMember(_role);
    _shownUid = _role ? _role->getUId() : 0;
    if (!member) {
        // Only party members grow; anything else is passed over.
        engine::log("RoleLevelUpUILayer: member %d is no party member, passed over", _shownUid);
        // Steps on by calling back into this method for the next key, one nested call for each
        // entry passed over. If the last entry is passed over, the queue ends with the usual
        // delay.
        showNextRoleExpAddAction(true);
        return;
    }
    int levelsGained = member->getLevel() - member->getLevel_backUp();
    auto* info = findWidget<engine::ui::Text>("info_Text");
    // Soul power is compared with its backup only while the level is unchanged, since the two
    // values then count towards the same level. After a rise the label counts levels instead.
    if (levelsGained != 0) {
        setText(info, "等级提升");
        setNumber(_gainLabel, "%d", levelsGained);
    } else {
        setText(info, "获得魂力");
        setNumber(_gainLabel, "%d", member->getHunli() - member->getHunli_backUp());
    }
    setVisible(_levelUpSprite, levelsGained != 0);

    if (auto* pos = findWidget<engine::Node>("rolePos_Node")) {
        // The layout is reused for the whole queue, so the previous member's figure is taken out
        // by its tag before the new one goes in.
        pos->removeChildByTag(kFigureTag, true);
        if (RoleSprite* figure = RoleSprite::create(member, kFigureScale, 1)) pos->addChild(figure, 1, kFigureTag);
    }
    if (_nameText) {
        _nameText->setString(member->getName());
        _nameText->setColor(DataManager::getStarColor(member->getStar()));
    }

    if (_bar) {
        // The fill before the gain is set first, because the helper created next runs the bar on
        // from there. A new helper replaces the old one for each member, with this layer as its
        // delegate.
        _bar->setPercent(startPercent(member->getHunli_backUp(), member->getHunli_levelUpNeed_backUp()));
        engine::safeRelease(_scroller);
        _scroller = new LoadingBarScrollHelper(_bar, this, 1);
        _scroller->scrollToPercent(targetPercent(levelsGained, member->getHunli(), member->getHunli_levelUpNeed()));
    }

    engine::Vector<DropItemDataManager*> skills;
    for (HunjiDataManager* skill : member->getNewHunjiList()) {
        if (!skill) continue;
        if (auto* drop = DropItemDataManager::create(skill->getKeyId(), 1)) {
            drop->setHunshiName(member->getName());
            skills.pushBack(drop);
        }
    }
    RewardTipsUiLayer::getInstance()->showRewardItemTips(skills, false);

    if (member->needHunhuanLevelUp()) {
        std::string format = TextUtil::getInstance()->getText("HunHuanLevelUpTips");
        // The name takes the place of its specifier in the format, so the two lengths added
        // together cover the text, and the extra 16 bytes leave room for the terminator.
        std::vector<char> text(format.size() + member->getName().size() + 16);
        std::snprintf(text.data(), text.size(), format.c_str(), member->getName().c_str());
        TipsUiLayer::getInstance()->showTips(text.data(), 2.0f);
    }
    SoundPlayer::getInstance()->playEffectMusic(kBarSound);
}

void RoleLevelUpUILayer::onExecutePerDone() {
    engine::log("回调");
    // A risen level, or the caller's force flag, stops the queue at the gains panel until confirm
    // is pressed; otherwise the next member follows at once.
    if (_role && (_role->getLevel() > _role->getLevel_backUp() || _forceShowGains))
        showLevelUpInfo();
    else
        showNextRoleExpAddAction(true);
}

void RoleLevelUpUILayer::showLevelUpInfo() {
    setVisible(_gainsPanel, true);
    setTouchable(_infoPanel, false);
    HunshiDataManager* member = asMember(_role);
    if (!member) return;
    initLevelUpInfo(member);
    if (!_layer) return;
    // The first member with gains creates the timeline and retains it for replay. Later ones put
    // it back on the layer if it is no longer running there, then play the opening from its start.
    if (!_timeline) {
        _timeline = runLayoutTimeline(_layer, kLayoutFile, "animation", false);
        engine::safeRetain(_timeline);
    } else {
        if (!_layer->getActionByTag(_timeline->getTag())) _layer->runAction(_timeline);
        if (_timeline->IsAnimationInfoExists("animation")) _timeline->play("animation", false);
    }
    // The opening plays once; after kLoopDelay the looping part takes over.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [this](float) {
            if (_timeline && _timeline->IsAnimationInfoExists("animation1")) _timeline->play("animation1", true);
        },
        this, kLoopDelay, kLoopKey);
}

void RoleLevelUpUILayer::initLevelUpInfo(HunshiDataManager* member) {
    std::string title = member->getHunshiTitleName();
    const std::string& before = member->getHunshiTitle_backUp();
    // An unchanged title is shown once on its own background; a changed one switches to the panel
    // with the title before and after.
    bool same = title == before;
    setVisible(findWidget<engine::Node>("chengHaoBg_Sprite"), same);
    setVisible(findWidget<engine::Node>("chengHao_Panel"), !same);
    if (same) {
        setText(findWidget<engine::ui::Text>("chengHao_Text"), title);
    } else {
        setText(findWidget<engine::ui::Text>("chenghaoFrom_Text"), before);
        setText(findWidget<engine::ui::Text>("chenghaoTo_Text"), title);
    }
    setNumber(findWidget<engine::ui::TextBMFont>("levelFrom_BitmapFontLabel"), "%d", member->getLevel_backUp());
    setNumber(findWidget<engine::ui::TextBMFont>("levelTo_BitmapFontLabel"), "%d", member->getLevel());
    if (!_attrList) return;
    _attrList->removeAllItems();
    shoprow::RowTemplate tmpl(kRowFile);
    for (AttributeTypeData* attr : shoprow::sortedRows<AttributeTypeData>("AttributeType", [](auto*) { return true; })) {
        engine::ui::Widget* row = tmpl.newRow(attr->getKeyId());
        if (!row) break;
        _attrList->pushBackCustomItem(row);
        if (auto* name = uilookup::seekWidget<engine::ui::ImageView>(row, "name_Image")) {
            name->loadTexture(attr->getTexture());
            name->ignoreContentAdaptWithSize(true);
        }
        int id = attr->getKeyId();
        setNumber(uilookup::seekWidget<engine::ui::TextBMFont>(row, "current_BitmapFontLabel"), "%d",
                  member->getAttribute(id));
        // The gain is the present value less its backup: 120 now and 100 before show "120" and "+
        // 20". An attribute that did not change still gets its row, with "+ 0".
        setNumber(uilookup::seekWidget<engine::ui::TextBMFont>(row, "add_BitmapFontLabel"), "+ %d",
                  member->getAttribute(id) - member->getAttribute_BackUp(id));
    }
}

// The flag tells who moved the queue on, and matters only at its end: an automatic step leaves the
// last bar in view for kFinishDelay, while a press of confirm closes at once. With three members,
// the third call finds index 3 and ends.
void RoleLevelUpUILayer::showNextRoleExpAddAction(bool automatic) {
    setVisible(_gainsPanel, false);
    if (_attrList) _attrList->removeAllItems();
    ++_shownIndex;
    if (_shownIndex < _keys.size()) {
        showCurIndexRoleExpAddAction();
        // Undoes the touch lock that showLevelUpInfo put on the info panel for the previous
        // member.
        setTouchable(_infoPanel, true);
        return;
    }
    if (automatic)
        levelUpActionDone();
    else
        allActionDone();
}

void RoleLevelUpUILayer::levelUpActionDone() {
    if (!_infoPanel) {
        allActionDone();
        return;
    }
    // Confirm may close the layer while this delay runs, so the callback tests the flag before
    // touching the instance. Without the info panel there is no node to run the delay, hence the
    // direct finish above.
    std::weak_ptr<bool> alive = _alive;
    _infoPanel->runAction(engine::Sequence::create(engine::DelayTime::create(kFinishDelay),
                                                   engine::CallFunc::create([this, alive] {
                                                       if (!alive.expired() && *alive.lock()) allActionDone();
                                                   })));
}

void RoleLevelUpUILayer::confirmButtonRespond() {
    showNextRoleExpAddAction(false);
}

// Destroyed before the event goes out: a listener may open the next presentation at once.
void RoleLevelUpUILayer::allActionDone() {
    // Both values are copied out because the event is filled after the instance has been torn
    // down; the guard keeps the object itself alive until this method returns.
    bool inBattle = _isInBattle;
    int state = _showState;
    engine::RefGuard keep(this);
    destroyInstance();
    postGameEvent<RoleLevelUpActionDoneEvent>([&](RoleLevelUpActionDoneEvent* e) {
        e->setIsInBattle(inBattle);
        e->setShowState(state);
    });
}
