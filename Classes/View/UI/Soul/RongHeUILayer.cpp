/*
 * Shows a party member's souls in a popup, with the spirits, rings and skills of the selected
 * soul, and lets the player fuse another spirit into it. Opening the popup stores the member,
 * fills the soul list and selects its first row; a tap on another row rebuilds the three dependent
 * lists. The add slot opens the spirit selector, whose answer comes back as an event, is checked
 * against the member's spirit points and is sent on as a fusion event. When a fusion event
 * arrives, the popup redraws from the data managers. The member and the selected soul are shared
 * by nearly all methods and must be set before the lists are filled.
 */
#include "View/UI/Soul/RongHeUILayer.h"

#include <cstdio>

#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunhuanDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Soul/HunLingSelectUILayer.h"
#include "View/UI/Soul/SoulRows.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {
constexpr const char* kWho = "RongHeUILayer";

// Template n ("root_Panel_%d") of the soul-spirit row file: 0 a soul spirit, 1 the add slot.
engine::ui::Widget* hunLingTemplate(int n) {
    // Loads the row file anew at each call, so a caller that needs many rows should take one
    // template and clone it, as hunLingScrollViewInit does.
    engine::Node* loaded = BaseUI::createUiLayer(RongHeUILayer::kHunLingItemFile);
    char name[32];
    std::snprintf(name, sizeof name, "root_Panel_%d", n);
    auto* row = loaded ? dynamic_cast<engine::ui::Widget*>(loaded->getChildByName(name)) : nullptr;
    // A missing name is reported only when the file itself was loaded. The placeholder that stands
    // for a missing layout has no such child either, and reporting that too would point at the
    // wrong cause.
    if (!row && loaded && loaded->getName() != BaseUI::kMissingLayoutName) uilookup::tellMissingName(loaded, name);
    return row;
}

// Puts a reference-counted object into an owning slot. The new value is retained before the old
// one is released, so an object kept alive solely through the old one survives the swap. Passing
// null empties the slot, and passing the object already held changes no count.
template <class T>
void hold(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}
}  // namespace

RongHeUILayer::RongHeUILayer() {
    GAME_EVENT_LISTEN(SelectHunLingUISelectedEvent, this, handleSelectHunLingUISelectedEvent);
    GAME_EVENT_LISTEN(RongHeHunLingEvent, this, handleRongHeHunLingEvent);
}

RongHeUILayer::~RongHeUILayer() {
    // The listeners go first, so that no event can reach this object once its two held managers
    // have been released.
    GameEvent::removeAllGameEventListener(this);
    if (_hunShiDM) _hunShiDM->release();
    if (_selectedWuHunDM) _selectedWuHunDM->release();
}

void RongHeUILayer::setHunShiDM(HunshiDataManager* member) { hold(_hunShiDM, member); }
void RongHeUILayer::setSelectedWuHunDM(WuhunDataManager* wuhun) { hold(_selectedWuHunDM, wuhun); }

// Builds the popup for the member and hangs it on the running scene at kZOrder. Without a running
// scene the layer is still built, but is attached to nothing here.
void RongHeUILayer::show(HunshiDataManager* member) {
    engine::Node* root = createUiLayer(member);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* RongHeUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // Only some of the fusion layouts carry a back button; the close button always leaves.
    if (uilookup::seekOptionalWidget(_layer, "back_Button")) bindButton("back_Button", [this] { backButtonRespond(); });
    if (auto* close = findWidget<engine::ui::Button>("close_Button")) close->setClickSound(soulrows::kCloseSound);
    runPopupAction(nullptr);
    pushVillagePauseEvent(1);
    return _layer;
}

engine::Node* RongHeUILayer::createUiLayer(HunshiDataManager* member) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (auto* close = findWidget<engine::Node>("close_Button")) TeachManager::getInstance()->addTeachNode("close_Button", close);
    bindButton("close_Button", [this] { backButtonRespond(); }, soulrows::kCloseSound);
    // The four list pointers must be found before wuHunListViewInit runs, because that call goes
    // on to fill all of them. A list that is absent stays null, and its fill method then returns
    // early.
    _wuHunListView = findWidget<engine::ui::ListView>("wuhun_ListView");
    _hunLingScrollView = findWidget<engine::ui::ScrollView>("hunLing_ScrollView");
    _hunHuanListView = findWidget<engine::ui::ListView>("hunHuan_ListView");
    _hunJiListView = findWidget<engine::ui::ListView>("hunJi_ListView");
    // The member has to be stored before the soul list is built: wuHunListViewInit reads
    // _hunShiDM, not the parameter, and would leave the list empty without it.
    setHunShiDM(member);
    setBaseInfo(member);
    wuHunListViewInit();
    runPopupAction(nullptr);
    // The casts give the braced list a single element type, which the loop needs to deduce it;
    // _hunLingScrollView already has that type.
    for (engine::ui::ScrollView* list : {static_cast<engine::ui::ScrollView*>(_wuHunListView), _hunLingScrollView,
                                         static_cast<engine::ui::ScrollView*>(_hunHuanListView),
                                         static_cast<engine::ui::ScrollView*>(_hunJiListView)})
        partywidgets::addScrollBar(list, 0);
    return _layer;
}

// Fills the header from the member. The star number is part of three image names, so a star of 3
// loads bottom_head_bg_3.png and its two companions. The spirit points read as current/full, for
// example 40/120. It runs again after a fusion to show the new values.
void RongHeUILayer::setBaseInfo(HunshiDataManager* member) {
    if (!member || !_layer) return;
    const int star = member->getStar();
    partywidgets::setStarName(findWidget<engine::Node>("name_Text"), member->getName(), star);
    partywidgets::setNumber(findWidget<engine::Node>("lv_BitmapFontLabel"), member->getLevel());
    partywidgets::loadImage(findWidget<engine::Node>("head_Image"), member->getHeadFileName());
    partywidgets::loadImage(findWidget<engine::Node>("head_bg_Image"), "bottom_head_bg_" + std::to_string(star) + ".png");
    partywidgets::loadImage(findWidget<engine::Node>("bgKuang_Image"),
                            "bottom_head_bg_kuang_" + std::to_string(star) + ".png");
    partywidgets::loadImage(findWidget<engine::Node>("role_info_jingjie_bg"),
                            "role_info_jingjie_bg_" + std::to_string(star) + ".png");
    partywidgets::setText(findWidget<engine::Node>("jingShenCost_BitmapFontLabel"),
                          std::to_string(member->getAttribute_cur(kSpiritAttribute)) + "/" +
                              std::to_string(member->getAttribute(kSpiritAttribute)));
}

void RongHeUILayer::wuHunListViewInit() {
    if (!_wuHunListView) return;
    _wuHunListView->removeAllItems();
    if (!_hunShiDM) return;
    auto souls = _hunShiDM->getWuhunList();
    // The template is loaded once and cloned per soul, and not loaded at all when there are none.
    engine::ui::Widget* model = souls.empty() ? nullptr : partywidgets::loadRowTemplate(kWuhunItemFile);
    for (auto* wuhun : souls) {
        if (!model) break;
        engine::ui::Widget* row = model->clone();
        // The tag carries the soul's uid. Both the tap handler and the selection mark read it
        // back, so it must not be reused for an index or anything else.
        row->setTag(wuhun->getUId());
        _wuHunListView->pushBackCustomItem(row);
        if (WuhunData* data = wuhun->getWuhunData()) {
            partywidgets::loadImage(uilookup::seekWidget(row, "wuhunIcon_Image"),
                                    DataManager::getInstance()->getWuHunHeadTexture(data->getKeyId()));
            partywidgets::setStarName(uilookup::seekWidget(row, "wuhunName_Text"), data->getName(), data->getStar());
        }
        partywidgets::onTouchEnd(row, _alive, [this, row] { wuHunListViewItemRespond(row); });
    }
    // The first row becomes the default selection. With souls 12 and 15 in that order, 12 is
    // stored, its row is marked, and the other lists are filled for it.
    if (_wuHunListView->getItems().empty()) return;
    const int uid = _wuHunListView->getItems().at(0)->getTag();
    setSelectedWuHunDM(_hunShiDM->getWuhun(uid));
    setSelectedWuHunItemStatusByTag(uid);
    refreshLayoutByWuHunUid(uid);
}

void RongHeUILayer::wuHunListViewItemRespond(engine::ui::Widget* row) {
    const int uid = row->getTag();
    setSelectedWuHunItemStatusByTag(uid);
    refreshLayoutByWuHunUid(uid);
}

// Walks over all rows instead of just the tapped one, so the mark on the previously selected row
// is switched off in the same pass.
void RongHeUILayer::setSelectedWuHunItemStatusByTag(int uid) {
    if (!_wuHunListView) return;
    for (auto* row : _wuHunListView->getItems())
        if (engine::Node* mark = uilookup::seekWidget(row, "selected_Image")) mark->setVisible(row->getTag() == uid);
}

// The selection must change before the three fills, since they take the soul from _selectedWuHunDM
// and not from a parameter. A uid of 0 or one without a soul goes through the same lookup.
void RongHeUILayer::refreshLayoutByWuHunUid(int uid) {
    setSelectedWuHunDM(_hunShiDM ? _hunShiDM->getWuhun(uid) : nullptr);
    hunLingScrollViewInit();
    hunHuanListViewInit();
    hunJiListViewInit();
}

// Fills one spirit row and its nested ring icons: owned rings first, then locked places. It uses
// _hunShiDM without a null test, so the caller must have checked it, as hunLingScrollViewInit
// does. A missing ring template leaves the icon list empty but keeps the name and year.
void RongHeUILayer::fillHunLingRow(engine::ui::Widget* row, HunlingDataManager* spirit, engine::ui::Widget* ringModel) {
    HunlingData* data = spirit->getHunlingData();
    if (data) {
        partywidgets::loadImage(uilookup::seekWidget(row, "icon_Image"),
                                DataManager::getInstance()->getHunLingHeadTexture(data->getKeyId()));
        partywidgets::setStarName(uilookup::seekWidget(row, "name_Text"), data->getName(), spirit->getYearLevel());
    }
    partywidgets::setText(uilookup::seekWidget(row, "year_Text"), formatYear(spirit->getYear()) + "年");
    auto* rings = uilookup::seekWidget<engine::ui::ListView>(row, "hunHuan_ListView");
    if (!rings) return;
    rings->removeAllItems();
    if (!ringModel) return;
    auto owned = _hunShiDM->getHunHuanListByHunLingUid(spirit->getUId());
    for (auto* ring : owned) {
        engine::ui::Widget* icon = ringModel->clone();
        icon->setTag(ring->getUId());
        rings->pushBackCustomItem(icon);
        if (HunhuanData* look = ring->getHunhuanData())
            partywidgets::loadImage(uilookup::seekWidget(icon, "icon_Image"), look->getIconTexture());
        if (engine::Node* lock = uilookup::seekWidget(icon, "lock_Image")) lock->setVisible(false);
    }
    const int level = spirit->getYearLevel();
    // The places left over are those the year level grants minus the rings owned. If a level
    // grants 3 and the spirit owns 1, two locked icons follow. Zero or a negative result skips the
    // lookup, look stays null and the loop does not run.
    const int locked = soulrows::ringCount(level, kWho) - int(owned.size());
    HunhuanData* look = locked > 0 ? soulrows::ringLook(level, kWho) : nullptr;
    for (int i = 0; look && i < locked; ++i) {
        engine::ui::Widget* icon = ringModel->clone();
        // A locked icon stands for no owned ring, so its tag is the key id of the ring's look,
        // whereas the icons above carry a ring uid. Code reading these tags has to tell the two
        // apart.
        icon->setTag(look->getKeyId());
        rings->pushBackCustomItem(icon);
        partywidgets::loadImage(uilookup::seekWidget(icon, "icon_Image"), look->getIconTexture());
        if (engine::Node* lock = uilookup::seekWidget(icon, "lock_Image")) lock->setVisible(true);
    }
}

void RongHeUILayer::hunLingScrollViewInit() {
    if (!_hunLingScrollView || !_hunShiDM || !_selectedWuHunDM) return;
    const int soul = _selectedWuHunDM->getUId();
    auto spirits = _hunShiDM->getHunLingListByWuHunUid(soul);
    _hunLingScrollView->removeAllChildrenWithCleanup(true);
    engine::ui::Widget* model = hunLingTemplate(0);
    engine::ui::Widget* ringModel = spirits.empty() ? nullptr : partywidgets::loadRowTemplate(partywidgets::kHunHuanIconLayout);
    float total = 0;
    int index = 0;
    for (auto* spirit : spirits) {
        if (!model) break;
        engine::ui::Widget* row = model->clone();
        row->setTag(spirit->getUId());
        _hunLingScrollView->addChild(row);
        // Ascending z-orders keep the drawing order equal to the order of insertion, which
        // resetHunLingScrollViewItemPosition relies on when it stacks the children.
        row->setLocalZOrder(index++);
        fillHunLingRow(row, spirit, ringModel);
        total += row->getContentSize().height;
    }
    engine::ui::Widget* slotModel = hunLingTemplate(1);
    // The add slot appears only while the member can still fuse a spirit into this soul.
    if (slotModel && _hunShiDM->isCanRongheWithWuUid(soul)) {
        engine::ui::Widget* slot = slotModel->clone();
        slot->setTag(kAddSlotTag);
        _hunLingScrollView->addChild(slot);
        // The count already includes the slot itself, so with two spirit rows at orders 0 and 1
        // the slot gets 3 and stays last.
        slot->setLocalZOrder(int(_hunLingScrollView->getChildrenCount()));
        if (auto* add = bindButton("add_Button", [this] { rongHeButtonRespond(); },
                                   engine::ui::Button::kDefaultClickSound, slot)) {
            add->setName("add_Button");
            TeachManager::getInstance()->addTeachNode("add_Button", add);
        }
        total += slot->getContentSize().height;
    }
    // The inner height must be set before the rows are placed, because placement starts from the
    // top of the inner container. The width is kept as it was.
    _hunLingScrollView->setInnerContainerSize(engine::Size(_hunLingScrollView->getInnerContainerSize().width, total));
    resetHunLingScrollViewItemPosition();
}

// Stacks the children downwards from the top edge, moving y down by a child's height before
// placing it. With an inner height of 260 and heights 100, 100 and 60, they land at y 160, 60 and
// 0. The height is read back from the container, not summed again, so the stack hangs from its
// actual top.
void RongHeUILayer::resetHunLingScrollViewItemPosition() {
    if (!_hunLingScrollView) return;
    float y = _hunLingScrollView->getInnerContainerSize().height;
    for (engine::Node* child : _hunLingScrollView->getChildren()) {
        y -= child->getContentSize().height;
        child->setPosition(engine::Vec2(0, y));
    }
}

void RongHeUILayer::hunHuanListViewInit() {
    if (!_hunHuanListView) return;
    // Clearing comes before the check for a member and a soul, so without a selection the list
    // ends up empty instead of showing another soul's rings.
    _hunHuanListView->removeAllItems();
    if (!_hunShiDM || !_selectedWuHunDM) return;
    auto rings = _hunShiDM->getHunHuanListByWuHunUid(_selectedWuHunDM->getUId());
    engine::ui::Widget* model = rings.empty() ? nullptr : partywidgets::loadRowTemplate(kHunHuanItemFile);
    for (auto* ring : rings) {
        if (!model) break;
        engine::ui::Widget* row = model->clone();
        row->setTag(ring->getUId());
        _hunHuanListView->pushBackCustomItem(row);
        partywidgets::loadImage(uilookup::seekWidget(row, "iconBg_Image"),
                                "bottom_hunhuan_" + std::to_string(ring->getLevel()) + ".png");
        if (HunhuanData* look = ring->getHunhuanData()) {
            partywidgets::loadImage(uilookup::seekWidget(row, "icon_Image"), look->getIconTexture());
            partywidgets::setText(uilookup::seekWidget(row, "name_Text"), look->getName());
        }
    }
}

// Works like the ring list, except that the background image follows the skill's year level: a
// level of 2 loads bottom_hunhuan_2.png.
void RongHeUILayer::hunJiListViewInit() {
    if (!_hunJiListView) return;
    _hunJiListView->removeAllItems();
    if (!_hunShiDM || !_selectedWuHunDM) return;
    auto skills = _hunShiDM->getHunJiListByWuHunUid(_selectedWuHunDM->getUId());
    engine::ui::Widget* model = skills.empty() ? nullptr : partywidgets::loadRowTemplate(kHunJiItemFile);
    for (auto* skill : skills) {
        if (!model) break;
        engine::ui::Widget* row = model->clone();
        row->setTag(skill->getUId());
        _hunJiListView->pushBackCustomItem(row);
        partywidgets::loadImage(uilookup::seekWidget(row, "bg_Image"),
                                "bottom_hunhuan_" + std::to_string(skill->getYearLevel()) + ".png");
        if (HunjiData* data = skill->getHunjiData())
            partywidgets::setText(uilookup::seekWidget(row, "name_Text"), data->getName());
    }
}

void RongHeUILayer::rongHeButtonRespond() { showHunLingSelectUILayer(); }

void RongHeUILayer::showHunLingSelectUILayer() {
    // The selector is opened with the soul's key id from the tables, not its uid, so a soul
    // without table data cannot open it.
    WuhunData* data = _selectedWuHunDM ? _selectedWuHunDM->getWuhunData() : nullptr;
    if (!data) return;
    HunLingSelectUILayer::getInstance()->show(data->getKeyId(), HunLingSelectUIType_RongHe);
}

// Takes the selector's answer. kClosedKid means it was closed without a choice, and nothing is
// sent.
void RongHeUILayer::handleSelectHunLingUISelectedEvent(SelectHunLingUISelectedEvent* event) {
    const int kid = event->getHunLingItemKid();
    if (kid == HunLingSelectUILayer::kClosedKid || !_hunShiDM) return;
    // An item whose cost the tables cannot give is refused like one too dear.
    const int cost = soulrows::spiritCost(kid, kWho);
    // Points equal to the cost are enough: with 50 points a cost of 50 goes through, while 51
    // shows the tip. The negative cost needs its own test, as it would otherwise pass as
    // affordable.
    if (cost < 0 || _hunShiDM->getAttribute_cur(kSpiritAttribute) < cost) {
        TipsUiLayer::getInstance()->showTipsByTextUtilName("jingShenBuZu", soulrows::kTipSeconds);
        return;
    }
    sendRongHeHunLingEvent(kid);
}

void RongHeUILayer::sendRongHeHunLingEvent(int kid) {
    HunshiDataManager* member = _hunShiDM;
    WuhunDataManager* wuhun = _selectedWuHunDM;
    // The lambda captures the locals by reference, so it has to run before this function returns.
    postGameEvent<RongHeHunLingEvent>([&](RongHeHunLingEvent* e) {
        e->setHunShiDM(member);
        e->setWuhunDM(wuhun);
        e->setHunLingItemKid(kid);
    });
}

void RongHeUILayer::handleRongHeHunLingEvent(RongHeHunLingEvent*) {
    // The listener is registered in the constructor, not when the popup opens, so the event can
    // arrive while there is no layer to redraw.
    if (!_layer) return;
    setBaseInfo(_hunShiDM);
    // Refreshing by the current uid keeps the player's soul selected and fetches its manager
    // again, so the new spirit, its rings and its skills appear without rebuilding the soul list.
    refreshLayoutByWuHunUid(_selectedWuHunDM ? _selectedWuHunDM->getUId() : 0);
    HunLingSelectUILayer::getInstance()->hide();
    showHunShiLevelUp();
    SoundPlayer::getInstance()->playEffectMusic(kFusedSound);
}

void RongHeUILayer::showHunShiLevelUp() {
    RoleLevelUpUILayer::getInstance()->show(_hunShiDM, false, true, 0);
}
