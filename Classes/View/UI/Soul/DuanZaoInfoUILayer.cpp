/*
 * Shows the player's forging record: identity and level, counts per realm, experience and one row
 * per metal. createUiLayer finds the metal list, writes zeros into the realm slots and then calls
 * refreshAllUi, which fills each section from the player's data; a MiniGame1DoneEvent calls it
 * again while the screen exists. The screen pauses the village when it opens. Closing lifts the
 * pause, while confirming opens the recipe list and leaves the pause in force.
 */
#include "View/UI/Soul/DuanZaoInfoUILayer.h"

#include <cstdio>

#include "Base/Event/ActionEvents.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "Data/Role/RoleDataManager.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Soul/DuanZaoListRows.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Sprite.h"

namespace {
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// The values pass straight to snprintf, so their types must match the format; text beyond 47
// characters is cut off.
template <class... A>
void setText(engine::ui::TextBMFont* label, const char* format, A... values) {
    if (!label) return;
    char text[48];
    std::snprintf(text, sizeof text, format, values...);
    label->setString(text);
}

// Realm 2 gives "ProjectNode_times2". Both panel methods build the name here, so the zeros and the
// counts reach the same slots.
std::string slotName(int realm) { return "ProjectNode_times" + std::to_string(realm); }
}  // namespace

// The event can arrive at any time in the object's life, so the destructor has to remove the
// listener.
DuanZaoInfoUILayer::DuanZaoInfoUILayer() {
    GAME_EVENT_LISTEN(MiniGame1DoneEvent, this, handleDuanZaoFinishedEvent);
}

DuanZaoInfoUILayer::~DuanZaoInfoUILayer() { GameEvent::removeAllGameEventListener(this); }

engine::Node* DuanZaoInfoUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (auto* confirm = bindButton("confirm_Button", [this] { confirmButtonRespond(); }, 6007))
        TeachManager::getInstance()->addTeachNode("confirm_Button", confirm);
    bindButton("close_Button", [this] { closeButtonRespond(); }, 6008);
    // Must be found before refreshAllUi, because setCognitionListView returns at once while this
    // is null.
    _cognitionList = findWidget<engine::ui::ListView>("cognition_ListView");
    // Runs before refreshAllUi, or its zeros would overwrite the counts just shown.
    initDuanZaoTimesPanel();
    refreshAllUi();
    runPopupAction(_layer);
    duanzaorows::replaceScrollBar(_cognitionList, 4);
    // Paired with the 0 that destroyUiLayer sends.
    pushVillagePauseEvent(1);
    return _layer;
}

// closeButtonRespond enters here under a RefGuard, so the object outlives destroyInstance until
// both events are sent.
void DuanZaoInfoUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

void DuanZaoInfoUILayer::confirmButtonRespond() {
    // The handler runs inside this object; without the guard destroyInstance could free it before
    // the handler returns.
    engine::RefGuard keep(this);
    destroyInstance();
    // The pause stays on because no 0 is sent here. Without a village scene the screen just
    // closes.
    if (VillageScene::isInstance()) VillageScene::getInstance()->showDuanZaoListUILayer(1, 1);
}

void DuanZaoInfoUILayer::refreshAllUi() {
    setBaseInfoData();
    setDuanZaoTimesPanelData();
    setDuanZaoExpData();
    setCognitionListView();
}

void DuanZaoInfoUILayer::initDuanZaoTimesPanel() {
    auto* panel = findWidget<engine::Node>("duanZaoTimes_Panel");
    if (!panel) return;
    // The child count is the upper bound for slot numbers, which start at 1; numbers without a
    // matching node are skipped.
    int n = int(panel->getChildrenCount());
    for (int i = 1; i <= n; ++i) {
        engine::Node* slot = uilookup::seekWidget<engine::Node>(panel, slotName(i));
        if (!slot) continue;
        // The slot number doubles as the key of the realm's record.
        auto* realm = recordRowLogged<DuanzaoJingjieData>("DuanzaoJingjie", i, "DuanZaoInfoUILayer");
        if (auto* sprite = uilookup::seekWidget<engine::Sprite>(slot, "jingJie_Sprite"); sprite && realm)
            sprite->setTexture(realm->getNameTexture());
        // A realm the player has never forged in may have no entry in the counts map, and this
        // zero is then what stays on show.
        if (auto* times = uilookup::seekWidget<engine::ui::TextBMFont>(slot, "times_BitmapFontLabel"))
            times->setString("0");
    }
}

void DuanZaoInfoUILayer::setBaseInfoData() {
    PlayerDataManager* p = player();
    if (!p) return;
    engine::Node* info = findWidget<engine::Node>("baseInfo_Node");
    if (!info) return;
    if (auto* name = uilookup::seekWidget<engine::ui::Text>(info, "name_Text")) name->setString(p->getDuanzaoshiName());
    int level = p->getDuanzaoshiLevel();
    if (auto* text = uilookup::seekWidget<engine::ui::Text>(info, "level_Text")) text->setString(std::to_string(level));
    // A level without a record leaves title and realm blank, not with the layout's sample text.
    auto* row = recordRowLogged<DuanzaoLevelData>("DuanzaoLevel", level, "DuanZaoInfoUILayer");
    if (auto* text = uilookup::seekWidget<engine::ui::Text>(info, "chengHao_Text"))
        text->setString(row ? row->getTitle() : "");
    if (auto* text = uilookup::seekWidget<engine::ui::Text>(info, "jingJie_Text"))
        text->setString(row ? row->getJingjie() : "");
    setText(uilookup::seekWidget<engine::ui::TextBMFont>(info, "duanZaoTimes_BitmapFontLabel"), "%d",
            p->getDuanZaoAllTimes());
    if (auto* head = findWidget<engine::ui::ImageView>("head_Image")) {
        if (RoleDataManager* hero = p->getRoleWithUId(1)) head->loadTexture(hero->getHeadFileName());
    }
}

void DuanZaoInfoUILayer::setDuanZaoTimesPanelData() {
    PlayerDataManager* p = player();
    auto* panel = findWidget<engine::Node>("duanZaoTimes_Panel");
    if (!p || !panel) return;
    // Only realms present in the map are written, and a realm without a slot in the panel is
    // passed over.
    for (const auto& [realm, count] : p->getDuanZaoCountsMap()) {
        engine::Node* slot = uilookup::seekWidget<engine::Node>(panel, slotName(realm));
        if (!slot) continue;
        setText(uilookup::seekWidget<engine::ui::TextBMFont>(slot, "times_BitmapFontLabel"), "%d", count);
    }
}

void DuanZaoInfoUILayer::setDuanZaoExpData() {
    PlayerDataManager* p = player();
    if (!p) return;
    int cur = p->getDuanzaoExp_cur(), max = p->getDuanzaoExp_max();
    setText(findWidget<engine::ui::TextBMFont>("duanZaoExp_BitmapFontLabel"), "%d/%d", cur, max);
    // A maximum of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 25.
    if (auto* bar = findWidget<engine::ui::LoadingBar>("duanZaoExp_LoadingBar"))
        bar->setPercent(max > 0 ? float(cur) * 100.0f / float(max) : 0.0f);
}

void DuanZaoInfoUILayer::setCognitionListView() {
    if (!_cognitionList) return;
    // Emptied first, so that a refresh replaces the rows; if the template or the player is
    // missing, the list stays empty.
    _cognitionList->removeAllItems();
    engine::Node* root = BaseUI::createUiLayer(kMetalLayoutFile);
    auto* rowTemplate = uilookup::seekWidget<engine::ui::Widget>(root, "root_Panel");
    PlayerDataManager* p = player();
    if (!rowTemplate || !p) return;
    auto* store = PrototypeDataManager::getInstance();
    for (int keyId : store->getAllDataEntityKeyIdsInTable("MetalItem")) {
        auto* metal = store->getDataEntity<MetalItemData>("MetalItem", keyId);
        if (!metal) continue;
        int exp = p->getMetalExp(keyId);
        // Each metal gets its own clone, and the template itself never enters the list.
        engine::ui::Widget* row = rowTemplate->clone();
        row->setTag(keyId);
        _cognitionList->pushBackCustomItem(row);
        if (auto* name = uilookup::seekWidget<engine::ui::Text>(row, "name_Text")) name->setString(metal->getName());
        setText(uilookup::seekWidget<engine::ui::TextBMFont>(row, "value_BitmapFontLabel"), "%d/%d", exp,
                metal->getExpMax());
        // Worked out as a float so the bar keeps the fraction, while the label below cuts it off:
        // 199 of 300 fills the bar to 66.3 and reads "66%".
        float percent = metal->getExpMax() > 0 ? float(exp) * 100.0f / float(metal->getExpMax()) : 0.0f;
        if (auto* bar = uilookup::seekWidget<engine::ui::LoadingBar>(row, "cognition_LoadingBar"))
            bar->setPercent(percent);
        setText(uilookup::seekWidget<engine::ui::TextBMFont>(row, "percent_BitmapFontLabel"), "%d%%", int(percent));
    }
}
