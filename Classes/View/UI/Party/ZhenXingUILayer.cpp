/*
 * Draws the formation heads and the selected member's card, and turns taps into events or dialogs.
 * Each redraw reads the player data afresh, so a handler only needs to know which position
 * changed. _selectedPos links the steps: a tap stores it, the role picker later answers with a uid
 * alone, and handleSelectRoleUISelectedEvent() seats that member there. The heads must be prepared
 * before a member is selected, because the selection mark is matched against the tags they
 * receive.
 */
#include "View/UI/Party/ZhenXingUILayer.h"

#include <string>

#include "Base/Event/GameIds.h"
#include "Base/Event/PartyEvents.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/SelectRoleUISelectedEvent.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/Formula.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/Sprite/RoleSprite.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/MemberCard.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/RoleSelectUILayer.h"
#include "View/UI/Party/ZhenXingBuyConfirmUILayer.h"
#include "View/UI/Shop/GoodsBuyConfirmUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

namespace {
constexpr float kFigureScale = 0.8f;

// Null while no DataManager exists; asking does not create one.
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// Null means no player, nobody on the position, or a role that is not a HunshiDataManager.
HunshiDataManager* memberOn(int position) {
    auto* p = player();
    return p ? dynamic_cast<HunshiDataManager*>(p->getFightRoleByPosId(position)) : nullptr;
}

std::string numbered(const char* format, int n) {
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}
}  // namespace

// Listening starts with the object, not with createUiLayer(), so handlers can run before a layout
// is loaded. The destructor removes these listeners.
ZhenXingUILayer::ZhenXingUILayer() {
    GAME_EVENT_LISTEN(FightRoleXiuXiEvent, this, handleFightRoleXiuXiEvent);
    GAME_EVENT_LISTEN(FightRoleTiHuanEvent, this, handleFightRoleTiHuanEvent);
    GAME_EVENT_LISTEN(FightRoleJoinEvent, this, handleFightRoleJoinEvent);
    GAME_EVENT_LISTEN(SelectRoleUISelectedEvent, this, handleSelectRoleUISelectedEvent);
    GAME_EVENT_LISTEN(BuyFightPositionEvent, this, handleBuyFightPositionEvent);
}

ZhenXingUILayer::~ZhenXingUILayer() {
    GameEvent::removeAllGameEventListener(this);
    if (_hunShiDM) _hunShiDM->release();
}

// Keeps exactly one reference to the shown member. The new one is retained before the old one is
// released, and setting the same member again leaves the count alone.
void ZhenXingUILayer::setHunShiDM(HunshiDataManager* member) {
    if (member == _hunShiDM) return;
    if (member) member->retain();
    if (_hunShiDM) _hunShiDM->release();
    _hunShiDM = member;
}

engine::Node* ZhenXingUILayer::card() const { return uilookup::seekWidget(_layer, kCard); }

// Looks by name first, so position 3 is "head_ProjectNode_3". Null when the list is absent or
// neither name nor tag matches.
engine::Node* ZhenXingUILayer::head(int position) const {
    if (!_headList) return nullptr;
    if (engine::Node* h = _headList->getChildByName(numbered("head_ProjectNode_%d", position))) return h;
    // A head under another name (told at the opening) keeps its position's tag.
    return _headList->getChildByTag(position);
}

engine::Node* ZhenXingUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (auto* close = bindButton("close_Button", [this] { destroyUiLayer(); }, partywidgets::kCloseSound))
        TeachManager::getInstance()->addTeachNode("close_Button", close);
    bindButton("xiuXi_Button", [this] { xiuXiButtonRespond(); });
    bindButton("tiHuan_Button", [this] { tiHuanButtonRespond(); });
    _headList = findWidget<engine::Node>(kHeadList);
    if (auto* bar = findWidget<engine::ui::LoadingBar>("exp_LoadingBar")) bar->setPercent(0);
    if (_headList) {
        // The tag of each child is taken as its position, so the tags in the layout must agree
        // with the numbers in the names.
        for (engine::Node* h : _headList->getChildren()) setHeadItemStateByIndex(h->getTag(), true);
        for (int position = 1; position <= kPositions; ++position) {
            // Only reports the gap; the screen still opens with the heads it has.
            const std::string name = numbered("head_ProjectNode_%d", position);
            if (!_headList->getChildByName(name)) uilookup::tellMissingName(_headList, name);
        }
    }
    // Must follow the loop above, which tags the panels that the selection mark is compared with.
    selectFirstFighter();
    runPopupAction(_layer);
    // Sends 1 on opening; destroyUiLayer() sends the matching 0.
    pushVillagePauseEvent(1);
    return _layer;
}

void ZhenXingUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
}

// With no fighter the selected position becomes 0, the value used here for no position.
void ZhenXingUILayer::selectFirstFighter() {
    auto* p = player();
    auto* first = p ? dynamic_cast<HunshiDataManager*>(p->getFirstFightRole()) : nullptr;
    _selectedPos = first ? first->getFightPosition() : 0;
    setSelectedHunShiData(first);
}

// Redraws one head from the player data. Lock, figure and add button are all cleared first, then
// at most one of them is shown, so the result does not depend on what the head displayed before.
void ZhenXingUILayer::setHeadItemStateByIndex(int position, bool firstTime) {
    engine::Node* h = head(position);
    auto* panel = h ? uilookup::seekWidget<engine::ui::Widget>(h, "root_Panel") : nullptr;
    auto* p = player();
    if (!panel || !p) return;
    panel->setTag(position);
    // The callback holds its own copy of _alive and tests it before touching this screen, so a
    // touch that ends after the screen is gone does nothing.
    panel->addTouchEventListener([this, position, alive = _alive](engine::Ref*, engine::ui::Widget::TouchEventType t) {
        if (t == engine::ui::Widget::TouchEventType::ENDED && *alive) headTouchedRespond(position);
    });

    const std::string addName = numbered("camp_add_Button%d", position);
    engine::ui::Button* add = nullptr;
    // The first pass finds the button under its layout name and renames it, for position 3 to
    // "camp_add_Button3", which gives the tutorial a distinct node per head. Later passes must
    // search for the new name, so firstTime may be true only once per loaded head.
    if (firstTime) {
        add = uilookup::seekWidget<engine::ui::Button>(panel, kAddButton);
        if (add) {
            add->setName(addName);
            TeachManager::getInstance()->addTeachNode(addName, add);
        }
    } else {
        add = uilookup::seekWidget<engine::ui::Button>(panel, addName);
    }
    if (add) {
        add->setTag(position);
        partywidgets::onTouchEnd(add, _alive, [this, position] { addButtonRespond(position); });
        add->setVisible(false);
        add->setTouchEnabled(false);
    }
    // Without this a redraw would stack a second figure on the first, and a rested member would
    // stay visible.
    if (auto* figures = uilookup::seekWidget<engine::Node>(panel, kFigurePanel)) figures->removeAllChildren();
    auto* lock = uilookup::seekWidget<engine::ui::Widget>(panel, kLockImage);
    if (lock) {
        partywidgets::onTouchEnd(lock, _alive, [this, position] { lockRespond(position); });
        lock->setVisible(false);
        lock->setTouchEnabled(false);
        lock->setTag(position);
    }

    // The order decides the case: a locked position shows its lock whatever else is known, an open
    // one shows its member, and only an open and empty one offers the add button.
    if (!p->isFightPosOpend(position)) {
        if (lock) {
            lock->setVisible(true);
            lock->setTouchEnabled(true);
        }
    } else if (HunshiDataManager* member = memberOn(position)) {
        if (auto* figures = uilookup::seekWidget<engine::Node>(panel, kFigurePanel))
            if (auto* figure = RoleSprite::create(member, kFigureScale, 1)) figures->addChild(figure);
    } else if (add) {
        add->setVisible(true);
        add->setTouchEnabled(true);
    }
}

// Null just drops the held member; the card and the marks are drawn for an actual member alone.
void ZhenXingUILayer::setSelectedHunShiData(HunshiDataManager* member) {
    setHunShiDM(member);
    if (!member) return;
    // The card's icons reach the member, which this screen holds while they live.
    const membercard::Rows rows = membercard::findRows(card(), card());
    membercard::fill(card(), rows, member, membercard::valuesOf(member), true, _alive,
                     membercard::defaultTouches(rows, member, _alive));
    // Every head is visited, so marking the new position also clears the previous mark.
    const int position = member->getFightPosition();
    if (_headList)
        for (engine::Node* h : _headList->getChildren())
            if (engine::Node* mark = uilookup::seekWidget(h, kSelectedImage)) {
                engine::Node* panel = uilookup::seekWidget(h, "root_Panel");
                mark->setVisible(panel && panel->getTag() == position);
            }
}

// An open but empty position can be selected as well: _selectedPos moves there with no member
// held, and the next member picked joins it.
void ZhenXingUILayer::headTouchedRespond(int position) {
    auto* p = player();
    // A locked head is for sale, not a place to seat anyone.
    if (position == 0 || !p || !p->isFightPosOpend(position)) return;
    _selectedPos = position;
    setSelectedHunShiData(memberOn(position));
}

// The position is stored before the picker opens because the picker's answer names only the
// member.
void ZhenXingUILayer::addButtonRespond(int position) {
    _selectedPos = position;
    RoleSelectUILayer::getInstance()->show(SelectUIType_FightPosition, 0, 0);
}

// Leaves _selectedPos as it is, so the member picked replaces whoever holds the selected position.
void ZhenXingUILayer::tiHuanButtonRespond() { RoleSelectUILayer::getInstance()->show(SelectUIType_FightPosition, 0, 0); }

void ZhenXingUILayer::xiuXiButtonRespond() {
    auto* p = player();
    if (!p) return;
    // One fighter has to remain: with two the rest request goes out, with one only the tip
    // appears.
    if (p->getRoleMap_Fight().size() <= 1) {
        TipsUiLayer::getInstance()->showTipsByTextUtilName(kAtLeastOneKey, partywidgets::kTipSeconds);
        return;
    }
    if (!_hunShiDM) return;
    HunshiDataManager* member = _hunShiDM;
    postGameEvent<FightRoleXiuXiEvent>([member](FightRoleXiuXiEvent* e) {
        // The position travels in the event, and handleFightRoleXiuXiEvent() redraws that head
        // from it.
        e->setFightPos(member->getFightPosition());
        e->setHunShiDM(member);
    });
}

// Offers a locked position for sale. Position 8 is sold as store goods through the goods dialog,
// so its recorded price is 0; the others cost gold by a formula over the player's count of
// positions before 8.
void ZhenXingUILayer::lockRespond(int position) {
    auto* p = player();
    if (!p) return;
    _offeredPos = position;
    if (position == kGoodsPosition) {
        _offeredPrice = 0;
        GoodsBuyConfirmUILayer::getInstance()->show(kPositionGoods);
        return;
    }
    _offeredPrice = Formula_FightPositionNeedGold(p->getFightPosCountBefore8());
    if (engine::Node* dialog =
            ZhenXingBuyConfirmUILayer::getInstance()->createUiLayer(position, _offeredPrice, MoneyTypeKid_Gold))
        _layer->addChild(dialog);
}

// The rested member may be the one on the card, so the selection returns to the first fighter.
void ZhenXingUILayer::handleFightRoleXiuXiEvent(FightRoleXiuXiEvent* event) {
    setHeadItemStateByIndex(event->getFightPos(), false);
    selectFirstFighter();
}

// Only the newcomer's head is redrawn, at the position he reports, so the player data must already
// seat him when this runs.
void ZhenXingUILayer::handleFightRoleTiHuanEvent(FightRoleTiHuanEvent* event) {
    HunshiDataManager* chosen = event->getNewHunShiDM();
    if (!chosen) return;
    setHeadItemStateByIndex(chosen->getFightPosition(), false);
    setSelectedHunShiData(chosen);
}

void ZhenXingUILayer::handleFightRoleJoinEvent(FightRoleJoinEvent* event) {
    HunshiDataManager* member = event->getHunShiDM();
    if (!member) return;
    setHeadItemStateByIndex(member->getFightPosition(), false);
    setSelectedHunShiData(member);
}

// Turns the picker's answer into a replace or a join. A uid of -1 means nobody was picked. If
// position 3 is selected and held, a replace event names both members; if it is open and empty, a
// join event names the position and the newcomer.
void ZhenXingUILayer::handleSelectRoleUISelectedEvent(SelectRoleUISelectedEvent* event) {
    auto* p = player();
    if (event->getUid() == -1 || !p) return;
    auto* chosen = dynamic_cast<HunshiDataManager*>(p->getRoleWithUId(event->getUid()));
    if (!chosen) return;
    // Checked again here because the selected position can be 0 or locked, for example when no
    // fighter was found at opening.
    if (!p->isFightPosOpend(_selectedPos)) {
        engine::log("ZhenXingUILayer: position %d is not open; nobody seated", _selectedPos);
        return;
    }
    if (HunshiDataManager* occupant = memberOn(_selectedPos)) {
        postGameEvent<FightRoleTiHuanEvent>([&](FightRoleTiHuanEvent* e) {
            e->setCurHunShiDM(occupant);
            e->setNewHunShiDM(chosen);
        });
    } else {
        const int position = _selectedPos;
        postGameEvent<FightRoleJoinEvent>([&](FightRoleJoinEvent* e) {
            e->setFightPos(position);
            e->setHunShiDM(chosen);
        });
    }
}

// Redraws the bought head, which loses its lock once the player data reports it open. The
// selection stays where it was.
void ZhenXingUILayer::handleBuyFightPositionEvent(BuyFightPositionEvent* event) {
    if (event->getPosId() != 0) setHeadItemStateByIndex(event->getPosId(), false);
}
