/*
 * Shows the skills of one member and lets the player equip or take off active ones. Choosing a
 * soul decides which active skills are listed and counted, while passive skills belong to the
 * member as a whole. The flow is soul, then lists, then default choice, then header, and each step
 * reads the selection stored by the one before. The member, the soul and the two chosen skills are
 * retained in fields that change through setters built on hold. Equipping writes straight to the
 * chosen skill object, after which the header counts are drawn again.
 */
#include "View/UI/Party/RoleSkillInfoUILayer.h"

#include <algorithm>
#include <vector>

#include "Data/Hub/DataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"

namespace {
// Indexes for getAttribute and getAttribute_cur: 1 feeds the shengming label, 2 the hunli label.
constexpr int kHp = 1, kHunli = 2;

// A skill without a record counts as key 0, so sorting does not depend on the record being there.
int skillKid(HunjiDataManager* skill) { return skill->getHunjiData() ? skill->getHunjiData()->getKeyId() : 0; }

// Rows in "Hunji" key-id order, whatever the order the skills were learnt in.
std::vector<HunjiDataManager*> byKeyId(const engine::Vector<HunjiDataManager*>& skills) {
    // Sorts a copy of the pointers and leaves the member's own list in its order. Keys 30, 10, 20
    // come out as 10, 20, 30, and equal keys keep their order. The copy takes no references, so it
    // is meant for immediate use.
    std::vector<HunjiDataManager*> sorted(skills.begin(), skills.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](HunjiDataManager* a, HunjiDataManager* b) { return skillKid(a) < skillKid(b); });
    return sorted;
}
}  // namespace

// Gives back the one reference that each non-null slot took in hold.
RoleSkillInfoUILayer::~RoleSkillInfoUILayer() {
    for (engine::Ref* held : {static_cast<engine::Ref*>(_hunShiDM), static_cast<engine::Ref*>(_selectedWuHunDM),
                              static_cast<engine::Ref*>(_selectedZhuDongDM), static_cast<engine::Ref*>(_selectedBeiDongDM)})
        if (held) held->release();
}

// Retains the new value before releasing the old one, because the old object may be what keeps the
// new one alive. Setting the same pointer again changes no count, and null just empties the slot.
void RoleSkillInfoUILayer::hold(engine::Ref*& slot, engine::Ref* value) {
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

void RoleSkillInfoUILayer::setHunShiDM(HunshiDataManager* member) {
    // A derived pointer cannot bind to a reference to engine::Ref*, so the field passes through a
    // local and is written back. The other three setters do the same.
    engine::Ref* slot = _hunShiDM;
    hold(slot, member);
    _hunShiDM = static_cast<HunshiDataManager*>(slot);
}
void RoleSkillInfoUILayer::setSelectedWuHunDM(WuhunDataManager* wuhun) {
    engine::Ref* slot = _selectedWuHunDM;
    hold(slot, wuhun);
    _selectedWuHunDM = static_cast<WuhunDataManager*>(slot);
}
void RoleSkillInfoUILayer::setSelectedZhuDongDM(HunjiDataManager* skill) {
    engine::Ref* slot = _selectedZhuDongDM;
    hold(slot, skill);
    _selectedZhuDongDM = static_cast<HunjiDataManager*>(slot);
}
void RoleSkillInfoUILayer::setSelectedBeiDongDM(HunjiDataManager* skill) {
    engine::Ref* slot = _selectedBeiDongDM;
    hold(slot, skill);
    _selectedBeiDongDM = static_cast<HunjiDataManager*>(slot);
}

// Builds the layer even without a running scene; it is then attached to nothing.
void RoleSkillInfoUILayer::show(HunshiDataManager* member) {
    engine::Node* root = createUiLayer(member);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* RoleSkillInfoUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { destroyUiLayer(); }, partywidgets::kCloseSound);
    runPopupAction(nullptr);
    pushVillagePauseEvent(1);
    return _layer;
}

// The steps depend on each other: the soul rows need the member, the header counts and the active
// list need the chosen soul, and the default skill choice needs both skill lists filled. Moving
// setBaseInfo or zhuDongListViewInit above the soul choice would count and list for soul 0.
engine::Node* RoleSkillInfoUILayer::createUiLayer(HunshiDataManager* member) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { destroyUiLayer(); }, partywidgets::kCloseSound);
    bindButton("zhuangPei_Button", [this] { zhuangPeiButtonRespond(); });
    bindButton("xieXia_Button", [this] { xieXiaButtonRespond(); });
    _wuHunListView = findWidget<engine::ui::ListView>("wuhun_ListView");
    _zhuDongListView = findWidget<engine::ui::ListView>("zhuDong_ListView");
    _beiDongListView = findWidget<engine::ui::ListView>("beiDong_ListView");
    setHunShiDM(member);
    wuHunListViewInit();
    if (_wuHunListView && !_wuHunListView->getItems().empty() && _hunShiDM) {
        // The row's tag is the soul's uid, which gives both the soul object and the row to mark.
        const int first = _wuHunListView->getItems().at(0)->getTag();
        setSelectedWuHunDM(_hunShiDM->getWuhun(first));
        setSelectedWuHunItemStatusByTag(first);
    }
    setBaseInfo(nullptr);
    zhuDongListViewInit();
    beiDongListViewInit();
    refreshDefaultLayoutByWuHunUid(_selectedWuHunDM ? _selectedWuHunDM->getUId() : 0);
    runPopupAction(nullptr);
    for (engine::ui::ListView* list : {_wuHunListView, _zhuDongListView, _beiDongListView})
        partywidgets::addScrollBar(list, 0);
    return _layer;
}

// Clears the rows before checking the member, so a null member leaves an empty list and not
// someone else's souls.
void RoleSkillInfoUILayer::wuHunListViewInit() {
    if (!_wuHunListView) return;
    _wuHunListView->removeAllItems();
    if (!_hunShiDM) return;
    engine::ui::Widget* model = partywidgets::loadRowTemplate(kWuhunItemFile);
    if (!model) return;
    for (auto* wuhun : _hunShiDM->getWuhunList()) {
        engine::ui::Widget* row = model->clone();
        row->setTag(wuhun->getUId());
        _wuHunListView->pushBackCustomItem(row);
        if (WuhunData* data = wuhun->getWuhunData()) {
            partywidgets::loadImage(uilookup::seekWidget(row, "wuhunIcon_Image"),
                                    DataManager::getInstance()->getWuHunHeadTexture(data->getKeyId()));
            partywidgets::setStarName(uilookup::seekWidget(row, "wuhunName_Text"), data->getName(), data->getStar());
        }
        // Rows start unmarked; highlight sets the mark once a soul is chosen.
        if (engine::Node* mark = uilookup::seekWidget(row, "selected_Image")) mark->setVisible(false);
        partywidgets::onTouchEnd(row, _alive, [this, row] { wuHunListViewItemRespond(row); });
    }
}

// Null means the member already held, which is how the buttons and the soul rows ask for a redraw.
// A member passed in is drawn but not stored.
void RoleSkillInfoUILayer::setBaseInfo(HunshiDataManager* member) {
    HunshiDataManager* m = member ? member : _hunShiDM;
    if (!m || !_layer) return;
    // The star count also picks the frame pictures: 3 stars load bottom_head_bg_3.png,
    // bottom_head_bg_kuang_3.png and role_info_jingjie_bg_3.png.
    const int star = m->getStar();
    partywidgets::setStarName(uilookup::seekWidget(_layer, "name_Text"), m->getName(), star);
    partywidgets::setNumber(uilookup::seekWidget(_layer, "lv_BitmapFontLabel"), m->getLevel());
    partywidgets::loadImage(uilookup::seekWidget(_layer, "head_Image"), m->getHeadFileName());
    partywidgets::loadImage(uilookup::seekWidget(_layer, "head_bg_Image"),
                            "bottom_head_bg_" + std::to_string(star) + ".png");
    partywidgets::loadImage(uilookup::seekWidget(_layer, "bgKuang_Image"),
                            "bottom_head_bg_kuang_" + std::to_string(star) + ".png");
    partywidgets::loadImage(uilookup::seekWidget(_layer, "role_info_jingjie_bg"),
                            "role_info_jingjie_bg_" + std::to_string(star) + ".png");
    // Current value before the full one: 80 of 120 reads "80/120".
    partywidgets::setText(uilookup::seekWidget(_layer, "shengming_BitmapFontLabel"),
                          std::to_string(m->getAttribute_cur(kHp)) + "/" + std::to_string(m->getAttribute(kHp)));
    partywidgets::setText(uilookup::seekWidget(_layer, "hunli_BitmapFontLabel"),
                          std::to_string(m->getAttribute_cur(kHunli)) + "/" + std::to_string(m->getAttribute(kHunli)));
    // Both active counts are for this soul, with 0 when none is chosen. The passive count takes no
    // soul, so it stays the same when the soul changes.
    const int soul = _selectedWuHunDM ? _selectedWuHunDM->getUId() : 0;
    partywidgets::setText(uilookup::seekWidget(_layer, "yiZhuangPei_BitmapFontLabel"),
                          std::to_string(m->getHunjiList_Active_On_Count(soul)) + "/" + std::to_string(kEquipLimit));
    partywidgets::setNumber(uilookup::seekWidget(_layer, "haveZhuDong_BitmapFontLabel"),
                            m->getHunjiList_Active_Count(soul));
    partywidgets::setNumber(uilookup::seekWidget(_layer, "haveBeiDong_BitmapFontLabel"),
                            m->getHunjiList_Passive_Count());
}

// Lists the active skills of the chosen soul, so _selectedWuHunDM must be set before the call. Old
// rows go first, and a soul without active skills ends with an empty list.
void RoleSkillInfoUILayer::zhuDongListViewInit() {
    if (!_zhuDongListView) return;
    _zhuDongListView->removeAllItems();
    if (!_hunShiDM) return;
    const int soul = _selectedWuHunDM ? _selectedWuHunDM->getUId() : 0;
    auto skills = byKeyId(_hunShiDM->getHunjiList_Active(soul));
    if (skills.empty()) return;
    engine::ui::Widget* model = partywidgets::loadRowTemplate(kZhuDongItemFile);
    if (!model) return;
    for (auto* skill : skills) {
        engine::ui::Widget* row = model->clone();
        row->setTag(skill->getUId());
        _zhuDongListView->pushBackCustomItem(row);
        if (HunjiData* data = skill->getHunjiData()) {
            partywidgets::setText(uilookup::seekWidget(row, "name_Text"), data->getName());
            partywidgets::setNumber(uilookup::seekWidget(row, "hunli_BitmapFontLabel"), data->getHunliCost());
        }
        // Two separate marks: this one shows the equipped state kept in the skill, the next one
        // the row chosen on screen, which highlight sets later.
        if (engine::Node* mark = uilookup::seekWidget(row, "yiZhuangPei_Image"))
            mark->setVisible(skill->getOnState() == 1);
        if (engine::Node* mark = uilookup::seekWidget(row, "selected_Image")) mark->setVisible(false);
        partywidgets::onTouchEnd(row, _alive, [this, row] { zhuDongListViewItemRespond(row); });
    }
}

// Passive skills do not depend on the soul, so the list is built once with the layer and not again
// when another soul is touched.
void RoleSkillInfoUILayer::beiDongListViewInit() {
    if (!_beiDongListView) return;
    _beiDongListView->removeAllItems();
    if (!_hunShiDM) return;
    auto skills = byKeyId(_hunShiDM->getHunjiList_Passive());
    if (skills.empty()) return;
    engine::ui::Widget* model = partywidgets::loadRowTemplate(kBeiDongItemFile);
    if (!model) return;
    for (auto* skill : skills) {
        engine::ui::Widget* row = model->clone();
        row->setTag(skill->getUId());
        _beiDongListView->pushBackCustomItem(row);
        if (HunjiData* data = skill->getHunjiData())
            partywidgets::setText(uilookup::seekWidget(row, "name_Text"), data->getName());
        if (engine::Node* mark = uilookup::seekWidget(row, "selected_Image")) mark->setVisible(false);
        partywidgets::onTouchEnd(row, _alive, [this, row] { beiDongListViewItemRespond(row); });
    }
}

// Chooses the first row of both skill lists and shows their texts. The lists must be filled
// before, since the choice is read from their rows; the argument is not used. It also runs on a
// change of soul, so the passive choice goes back to the first row then, although that list stays
// the same.
void RoleSkillInfoUILayer::refreshDefaultLayoutByWuHunUid(int) {
    if (!_hunShiDM) return;
    // A soul without active skills leaves none chosen, so its buttons do nothing.
    if (_zhuDongListView && !_zhuDongListView->getItems().empty()) {
        const int tag = _zhuDongListView->getItems().at(0)->getTag();
        setSelectedZhuDongDM(_hunShiDM->getHunji(tag));
        setSelectedZhuDongItemStatusByTag(tag);
    } else {
        setSelectedZhuDongDM(nullptr);
    }
    if (_beiDongListView && !_beiDongListView->getItems().empty()) {
        const int tag = _beiDongListView->getItems().at(0)->getTag();
        setSelectedBeiDongDM(_hunShiDM->getHunji(tag));
        setSelectedBeiDongItemStatusByTag(tag);
    }
    refreshZhuDongInfoText();
    refreshBeiDongInfoText();
}

void RoleSkillInfoUILayer::refreshZhuDongInfoText() {
    auto* text = findWidget<engine::ui::Text>("zhuDongInfo_Text");
    if (!text) return;
    // The text is replaced before the skill is checked, so the description of an earlier skill
    // does not stay when none is chosen.
    text->setString("");
    if (_selectedZhuDongDM && _selectedZhuDongDM->getHunjiData()) text->setString(_selectedZhuDongDM->getHunjiData()->getDes());
}

void RoleSkillInfoUILayer::refreshBeiDongInfoText() {
    auto* text = findWidget<engine::ui::Text>("beiDongInfo_Text");
    if (!text) return;
    text->setString("");
    if (_selectedBeiDongDM && _selectedBeiDongDM->getHunjiData()) text->setString(_selectedBeiDongDM->getHunjiData()->getDes());
}

// One pass both sets and clears: the row with this tag gets the mark and the others lose it. A tag
// that matches no row leaves the list without a mark.
void RoleSkillInfoUILayer::highlight(engine::ui::ListView* list, int tag) {
    if (!list) return;
    for (auto* row : list->getItems())
        if (engine::Node* mark = uilookup::seekWidget(row, "selected_Image")) mark->setVisible(row->getTag() == tag);
}

void RoleSkillInfoUILayer::setSelectedWuHunItemStatusByTag(int tag) { highlight(_wuHunListView, tag); }

// Dimming is a matter of looks. The refusal itself is made in setSelectedZhuDongItemState, so the
// two tests on kFirstSkillUid have to stay in step.
void RoleSkillInfoUILayer::setSelectedZhuDongItemStatusByTag(int tag) {
    highlight(_zhuDongListView, tag);
    // The first skill cannot be unequipped: both buttons look it.
    for (const char* name : {"zhuangPei_Button", "xieXia_Button"})
        if (auto* button = findWidget<engine::ui::Button>(name)) button->setBright(tag != kFirstSkillUid);
}

void RoleSkillInfoUILayer::setSelectedBeiDongItemStatusByTag(int tag) { highlight(_beiDongListView, tag); }

// Finds the row by skill uid, not by index, since the rows are sorted by key id. Null when the
// chosen skill has no row.
engine::ui::Widget* RoleSkillInfoUILayer::zhuDongRow(int uid) const {
    if (!_zhuDongListView) return nullptr;
    for (auto* row : _zhuDongListView->getItems())
        if (row->getTag() == uid) return row;
    return nullptr;
}

// Equips the chosen active skill for state 1 and takes it off for any other. The row's mark and
// the skill's own state change together, or neither does when a tip refuses. The header is not
// touched here, so callers run setBaseInfo afterwards.
void RoleSkillInfoUILayer::setSelectedZhuDongItemState(int state) {
    if (!_zhuDongListView || _zhuDongListView->getItems().empty() || !_selectedZhuDongDM || !_hunShiDM) return;
    engine::ui::Widget* row = zhuDongRow(_selectedZhuDongDM->getUId());
    engine::Node* mark = uilookup::seekWidget(row, "yiZhuangPei_Image");
    const int soul = _selectedWuHunDM ? _selectedWuHunDM->getUId() : 0;
    if (state == 1) {
        // Counted before the change, so kEquipLimit is the highest number that can be on: one
        // below it lets this skill in, and reaching it refuses. The count is for the chosen soul.
        if (_hunShiDM->getHunjiList_Active_On_Count(soul) >= kEquipLimit) {
            TipsUiLayer::getInstance()->showTipsByTextUtilName("roleSkillTip2", partywidgets::kTipSeconds);
            return;
        }
        if (mark) mark->setVisible(true);
        _selectedZhuDongDM->setOnState(1);
    } else {
        // The first skill stays equipped, so the request ends with a tip before the mark or the
        // state changes.
        if (_selectedZhuDongDM->getUId() == kFirstSkillUid) {
            TipsUiLayer::getInstance()->showTipsByTextUtilName("roleSkillTip1", partywidgets::kTipSeconds);
            return;
        }
        if (mark) mark->setVisible(false);
        _selectedZhuDongDM->setOnState(0);
    }
}

// The header comes last because its equipped count must include the change just made. After a
// refusal it simply draws the same numbers.
void RoleSkillInfoUILayer::zhuangPeiButtonRespond() {
    refreshZhuDongInfoText();
    setSelectedZhuDongItemState(1);
    setBaseInfo(nullptr);
}

void RoleSkillInfoUILayer::xieXiaButtonRespond() {
    refreshZhuDongInfoText();
    setSelectedZhuDongItemState(0);
    setBaseInfo(nullptr);
}

// The soul is stored before the active list is rebuilt, as that list reads it. The default choice
// follows, so the chosen skill belongs to the new soul and the buttons cannot act on one from the
// soul before.
void RoleSkillInfoUILayer::wuHunListViewItemRespond(engine::ui::Widget* row) {
    if (!_hunShiDM) return;
    const int tag = row->getTag();
    setSelectedWuHunItemStatusByTag(tag);
    setSelectedWuHunDM(_hunShiDM->getWuhun(tag));
    zhuDongListViewInit();
    refreshDefaultLayoutByWuHunUid(tag);
    // The header's counts belong to the chosen soul: they follow it at once.
    setBaseInfo(nullptr);
}

// Choosing a row changes what the two buttons will act on, not the equipped state. The skill is
// looked up by the row's tag, and marking it also sets the look of the buttons.
void RoleSkillInfoUILayer::zhuDongListViewItemRespond(engine::ui::Widget* row) {
    if (!_hunShiDM) return;
    setSelectedZhuDongDM(_hunShiDM->getHunji(row->getTag()));
    setSelectedZhuDongItemStatusByTag(row->getTag());
    refreshZhuDongInfoText();
}

// Works like the active rows but leaves the buttons alone, since passive skills are not equipped
// here.
void RoleSkillInfoUILayer::beiDongListViewItemRespond(engine::ui::Widget* row) {
    if (!_hunShiDM) return;
    setSelectedBeiDongDM(_hunShiDM->getHunji(row->getTag()));
    setSelectedBeiDongItemStatusByTag(row->getTag());
    refreshBeiDongInfoText();
}
