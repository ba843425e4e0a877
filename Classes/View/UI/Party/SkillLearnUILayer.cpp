/*
 * Runs the skill shop as two linked lists: choosing a member row replaces the held member and
 * rebuilds the skill rows against that member. The learn button opens the confirmation beside the
 * shop, and later events for learned skills and added money redraw the parts they affect. Tags
 * carry the ids: member uids on role rows, "HunjiShop" kids on skill rows and "Hunji" kids on info
 * buttons. Touch callbacks test a captured _alive flag before they use the shop.
 */
#include "View/UI/Party/SkillLearnUILayer.h"

#include <algorithm>

#include "Base/Event/GameIds.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/VisibleRect.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/SkillLearnConfirmUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

namespace {
// Attribute numbers passed to getAttribute_cur and getAttribute for the two "current / maximum"
// pairs of a member row.
constexpr int kHp = 1, kHunli = 2;

// Null when no DataManager exists; asking isInstance first avoids creating one just to draw the
// shop.
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

template <class T>
T* tableRow(const char* table, int kid) {
    return PrototypeDataManager::getInstance()->getDataEntity<T>(table, kid);
}
}  // namespace

SkillLearnUILayer::SkillLearnUILayer() {
    // Both listeners are registered for the life of the instance, not of a layer, and the
    // destructor removes them so that no event reaches a deleted shop.
    GAME_EVENT_LISTEN(SkillLearnEvent, this, handleSkillLearnEvent);
    GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent);
}

SkillLearnUILayer::~SkillLearnUILayer() {
    GameEvent::removeAllGameEventListener(this);
    setChosenMember(nullptr);
}

void SkillLearnUILayer::setChosenMember(HunshiDataManager* member) {
    // Choosing the held member again changes no reference count. For another one, the new
    // reference is taken before the old one is dropped; nullptr simply lets go.
    if (member == _hunShiDM) return;
    if (member) member->retain();
    if (_hunShiDM) _hunShiDM->release();
    _hunShiDM = member;
}

engine::Node* SkillLearnUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { destroyUiLayer(); }, partywidgets::kCloseSound);
    // Both list pointers must be set before the fill methods below, which return at once on a null
    // list.
    _roleListView = findWidget<engine::ui::ListView>("role_ListView");
    _skillListView = findWidget<engine::ui::ListView>("skill_ListView");
    refreshMoneyProjectNode();
    hunShiListViewInit();
    if (_roleListView && !_roleListView->getItems().empty()) {
        // The member is chosen before the skill rows are built, because each row's known or
        // learnable state depends on it. With no role rows, the skill list is left unfilled.
        setSelectedHunShiItem(int(_roleListView->getCurSelectedIndex()));
        skillListViewInit();
    }
    runPopupAction(nullptr);
    runLOLCatAction();
    partywidgets::addScrollBar(_roleListView, kScrollBarGap);
    partywidgets::addScrollBar(_skillListView, kScrollBarGap);
    // Paired with the 0 pushed by destroyUiLayer.
    pushVillagePauseEvent(1);
    return _layer;
}

void SkillLearnUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

void SkillLearnUILayer::refreshMoneyProjectNode() {
    engine::Node* gold = findWidget<engine::Node>("gold_ProjectNode");
    auto* p = player();
    // Only the gold balance is shown here, though a skill row may be priced in another money type.
    if (!gold || !p) return;
    partywidgets::loadImage(uilookup::seekWidget(gold, "icon_Sprite"),
                            DataManager::getInstance()->getMoneyLittleIconTexture(MoneyTypeKid_Gold));
    partywidgets::setText(uilookup::seekWidget(gold, "goldCount_BitmapFontLabel"), formatMoney(p->getGold()));
}

void SkillLearnUILayer::hunShiListViewInit() {
    auto* p = player();
    if (!_roleListView || !p) return;
    _roleListView->removeAllItems();
    engine::Vector<RoleDataManager*> roles = p->getRoleList(true);
    // Sorting comes before the rows are made, as the list keeps the order in which they are
    // pushed.
    partywidgets::sortByShowPRI(roles);
    engine::ui::Widget* model = partywidgets::loadRowTemplate(kRoleItemFile);
    if (!model) return;
    for (RoleDataManager* role : roles) {
        auto* member = dynamic_cast<HunshiDataManager*>(role);
        // Skipped roles get no row, so a row's index can differ from the role's place in this
        // vector. That is why the uid goes into the tag and selection finds the member through it.
        if (!member) continue;
        engine::ui::Widget* row = model->clone();
        row->setTag(member->getUId());
        row->setTouchEnabled(true);
        _roleListView->pushBackCustomItem(row);
        setListViewItemDataByHunShiDM(row, member);
    }
    _roleListView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ListView::EventType type) {
        // The flag is tested first: the lambda holds its own copy of it, while every later step
        // needs a living shop.
        if (!*alive || type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
        setSelectedHunShiItem(int(_roleListView->getCurSelectedIndex()));
        skillListViewInit();
    });
}

void SkillLearnUILayer::setListViewItemDataByHunShiDM(engine::ui::Widget* row, HunshiDataManager* member) {
    partywidgets::setStarName(uilookup::seekWidget(row, "name_Text"), member->getName(), member->getStar());
    partywidgets::setNumber(uilookup::seekWidget(row, "lv_BitmapFontLabel"), member->getLevel());
    partywidgets::setHavePair(row, "hpHave_BitmapFontLabel", "hpSlash_BitmapFontLabel", "hpMax_BitmapFontLabel",
                              member->getAttribute_cur(kHp), member->getAttribute(kHp));
    partywidgets::setHavePair(row, "hunliHave_BitmapFontLabel", "hunliSlash_BitmapFontLabel",
                              "hunliMax_BitmapFontLabel", member->getAttribute_cur(kHunli), member->getAttribute(kHunli));
    partywidgets::setText(uilookup::seekWidget(row, "hunshiType_Text"), member->getHunShiTypeName());
}

void SkillLearnUILayer::setSelectedHunShiItem(int index) {
    auto* p = player();
    if (!_roleListView || !p) return;
    engine::ui::Widget* chosen = _roleListView->getItem(index);
    // An index without a row gives a null chosen, which hides every mark but keeps the member held
    // so far. A uid that no longer yields a HunshiDataManager clears the held member instead.
    for (engine::ui::Widget* row : _roleListView->getItems())
        if (engine::Node* mark = uilookup::seekWidget(row, "selected_Image")) mark->setVisible(row == chosen);
    if (chosen) setChosenMember(dynamic_cast<HunshiDataManager*>(p->getRoleWithUId(chosen->getTag())));
}

void SkillLearnUILayer::skillListViewInit() {
    if (!_skillListView) return;
    _skillListView->removeAllItems();
    std::vector<int> kids = PrototypeDataManager::getInstance()->getAllDataEntityKeyIdsInTable("HunjiShop");
    // Gives the rows a fixed order by rising kid, whatever order the table returns its keys in.
    std::sort(kids.begin(), kids.end());
    engine::ui::Widget* model = partywidgets::loadRowTemplate(kSkillItemFile);
    if (!model) return;
    for (int kid : kids) {
        auto* shop = tableRow<HunjiShopData>("HunjiShop", kid);
        if (!shop) continue;
        engine::ui::Widget* row = model->clone();
        row->setTag(kid);
        row->setTouchEnabled(true);
        _skillListView->pushBackCustomItem(row);
        partywidgets::setText(uilookup::seekWidget(row, "skillName_Text"), shop->getName());
        if (auto* skill = tableRow<HunjiData>("Hunji", shop->getHunJiKid()))
            partywidgets::setNumber(uilookup::seekWidget(row, "hunLi_BitmapFontLabel"), skill->getHunliCost());
        else
            engine::log("SkillLearnUILayer: \"HunjiShop\" row %d names no \"Hunji\" row %d", kid, shop->getHunJiKid());
        partywidgets::loadImage(uilookup::seekWidget(row, "cost_Image"),
                                DataManager::getInstance()->getMoneyLittleIconTexture(shop->getMoneyType()));
        partywidgets::setText(uilookup::seekWidget(row, "cost_BitmapFontLabel"), formatMoney(shop->getPrice()));
        if (auto* info = uilookup::seekWidget<engine::ui::Widget>(row, "skillInfo_Button")) {
            // The info button carries the skill's kid, not the shop row's, because the bubble
            // reads its text from "Hunji".
            info->setTag(shop->getHunJiKid());
            info->setTouchEnabled(true);
            info->addTouchEventListener([this, alive = _alive, info](engine::Ref*, engine::ui::Widget::TouchEventType t) {
                if (*alive) skillInfoButtonRespond(info, t);
            });
        }
        // Must come after the push, since the method finds the row by searching the list for its
        // tag. Each call scans all the rows so far: 30 skills cost 1 + 2 + ... + 30 = 465 tag
        // checks.
        refreshSkillListViewItemStatus(kid);
    }
}

void SkillLearnUILayer::refreshSkillListViewItemStatus(int shopKid) {
    if (!_skillListView) return;
    engine::ui::Widget* row = nullptr;
    for (engine::ui::Widget* r : _skillListView->getItems())
        if (r->getTag() == shopKid) row = r;
    auto* shop = tableRow<HunjiShopData>("HunjiShop", shopKid);
    if (!row || !shop) return;
    // Knowledge is tested by skill kid, not shop kid: if shop row 7 sells skill 203, the row
    // counts as known once the member has 203. With no member held, the row shows as learnable.
    const bool known = _hunShiDM && _hunShiDM->hasHuiJiByKid(shop->getHunJiKid());
    if (engine::Node* already = uilookup::seekWidget(row, "already_Image")) already->setVisible(known);
    auto* learn = uilookup::seekWidget<engine::ui::Widget>(row, "learn_Button");
    if (!learn) return;
    learn->setVisible(!known);
    learn->setTouchEnabled(!known);
    // The shop kid is fixed in the lambda, but the member is read at the touch, so the
    // confirmation gets whoever is chosen then.
    learn->addTouchEventListener([this, alive = _alive, shopKid](engine::Ref*, engine::ui::Widget::TouchEventType t) {
        if (*alive && t == engine::ui::Widget::TouchEventType::ENDED) showSkillLearnConfirmUILayer(_hunShiDM, shopKid);
    });
}

void SkillLearnUILayer::showSkillLearnConfirmUILayer(HunshiDataManager* member, int shopKid) {
    // Tested before getInstance, so no confirmation is made without a member or a parent to hold
    // it. This also makes a learn touch with no chosen member do nothing.
    if (!member || !_layer || !_layer->getParent()) return;
    engine::Node* confirm = SkillLearnConfirmUILayer::getInstance()->createUiLayer(member, shopKid);
    if (confirm) _layer->getParent()->addChild(confirm, _layer->getLocalZOrder());
}

// The bubble lives as long as the press: BEGAN shows it, MOVED leaves it alone, and the other
// touch types remove it.
void SkillLearnUILayer::skillInfoButtonRespond(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type) {
    if (!_layer) return;
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        // Clears a bubble left by an earlier press, so one at most carries this name.
        _layer->removeChildByName(kInfoName, true);
        engine::Node* bubble = BaseUI::createUiLayer(kInfoFile);
        bubble->setName(kInfoName);
        auto* skill = tableRow<HunjiData>("Hunji", button->getTag());
        partywidgets::setText(uilookup::seekWidget(bubble, "info_Text"), skill ? skill->getDes() : std::string());
        engine::Node* bg = uilookup::seekWidget(bubble, "bg_Image");
        const float half = bg ? bg->getContentSize().width / 2 : 0;
        const float third = button->getContentSize().width / 3;
        const engine::Vec2 p = button->getParent() ? button->getParent()->convertToWorldSpace(button->getPosition())
                                                   : button->getPosition();
        // Shifts the bubble towards the middle of the screen by half its background plus a third
        // of the button. With a centre of 640, a background 300 wide and a button 60 wide, the
        // shift is 150 + 20 = 170: a button at 900 gives 730, one at 200 gives 370. A button
        // exactly at the centre shifts right.
        const float x = p.x > VisibleRect::center().x ? p.x - half - third : p.x + half + third;
        bubble->setPosition(engine::Vec2(x, p.y));
        _layer->addChild(bubble);
    } else if (type != engine::ui::Widget::TouchEventType::MOVED) {
        _layer->removeChildByName(kInfoName, true);
    }
}
