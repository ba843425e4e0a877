/*
 * Shows the details of one fighter during a battle, in one of three panels chosen by a kind
 * number. Opening the screen retains the fighter, finds the panels and fills the chosen one: two
 * show a party-member record with its souls, spirits and rings, the third a monster record. The
 * numbers on all three come from the fighter's battle state, not from the record. Touching a soul
 * relists its spirits and rings in the same panel and opens its detail, while the capture button
 * passes to the battle menu after a check for bag space.
 */
#include "View/UI/Battle/BattleCheckUILayer.h"

#include "Base/Util/HelperFunc.h"
#include "Control/Battle/RoleController.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/HunshouDataManager.h"
#include "View/UI/Battle/BattleUiLayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {
// Attribute numbers as RoleController's getters take them; battleValues is where they are used.
constexpr int kHp = 1, kEnergy = 2, kPower = 3, kDefence = 4, kSpeed = 5, kSpirit = 6;
constexpr int kDead = 1;

// Reads the values as they stand in the fight. HP and energy also carry their maximum, the other
// four just the current value.
membercard::Values battleValues(RoleController* r) {
    membercard::Values v;
    v.hp = r->getAttribute_cur(kHp);
    v.hpMax = r->getAttribute(kHp);
    v.energy = r->getAttribute_cur(kEnergy);
    v.energyMax = r->getAttribute(kEnergy);
    v.power = r->getAttribute_cur(kPower);
    v.defence = r->getAttribute_cur(kDefence);
    v.speed = r->getAttribute_cur(kSpeed);
    v.spirit = r->getAttribute_cur(kSpirit);
    return v;
}
}  // namespace

// Gives back the reference taken in setRoleController.
BattleCheckUILayer::~BattleCheckUILayer() { engine::safeRelease(_role); }

void BattleCheckUILayer::setRoleController(RoleController* role) {
    if (role == _role) return;
    // The new role is retained before the old one is released, in case the old one holds the last
    // reference to it. The early return above keeps the count at one reference when the same role
    // is set again.
    engine::safeRetain(role);
    engine::safeRelease(_role);
    _role = role;
}

void BattleCheckUILayer::show(RoleController* role, int kind) {
    // Removing the old screen may drop the last reference to this very role, when it is the one
    // already shown. The guard holds it until setRoleController has taken its own.
    engine::RefGuard keep(role);
    remove();
    engine::Node* root = createUiLayer(role, kind);
    // With no running scene the layer is built but not attached.
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

// Loads the layout without a fighter: no panel is looked up, filled or chosen here.
engine::Node* BattleCheckUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    return _layer;
}

engine::Node* BattleCheckUILayer::createUiLayer(RoleController* role, int kind) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // The role and the panel pointers have to be in place before the switch, because the show
    // methods read them.
    setRoleController(role);
    _kind = kind;
    _minePanel = findWidget<engine::Node>(kMinePanel);
    // The info node is searched for inside its own panel, so a node of the same name in another
    // panel cannot be picked.
    _mineInfo = _minePanel ? findWidget<engine::Node>(kMineInfo, _minePanel) : nullptr;
    _hunShiPanel = findWidget<engine::Node>(kHunShiPanel);
    _hunShiInfo = _hunShiPanel ? findWidget<engine::Node>(kHunShiInfo, _hunShiPanel) : nullptr;
    _hunShouPanel = findWidget<engine::Node>(kHunShouPanel);
    for (const char* close : {"close_Button", "hunShiClose_Button", "hunShouClose_Button"})
        bindButton(close, [this] { closeButtonRespond(); });
    switch (kind) {
        case 1: showMinePanel(); break;
        case 2: showHunShiPanel(); break;
        case 3: showHunShouPanel(); break;
        // An unknown kind only logs; the panels keep the visibility the layout gives them.
        default: engine::log("BattleCheckUILayer: no panel for kind %d", kind); break;
    }
    return _layer;
}

// Compares pointers, so exactly the given panel stays visible. A null argument hides all that were
// found, and panels missing from the layout are skipped.
void BattleCheckUILayer::showPanel(engine::Node* shown) {
    for (engine::Node* panel : {_minePanel, _hunShiPanel, _hunShouPanel})
        if (panel) panel->setVisible(panel == shown);
}

void BattleCheckUILayer::fillMemberCard(engine::Node* info, bool withHunli, const membercard::Touches& touches) {
    // The cast doubles as the check of the fighter's kind: a monster's record gives null, and the
    // card keeps the content of the layout.
    auto* member = _role ? dynamic_cast<HunshiDataManager*>(_role->getRoleDataManager()) : nullptr;
    if (!member) {
        engine::log("BattleCheckUILayer: the fighter has no party-member record to show");
        return;
    }
    membercard::fill(info, rowsOf(info), member, battleValues(_role), withHunli, _alive, touches);
}

// The callbacks hold a bare this, so fillMemberCard hands _alive to the card along with them.
membercard::Touches BattleCheckUILayer::mineTouches() {
    membercard::Touches t;
    t.soul = [this](int uid) { mineWuHunItemTouchedRespond(uid); };
    t.spirit = [this](int uid) { mineHunLingItemTouchedRespond(uid); };
    return t;
}

// Same shape as mineTouches, but a soul touched here redraws the rows of the hunShi panel.
membercard::Touches BattleCheckUILayer::hunShiTouches() {
    membercard::Touches t;
    t.soul = [this](int uid) { hunShiWuHunItemTouchedRespond(uid); };
    t.spirit = [this](int uid) { hunShiHunLingItemTouchedRespond(uid); };
    return t;
}

void BattleCheckUILayer::showMinePanel() {
    showPanel(_minePanel);
    fillMemberCard(_mineInfo, true, mineTouches());
}

void BattleCheckUILayer::showHunShiPanel() {
    showPanel(_hunShiPanel);
    fillMemberCard(_hunShiInfo, false, hunShiTouches());
    auto* capture = _hunShiPanel ? findWidget<engine::ui::Button>(kCaptureButton, _hunShiPanel) : nullptr;
    if (!capture) return;
    // The flag is captured apart from this and tested first, so once it is false a late touch
    // never reaches the screen's members.
    capture->addTouchEventListener([this, alive = _alive](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (*alive && type == engine::ui::Widget::TouchEventType::ENDED) shouFuButtonRespond(sender);
    });
    // A dead fighter's button is greyed and takes no touch at all, unlike the case below, where it
    // is greyed but still answers.
    if (_role && _role->getRoleLiveState() == kDead) {
        capture->setBright(false);
        capture->setTouchEnabled(false);
    }
    // Greyed in a fight without capture, but a touch still meets the menu's refusal.
    if (!FightDataManager::getInstance()->canCatch()) capture->setBright(false);
    // Registered last, when the button exists and has its final state; a layout without the button
    // returns above and registers nothing.
    TeachManager::getInstance()->addTeachNode(kCaptureButton, capture);
}

void BattleCheckUILayer::showHunShouPanel() {
    // The panel is switched before the record is checked, so a fighter without a monster record
    // still gets the panel, with the layout's own texts.
    showPanel(_hunShouPanel);
    auto* monster = _role ? dynamic_cast<HunshouDataManager*>(_role->getRoleDataManager()) : nullptr;
    engine::Node* info = _hunShouPanel ? findWidget<engine::Node>(kHunShouInfo, _hunShouPanel) : nullptr;
    if (!monster || !info) {
        engine::log("BattleCheckUILayer: the fighter has no monster record to show");
        return;
    }
    partywidgets::setStarName(uilookup::seekWidget(info, "name_Text"), monster->getName(), monster->getYearLevel());
    partywidgets::loadImage(uilookup::seekWidget(info, "head_Image"), monster->getHeadFileName());
    partywidgets::setText(uilookup::seekWidget(info, "year_BitmapFontLabel"), formatMoney(monster->getYear()));
    auto* store = PrototypeDataManager::getInstance();
    // Two tables with two keys: the title row is found by year level, the description row further
    // down by the monster's key id. Either may be missing without stopping the rest.
    if (auto* title = store->getDataEntity<HunshouTitleData>("HunshouTitle", monster->getYearLevel()))
        partywidgets::setText(uilookup::seekWidget(info, "year_Text"), title->getName());
    else
        engine::log("BattleCheckUILayer: no \"HunshouTitle\" row %d, the title stays as it was", monster->getYearLevel());
    // The numbers of a member's card; the monster's panel has no energy label.
    membercard::fillValues(info, battleValues(_role));
    if (auto* row = store->getDataEntity<HunshouData>("Hunshou", monster->getKeyId()))
        partywidgets::setText(uilookup::seekWidget(info, "info_Text"), row->getDes());
    else
        engine::log("BattleCheckUILayer: no \"Hunshou\" row %d, the description stays as it was", monster->getKeyId());
}

// Takes a soul's uid and relists its spirits in the mine panel. The touches are passed again so
// that the relisted spirits respond like those of the first fill.
void BattleCheckUILayer::setMineHunLingListByWuHunUid(int uid) {
    membercard::listSpirits(rowsOf(_mineInfo), dynamic_cast<HunshiDataManager*>(_role ? _role->getRoleDataManager() : nullptr),
                            uid, _alive, mineTouches());
}
void BattleCheckUILayer::setMineHunHuanListByWuHunUid(int uid) {
    membercard::listRings(rowsOf(_mineInfo), dynamic_cast<HunshiDataManager*>(_role ? _role->getRoleDataManager() : nullptr), uid);
}
// Despite the method's name, the value passed on is the soul's uid, the same one that the two list
// methods take.
void BattleCheckUILayer::setSelectedMineWuHunItemStatusByTag(int uid) { membercard::markSoul(rowsOf(_mineInfo), uid); }
void BattleCheckUILayer::setHunShiHunLingListByWuHunUid(int uid) {
    membercard::listSpirits(rowsOf(_hunShiInfo), dynamic_cast<HunshiDataManager*>(_role ? _role->getRoleDataManager() : nullptr),
                            uid, _alive, hunShiTouches());
}
void BattleCheckUILayer::setHunShiHunHuanListByWuHunUid(int uid) {
    membercard::listRings(rowsOf(_hunShiInfo), dynamic_cast<HunshiDataManager*>(_role ? _role->getRoleDataManager() : nullptr), uid);
}
void BattleCheckUILayer::setSelectedHunShiWuHunItemStatusByTag(int uid) { membercard::markSoul(rowsOf(_hunShiInfo), uid); }

// One uid drives all four steps: the mark, the spirits and the rings are brought in line with the
// touched soul before its detail opens, so the card underneath already matches.
void BattleCheckUILayer::mineWuHunItemTouchedRespond(int uid) {
    setSelectedMineWuHunItemStatusByTag(uid);
    setMineHunLingListByWuHunUid(uid);
    setMineHunHuanListByWuHunUid(uid);
    membercard::showSoulDetail(dynamic_cast<HunshiDataManager*>(_role ? _role->getRoleDataManager() : nullptr), uid);
}

// The same four steps for the hunShi panel. A change to one of the two handlers usually belongs in
// the other as well.
void BattleCheckUILayer::hunShiWuHunItemTouchedRespond(int uid) {
    setSelectedHunShiWuHunItemStatusByTag(uid);
    setHunShiHunLingListByWuHunUid(uid);
    setHunShiHunHuanListByWuHunUid(uid);
    membercard::showSoulDetail(dynamic_cast<HunshiDataManager*>(_role ? _role->getRoleDataManager() : nullptr), uid);
}

// The uid here is a spirit's, not a soul's, and the card's rows stay as they are.
void BattleCheckUILayer::mineHunLingItemTouchedRespond(int uid) {
    membercard::showSpiritDetail(dynamic_cast<HunshiDataManager*>(_role ? _role->getRoleDataManager() : nullptr), uid);
}

// Can share the mine handler because the detail needs the fighter's record and the uid, and no
// panel.
void BattleCheckUILayer::hunShiHunLingItemTouchedRespond(int uid) { mineHunLingItemTouchedRespond(uid); }

void BattleCheckUILayer::shouFuButtonRespond(engine::Ref* sender) {
    PlayerDataManager* player = DataManager::getInstance()->getPlayerDataManager();
    // A missing player counts as a full bag. With 0 free places the tip appears and the battle
    // menu is not asked; with 1 the request goes on.
    if (!player || player->getHunshiBagFreeCount() < 1) {
        TipsUiLayer::getInstance()->showTipsByTextUtilName("hunshiBagMaxCountAndFull", kTipSeconds);
        return;
    }
    if (BattleUiLayer::isInstance())
        BattleUiLayer::getInstance()->shouFuButtonRespond(sender, engine::ui::Widget::TouchEventType::ENDED);
}

// The battle UI is told first, if there is one, and destroying the layer comes last because no
// member may be used after it.
void BattleCheckUILayer::closeButtonRespond() {
    if (BattleUiLayer::isInstance()) BattleUiLayer::getInstance()->quitBattleCheckUILayer();
    destroyUiLayer();
}
