/*
 * Shows the player's members as a grid loaded page by page, next to the details of one selected
 * member, _hunShiDM. Both initData and a touch on a row set that selection, and the buttons and
 * most event handlers act on it. Buttons open other layers or post events, and this layer listens
 * to several of the same events to bring its display up to date. Paging rests on _members,
 * _nextRowIndex and _contentHeight, which initData resets together before the first page is built.
 * Changes to one member redraw its card and row, while a freed member causes the whole list to be
 * rebuilt.
 */
#include "View/UI/Party/RoleListUILayer.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/PartyEvents.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/SelectItemUISelectedEvent.h"
#include "Base/Event/SoulItemEvents.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "Data/Role/Formula.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/BuyHunShiUILayer.h"
#include "View/UI/Party/ItemSelectUILayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Party/RoleSkillInfoUILayer.h"
#include "View/UI/Soul/RongHeUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

namespace {
// Asks isInstance first, so that looking for the player never creates the data manager; callers
// must take null as no player.
PlayerDataManager* savedPlayer() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
}  // namespace

// The listeners belong to the object, not to its layer, so an event can arrive while no layer is
// up. Handlers that touch the display test _layer first.
RoleListUILayer::RoleListUILayer() {
    GAME_EVENT_LISTEN(UseItemEvent, this, handleUseItemEvent);
    GAME_EVENT_LISTEN(SelectItemUISelectedEvent, this, handleSelectItemUISelectedEvent);
    GAME_EVENT_LISTEN(HunShiLevelUpEvent, this, handleHunShiLevelUpEvent);
    GAME_EVENT_LISTEN(RongHeHunLingEvent, this, handleRongHeHunLingEvent);
    GAME_EVENT_LISTEN(FreeHunshiEvent, this, handleFreeHunshiEvent);
    GAME_EVENT_LISTEN(BuyHunshiEvent, this, handleBuyHunshiEvent);
}

RoleListUILayer::~RoleListUILayer() {
    // Listeners go first, so no event can reach the object while its references are being
    // released.
    GameEvent::removeAllGameEventListener(this);
    if (_hunShiDM) _hunShiDM->release();
    _hunShiDM = nullptr;
    if (_rowTemplate) _rowTemplate->release();
    _rowTemplate = nullptr;
}

void RoleListUILayer::setHunShiDM(HunshiDataManager* member) {
    if (member == _hunShiDM) return;
    // The new member is retained before the old one is released, in case the old one holds the
    // last reference to it. Setting the same member again changes nothing, and null just clears
    // the selection.
    if (member) member->retain();
    if (_hunShiDM) _hunShiDM->release();
    _hunShiDM = member;
}

engine::Node* RoleListUILayer::createUiLayer() {
    if (_layer) leaveOldTree();
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { closeButtonRespond(); }, partywidgets::kCloseSound);
    if (auto* fuse = findWidget<engine::ui::Button>("ronghe_Button"))
        TeachManager::getInstance()->addTeachNode("ronghe_Button", fuse);
    bindButton("ronghe_Button", [this] { rongHeButtonRespond(); });
    bindButton("skill_Button", [this] { skillButtonRespond(); });
    bindButton("lidui_Button", [this] { liDuiButtonRespond(); });
    bindButton("useItem_Button", [this] { useItemButtonRespond(); });
    // These three are found before initData, which fills the scroll view and the count; the tip
    // stays hidden until the list is scrolled to its bottom.
    _itemScrollView = findWidget<engine::ui::ScrollView>(kScrollView);
    _countLabel = findWidget<engine::ui::TextBMFont>(kCountLabel);
    _moreTip = findWidget<engine::ui::Text>(kMoreTip);
    if (_moreTip) _moreTip->setVisible(false);
    initData();
    runPopupAction(nullptr);
    partywidgets::addScrollBar(_itemScrollView, 8);
    pushVillagePauseEvent(1);
    return _layer;
}

// A second open may come while a touch is still passing through the old tree:
// the tree leaves the scene now and is freed when the pass ends. Its confirm
// named the member the new list no longer selects, so it goes too; its fusion
// button leaves the tutorial guide now, so the new one takes the name.
void RoleListUILayer::leaveOldTree() {
    // Must come before remove, because the confirm is found through the layer's parent.
    removeConfirm();
    // The extra reference, handed to the autorelease pool, keeps the tree alive past remove until
    // the pool is next drained.
    _layer->retain();
    _layer->autorelease();
    if (engine::Node* fuse = uilookup::seekWidget(_layer, "ronghe_Button"))
        TeachManager::getInstance()->removeTeachNode(fuse);
    remove();
}

// The 0 pushed here answers the 1 that createUiLayer pushed on opening.
void RoleListUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

// Starts the list afresh, both on opening and after a member is freed. The selection falls to the
// first member in sorted order, or to none when the list is empty.
void RoleListUILayer::initData() {
    _nextRowIndex = 0;
    _pageSize = kPageSize;
    _contentHeight = 0;
    PlayerDataManager* player = savedPlayer();
    _members = player ? player->getRoleList(false) : engine::Vector<RoleDataManager*>();
    partywidgets::sortByShowPRI(_members);
    setHunShiDM(_members.empty() ? nullptr : dynamic_cast<HunshiDataManager*>(_members.at(0)));
    initBaseInfo();
    setBaseInfo(_hunShiDM);
    // One template for the whole list build, each page cloning from it: a
    // reload per page cost more than the rows it makes.
    engine::ui::Widget* model = partywidgets::loadRowTemplate(kItemLayoutFile);
    // Retained because pages are cloned from it long after this call, whenever the list is pulled
    // past its end. The template of an earlier build is released only once the new one is held.
    if (model) model->retain();
    if (_rowTemplate) _rowTemplate->release();
    _rowTemplate = model;
    if (_itemScrollView) {
        _itemScrollView->removeAllChildrenWithCleanup(true);
        itemScrollViewNextPageInit();
        // The lambda keeps its own share of the alive flag, so the flag can still be read after
        // this object has gone.
        _itemScrollView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ScrollView::EventType t) {
            if (*alive) listViewScrollEvent(t);
        });
    }
    // Rows carry the uid as their tag, so the mark can be set only after the first page exists.
    if (_hunShiDM) setSelectedItemStatusByTag(_hunShiDM->getUId());
    // Shows members held against the bag's size, such as "12/50".
    if (_countLabel && player)
        _countLabel->setString(std::to_string(player->getRoleListCount()) + "/" +
                               std::to_string(player->getHunshiBagCount()));
}

void RoleListUILayer::itemScrollViewNextPageInit() {
    if (!_itemScrollView || _nextRowIndex >= int(_members.size())) return;
    engine::ui::Widget* model = _rowTemplate;
    if (!model) return;
    const float rowWidth = model->getContentSize().width;
    const float innerWidth = _itemScrollView->getInnerContainerSize().width;
    // As many whole rows as fit the width: 620 wide with rows of 150 gives 4 columns. At least one
    // is kept, so the divisions below never divide by zero, even for a row wider than the view.
    const int columns = rowWidth > 0 ? std::max(1, int(innerWidth / rowWidth)) : 1;
    for (int i = 0; i < _pageSize && _nextRowIndex < int(_members.size()); ++i) {
        RoleDataManager* role = _members.at(_nextRowIndex);
        engine::ui::Widget* row = model->clone();
        row->setTag(role->getUId());
        // The index in _members doubles as the z-order, which keeps the children in member order
        // for the placing loop below.
        _itemScrollView->addChild(row, _nextRowIndex);
        if (auto* member = dynamic_cast<HunshiDataManager*>(role)) setListItemData(row, member);
        partywidgets::onTouchEnd(row, _alive, [this, row] { itemTouchedRespond(row); });
        // A new grid line begins: counted by the row's place in the whole grid,
        // so a page that does not fill its last line adds no line too many.
        if (_nextRowIndex % columns == 0) _contentHeight += row->getContentSize().height;
        ++_nextRowIndex;
    }
    _itemScrollView->setInnerContainerSize(engine::Size(innerWidth, _contentHeight));
    // Read back after setting, so the rows are placed by the size the view really has.
    const engine::Size inner = _itemScrollView->getInnerContainerSize();
    int j = 0;
    for (engine::Node* row : _itemScrollView->getChildren()) {
        row->setPosition(engine::Vec2(inner.width / float(columns) * float(j % columns),
                                      inner.height - row->getContentSize().height * float(j / columns + 1)));
        ++j;
    }
}

// Fills new rows and refreshes old ones, so the lock, fight and fusion marks are set both ways,
// not just switched on. The star picks the pictures: star 3 loads "bottom_head_bg_3.png" and its
// frame.
void RoleListUILayer::setListItemData(engine::ui::Widget* row, HunshiDataManager* member) {
    const int star = member->getStar();
    partywidgets::loadImage(uilookup::seekWidget(row, "head_Image"), member->getHeadFileName());
    partywidgets::loadImage(uilookup::seekWidget(row, "bg_Image"), "bottom_head_bg_" + std::to_string(star) + ".png");
    partywidgets::loadImage(uilookup::seekWidget(row, "bgKuang_Image"),
                            "bottom_head_bg_kuang_" + std::to_string(star) + ".png");
    partywidgets::showStars(uilookup::seekWidget(row, "star_Panel"), star);
    const bool opened = member->isOpened();
    partywidgets::setHeadLook(uilookup::seekWidget(row, "head_Image"), opened);
    if (engine::Node* lock = uilookup::seekWidget(row, "roleLock_Image")) lock->setVisible(!opened);
    if (engine::Node* fight = uilookup::seekWidget(row, "fight_Image"))
        fight->setVisible(member->getFightPosition() != 0);
    if (auto* type = recordRow<HunshiTypeData>("HunshiType", member->getHunshiType()))
        partywidgets::loadImage(uilookup::seekWidget(row, "hunshiType_Image"), type->getTexture());
    if (engine::Node* fuse = uilookup::seekWidget(row, "canRongHe_Image")) fuse->setVisible(member->isCanRonghe());
}

// Visits each built row, so marking one also clears the mark on the others.
void RoleListUILayer::setSelectedItemStatusByTag(int uid) {
    if (!_itemScrollView) return;
    for (engine::Node* row : _itemScrollView->getChildren())
        if (engine::Node* mark = uilookup::seekWidget(row, "selected_Image")) mark->setVisible(row->getTag() == uid);
}

void RoleListUILayer::itemTouchedRespond(engine::ui::Widget* row) {
    const int uid = row->getTag();
    setSelectedItemStatusByTag(uid);
    PlayerDataManager* player = savedPlayer();
    // The member is looked up by uid at the moment of the touch, so the row need not hold a
    // pointer to it.
    auto* member = player ? dynamic_cast<HunshiDataManager*>(player->getRoleWithUId(uid)) : nullptr;
    if (!member) return;
    setHunShiDM(member);
    setBaseInfo(member);
    // A member not yet opened is still selected and shown on the card; the purchase offer comes on
    // top.
    if (!member->isOpened()) showBuyHunShiLayer(member->getShopId());
}

// Loading takes two steps: reaching the bottom shows the tip if members remain, and pulling beyond
// it loads the next page. Once all rows are built, the page call returns without effect.
void RoleListUILayer::listViewScrollEvent(engine::ui::ScrollView::EventType type) {
    if (type == engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM) {
        if (_moreTip) _moreTip->setVisible(_nextRowIndex < int(_members.size()));
    } else if (type == engine::ui::ScrollView::EventType::BOUNCE_BOTTOM) {
        if (_moreTip) _moreTip->setVisible(false);
        itemScrollViewNextPageInit();
    }
}

void RoleListUILayer::rongHeButtonRespond() {
    if (!_hunShiDM) return;
    // A member that is not opened gets a tip instead; the skill and item buttons keep the same
    // rule.
    if (!_hunShiDM->isOpened()) {
        TipsUiLayer::getInstance()->showTipsByTextUtilName("roleListTip2", partywidgets::kTipSeconds);
        return;
    }
    RongHeUILayer::getInstance()->show(_hunShiDM);
}

void RoleListUILayer::skillButtonRespond() {
    if (!_hunShiDM) return;
    if (!_hunShiDM->isOpened()) {
        TipsUiLayer::getInstance()->showTipsByTextUtilName("roleListTip2", partywidgets::kTipSeconds);
        return;
    }
    RoleSkillInfoUILayer::getInstance()->show(_hunShiDM);
}

void RoleListUILayer::useItemButtonRespond() {
    if (!_hunShiDM) return;
    if (!_hunShiDM->isOpened()) {
        TipsUiLayer::getInstance()->showTipsByTextUtilName("roleListTip2", partywidgets::kTipSeconds);
        return;
    }
    ItemSelectUILayer::getInstance()->show(_hunShiDM);
}

void RoleListUILayer::showLiDuiConfirmLayer() {
    // The confirm is added beside the layer, not inside it, so the layer must already have a
    // parent.
    if (!_hunShiDM || !_layer || !_layer->getParent()) return;
    if (_hunShiDM->getMainRole() == 1) {
        TipsUiLayer::getInstance()->showTipsByTextUtilName("roleListTip1", partywidgets::kTipSeconds);
        return;
    }
    // Clears a confirm left from an earlier press, so that only one node bears kConfirmName.
    removeConfirm();
    engine::Node* confirm = BaseUI::createUiLayer(kConfirmLayoutFile);
    confirm->setName(kConfirmName);
    _layer->getParent()->addChild(confirm, kConfirmZOrder);
    if (auto* money = uilookup::seekWidget<engine::ui::TextBMFont>(confirm, "moneyCount_BitmapFontLabel"))
        money->setString(std::to_string(Formula_FreeRoleGoldCount(_hunShiDM->getStar())));
    bindButton("cancel_Button", [this] { removeConfirm(); }, engine::ui::Button::kDefaultClickSound, confirm);
    bindButton(
        "confirm_Button",
        [this] {
            // The confirm closes before the event goes out, as this layer's own handler answers
            // that event by rebuilding the list and choosing a new selection.
            removeConfirm();
            sendFreeHunshiEvent(_hunShiDM);
        },
        partywidgets::kConfirmSound, confirm);
    runPopupAction(confirm);
}

// No pointer to the confirm is kept; it is found by name each time, so calling this with none open
// does nothing.
void RoleListUILayer::removeConfirm() {
    engine::Node* parent = _layer ? _layer->getParent() : nullptr;
    if (engine::Node* confirm = parent ? parent->getChildByName(kConfirmName) : nullptr)
        parent->removeChild(confirm, true);
}

void RoleListUILayer::showBuyHunShiLayer(int shopKid) {
    if (!_layer || !_layer->getParent()) return;
    // Takes the layer's own z-order; being added later, the offer is drawn above it.
    if (engine::Node* offer = BuyHunShiUILayer::getInstance()->createUiLayer(shopKid))
        _layer->getParent()->addChild(offer, _layer->getLocalZOrder());
}

void RoleListUILayer::showHunShiLevelUp(HunshiDataManager*) {
    // Always the member on the card, whichever member the caller names.
    RoleLevelUpUILayer::getInstance()->show(_hunShiDM, false, false, 0);
}

void RoleListUILayer::sendFreeHunshiEvent(HunshiDataManager* member) {
    postGameEvent<FreeHunshiEvent>([member](FreeHunshiEvent* e) { e->setHunshiDM(member); });
}

void RoleListUILayer::sendUseItemEvent(int itemKid, int roleUid) {
    postGameEvent<UseItemEvent>([&](UseItemEvent* e) {
        e->setItemKid(itemKid);
        e->setRoleUid(roleUid);
    });
}

void RoleListUILayer::checkSelectedHunShiItemUse(int itemKid) {
    if (_hunShiDM) sendUseItemEvent(itemKid, _hunShiDM->getUId());
}

void RoleListUILayer::handleSelectItemUISelectedEvent(SelectItemUISelectedEvent* event) {
    // An item id of -1 means that nothing was chosen.
    if (event->getItemKid() == -1) return;
    checkSelectedHunShiItemUse(event->getItemKid());
}

void RoleListUILayer::handleUseItemEvent(UseItemEvent* event) {
    if (!_layer || !_hunShiDM) return;
    // The card is redrawn before the tip appears. The item kLevelUpItem also opens the level-up
    // presentation, which compares the member with its backups.
    setBaseInfo(_hunShiDM);
    if (auto* item = recordRow<ItemData>("Item", event->getItemKid()))
        TipsUiLayer::getInstance()->showTips(partywidgets::itemUseTip(item, _hunShiDM), partywidgets::kTipSeconds);
    if (event->getItemKid() == kLevelUpItem) showHunShiLevelUp(_hunShiDM);
}

void RoleListUILayer::refreshSelected() {
    if (!_layer || !_hunShiDM) return;
    setBaseInfo(_hunShiDM);
    if (!_itemScrollView) return;
    // A member on a page not yet loaded has no row; the cast then gives null, and the row is
    // filled from current data when its page is built.
    if (auto* row = dynamic_cast<engine::ui::Widget*>(_itemScrollView->getChildByTag(_hunShiDM->getUId())))
        setListItemData(row, _hunShiDM);
}

void RoleListUILayer::handleHunShiLevelUpEvent(HunShiLevelUpEvent*) { refreshSelected(); }
void RoleListUILayer::handleRongHeHunLingEvent(RongHeHunLingEvent*) { refreshSelected(); }
void RoleListUILayer::handleBuyHunshiEvent(BuyHunshiEvent*) { refreshSelected(); }

void RoleListUILayer::handleFreeHunshiEvent(FreeHunshiEvent*) {
    // The number of members has changed, so refreshing one row is not enough; the grid goes back
    // to its first page and first member.
    if (_layer) initData();
}
