/*
 * Runs the screen on which a player picks a forging recipe, pays its materials and starts the
 * hammer game. Opening it with a type binds the widgets, builds one row per recipe of that type
 * and shows the first one; a tab press rebuilds the rows for the other type. Rows carry the
 * recipe's key as their tag, and the panel, the start button and the game's begin event get the
 * recipe from the selected row through it. When the game reports that it is done, the rows and the
 * panel are refreshed in place, since level, materials and badges may have changed.
 */
#include "View/UI/Soul/DuanZaoListUILayer.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RewardEvents.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Soul/DuanZaoListRows.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

namespace {
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// The hook may be unset, in which case no tip appears and the caller goes on as usual.
void showTip(const char* key) {
    if (eventhooks::showTipsByKey) eventhooks::showTipsByKey(key, 2.0f);
}

// Writes the value with a leading plus, so 0 shows as "+0". The 24 bytes hold the sign, the
// longest 32-bit int and the terminator.
void setPlus(engine::ui::TextBMFont* label, int value) {
    if (!label) return;
    char text[24];
    std::snprintf(text, sizeof text, "+%d", value);
    label->setString(text);
}

// Ids and counts are parallel lists. A position past the end counts as 0, so ids {5, 6} with
// counts {3} give item 6 a count of 0.
int at(const std::vector<int>& list, size_t i) { return i < list.size() ? list[i] : 0; }

std::string tabButtonName(int tab) { return "tag_" + std::to_string(tab) + "_Button"; }
}  // namespace

DuanZaoListUILayer::DuanZaoListUILayer() { GAME_EVENT_LISTEN(MiniGame1DoneEvent, this, handleDuanZaoFinishedEvent); }

// The listener was registered with this object as its target, so it has to go before the object
// does; otherwise a later event would reach a destroyed screen.
DuanZaoListUILayer::~DuanZaoListUILayer() { GameEvent::removeAllGameEventListener(this); }

// Sets up buttons and tab look but builds no rows; that takes the overload with a type or a tab
// press. The 1 sent here pauses the field, and destroyUiLayer sends the matching 0.
engine::Node* DuanZaoListUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    init();
    selectTagByIndex(_tagIndex);
    runPopupAction(nullptr);
    runLOLCatAction();
    pushVillagePauseEvent(1);
    return _layer;
}

engine::Node* DuanZaoListUILayer::createUiLayer(int duanZaoType) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    init();
    selectTagByIndex(_tagIndex);
    initDataWithType(duanZaoType);
    // The information screen that opened the list paused the field and left it paused.
    runPopupAction(nullptr);
    runLOLCatAction();
    return _layer;
}

void DuanZaoListUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
}

// Binds the buttons and finds the list. It has to run after setLayer, because the lookups search
// the new layer, and before anything that uses _itemListView or _startButton.
void DuanZaoListUILayer::init() {
    _startButton = bindButton("start_Button", [this] { confirmButtonRespond(); }, 6007);
    if (_startButton) TeachManager::getInstance()->addTeachNode("start_Button", _startButton);
    for (int tab = 1; tab <= 2; ++tab) {
        std::string name = tabButtonName(tab);
        auto* button = findWidget<engine::ui::Button>(name);
        if (!button) continue;
        if (tab == 2) TeachManager::getInstance()->addTeachNode(name, button);
        // Both tabs share one handler, which works out the tab from the name of the button
        // captured here.
        bindButton(name, [this, button] { tagButtonsRespond(button); });
    }
    bindButton("close_Button", [this] { closeButtonRespond(); }, 6008);
    _itemListView = findWidget<engine::ui::ListView>("item_ListView");
}

void DuanZaoListUILayer::tagButtonsRespond(engine::ui::Widget* button) {
    const std::string& name = button->getName();
    // The digit sits at position 4 of the name: "tag_2_Button" gives '2' - '0' = 2. Only one digit
    // is read, so the scheme holds for tabs up to 9, and a name of four characters or fewer gives
    // 0.
    int tab = name.size() > 4 ? name[4] - '0' : 0;
    engine::log("任务Tag！～！%s ++++++ %d", name.c_str(), tab);
    selectTagByIndex(tab);
    refreshListContentByTagIndex(_tagIndex);
}

// The look is changed before _tagIndex, because runTagButtonsAction compares the new tab with the
// old one to know which button to put back. Swapping the two lines would make each change look
// like a repeated press.
void DuanZaoListUILayer::selectTagByIndex(int tab) {
    runTagButtonsAction(tab);
    _tagIndex = tab;
}

// Puts the chosen tab in front of the background and the one left behind it. With the background
// at 0 and a change from tab 1 to tab 2, button 1 goes to -1 and dims, button 2 goes to 1 and
// lights up. If the tab is already current, only its own button is raised and lit.
void DuanZaoListUILayer::runTagButtonsAction(int tab) {
    auto* bg = findWidget<engine::Node>("bg_ProjectNode");
    int z = bg ? bg->getLocalZOrder() : 0;
    for (int i = 1; i <= 2; ++i) {
        auto* button = findWidget<engine::ui::Button>(tabButtonName(i));
        if (!button) continue;
        if (auto* look = uilookup::seekWidget(button, "select_Image_" + std::to_string(i))) look->setVisible(i != tab);
        if (auto* look = uilookup::seekWidget(button, "selected_Image_" + std::to_string(i)))
            look->setVisible(i == tab);
        if (tab == _tagIndex) {
            if (i == tab) {
                button->setLocalZOrder(z + 1);
                button->setBright(true);
                break;
            }
            continue;
        }
        if (i == tab) {
            button->setLocalZOrder(z + 1);
            button->setBright(true);
        } else if (i == _tagIndex) {
            button->setLocalZOrder(z - 1);
            button->setBright(false);
        }
    }
}

// Loads a type from scratch: the rows must exist before the first one can be marked and its recipe
// read from its tag. A type other than 1 or 2 still filters the rows but leaves the current tab as
// it is.
void DuanZaoListUILayer::initDataWithType(int type) {
    _duanZaoType = type;
    if (type == 1 || type == 2) _tagIndex = type;
    itemListViewInit();
    setSelectedItemStatus(0);
    refreshInfoPanel(0);
    duanzaorows::replaceScrollBar(_itemListView, 8);
}

void DuanZaoListUILayer::itemListViewInit() {
    if (!_itemListView) return;
    if (!_itemListView->getItems().empty()) _itemListView->removeAllItems();
    // The selection goes back to the first row, the one initDataWithType marks and shows next; an
    // index from the old rows could point past the end of the new ones.
    _itemListView->setCurSelectedIndex(0);
    auto* store = PrototypeDataManager::getInstance();
    std::vector<DuanzaoData*> rows;
    for (int keyId : store->getAllDataEntityKeyIdsInTable("Duanzao")) {
        auto* row = store->getDataEntity<DuanzaoData>("Duanzao", keyId);
        if (row && row->getType() == _duanZaoType) rows.push_back(row);
    }
    // Sorting by key gives a fixed row order that does not depend on how the table hands out its
    // ids.
    std::sort(rows.begin(), rows.end(), [](DuanzaoData* a, DuanzaoData* b) { return a->getKeyId() < b->getKeyId(); });
    engine::Node* root = BaseUI::createUiLayer(kItemLayoutFile);
    // One loaded row serves as the pattern and is cloned per recipe; if "root_Panel" is not found,
    // the list stays empty.
    auto* rowTemplate = uilookup::seekWidget<engine::ui::Widget>(root, "root_Panel");
    int level = duanzaorows::forgingLevel();
    PlayerDataManager* p = player();
    for (DuanzaoData* recipe : rows) {
        if (!rowTemplate) break;
        engine::ui::Widget* row = rowTemplate->clone();
        // This tag is the link from a row back to its recipe: tagAt reads it for the panel, the
        // start button and the game event, so it must stay the record's key.
        row->setTag(recipe->getKeyId());
        _itemListView->pushBackCustomItem(row);
        if (auto* name = uilookup::seekWidget<engine::ui::Text>(row, "name_Text")) name->setString(recipe->getName());
        if (auto* label = uilookup::seekWidget<engine::ui::TextBMFont>(row, "level_BitmapFontLabel"))
            label->setString(std::to_string(recipe->getLevel()));
        duanzaorows::tintByLevel(row, recipe->getLevel(), level);
        // The badge marks a recipe the player can forge but has not yet finished. At forging level
        // 3 a level 3 recipe qualifies and a level 4 one does not; without a player no badge
        // shows.
        if (engine::Node* badge = uilookup::seekWidget(row, "new_Image"))
            badge->setVisible(recipe->getLevel() <= level && p && !p->isDuanZaoFinishByKid(recipe->getKeyId()));
        // The prefix takes 12 characters and an int at most 11, so name and terminator fit in 32
        // bytes.
        char name[32];
        std::snprintf(name, sizeof name, "duanzaoItem_%d", recipe->getKeyId());
        row->setName(name);
        TeachManager::getInstance()->addTeachNode(name, row);
    }
    // The callback holds its own copy of _alive and tests it before it touches a member, since the
    // list may still report a touch when the screen is already gone.
    _itemListView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ListView::EventType type) {
        if (*alive && type == engine::ui::ListView::EventType::ON_SELECTED_ITEM_START)
            selectRow(_itemListView->getCurSelectedIndex());
    });
    _itemListView->doLayout();
}

void DuanZaoListUILayer::selectRow(ssize_t index) {
    setSelectedItemStatus(index);
    refreshInfoPanel(index);
}

void DuanZaoListUILayer::setSelectedItemStatus(ssize_t index) { duanzaorows::markSelected(_itemListView, index); }

// Fills the panel from the row's recipe. An index without a row gives tag 0 and so no recipe; the
// texts are then emptied and the two amounts set to "+0".
void DuanZaoListUILayer::refreshInfoPanel(ssize_t index) {
    auto* recipe = recordRow<DuanzaoData>("Duanzao", duanzaorows::tagAt(_itemListView, index));
    auto* game = recipe ? recordRowLogged<MiniGame1Data>("MiniGame1", recipe->getMiniGameId(), "DuanZaoListUILayer")
                        : nullptr;
    if (auto* text = findWidget<engine::ui::Text>("difficultyLevel_Text")) text->setString(game ? game->getName() : "");
    if (auto* text = findWidget<engine::ui::Text>("goal_Text")) text->setString(recipe ? recipe->getDes() : "");
    engine::ui::Widget* rowTemplate = itemneed::loadTemplate();
    auto* costs = findWidget<engine::ui::ListView>("cost_ListView");
    auto* rewards = findWidget<engine::ui::ListView>("reward_ListView");
    // Both lists are emptied before the early return below, so no costs or rewards of the previous
    // recipe stay visible.
    if (costs) costs->removeAllItems();
    if (rewards) rewards->removeAllItems();
    setPlus(findWidget<engine::ui::TextBMFont>("rewardExp_BitmapFontLabel"), recipe ? recipe->getExp() : 0);
    setPlus(findWidget<engine::ui::TextBMFont>("rewardRenZhi_BitmapFontLabel"), recipe ? recipe->getMetalExp() : 0);
    if (!recipe) {
        // A type without recipes: an empty panel and nothing to start.
        if (_startButton) {
            _startButton->setTouchEnabled(false);
            _startButton->setBright(false);
        }
        return;
    }
    const std::vector<int>& costIds = recipe->getCostItemIds();
    for (size_t k = 0; k < costIds.size(); ++k)
        itemneed::append(costs, rowTemplate, costIds[k], at(recipe->getCostItemCounts(), k), true);
    const std::vector<int>& rewardIds = recipe->getRewardItemIds();
    for (size_t k = 0; k < rewardIds.size(); ++k)
        itemneed::append(rewards, rowTemplate, rewardIds[k], at(recipe->getRewardItemCounts(), k), false);
    if (_startButton) {
        // Touch stays on even when the level is too low; the button is only dimmed, so that a
        // press can still bring up the tip in confirmButtonRespond. This also undoes the touch
        // lock set when a game is started.
        _startButton->setTouchEnabled(true);
        _startButton->setBright(recipe->getLevel() <= duanzaorows::forgingLevel());
    }
}

// Decides by level alone; the materials are checked in the next method. A recipe of exactly the
// forging level is allowed.
void DuanZaoListUILayer::confirmButtonRespond() {
    int teach = _startButton ? _startButton->getTeachParameter("par1") : 0;
    auto* recipe = recordRow<DuanzaoData>("Duanzao", duanzaorows::tagAt(_itemListView, _itemListView ? _itemListView->getCurSelectedIndex() : 0));
    if (!recipe) return;
    if (recipe->getLevel() <= duanzaorows::forgingLevel()) getReadyForDuanZaoByDuanZaoKid(recipe->getKeyId(), teach);
    else showTip("DuanZaoLevelNotEnoughTips");
}

// Adds up the needs per item first and then compares: ids {5, 5} with counts {2, 3} need 5 of item
// 5, so owning 4 fails although each position alone would pass. The sums are long long so that
// adding int counts does not overflow. Empty lists pass, and without a player the owned amount is
// 0.
bool DuanZaoListUILayer::hasMaterials(const std::vector<int>& ids, const std::vector<int>& counts) {
    PlayerDataManager* p = player();
    std::map<int, long long> needs;
    for (size_t k = 0; k < ids.size(); ++k) needs[ids[k]] += at(counts, k);
    for (const auto& [id, need] : needs) {
        long long owned = p ? p->getItemCount(id) : 0;
        if (owned < need) return false;
    }
    return true;
}

// The order matters: materials are checked first, then taken, then the game is begun, and the
// recipe is marked finished last. A failed check leaves before anything has changed.
void DuanZaoListUILayer::getReadyForDuanZaoByDuanZaoKid(int kid, int teach) {
    auto* recipe = recordRow<DuanzaoData>("Duanzao", kid);
    if (!recipe) return;
    const std::vector<int>& ids = recipe->getCostItemIds();
    const std::vector<int>& counts = recipe->getCostItemCounts();
    // Needs of one item over all its positions are added up, so nothing is taken beyond what is owned.
    if (!hasMaterials(ids, counts)) {
        showTip("caiLiaoNotEnoughTip");
        return;
    }
    engine::Vector<DropItemDataManager*> drops;
    for (size_t k = 0; k < ids.size(); ++k)
        if (ids[k] != 0 && at(counts, k) != 0)
            if (auto* drop = DropItemDataManager::create(ids[k], -at(counts, k))) drops.pushBack(drop);
    // Locks the button so that a second press cannot pay twice; refreshInfoPanel unlocks it, for
    // instance when the done event arrives.
    if (_startButton) _startButton->setTouchEnabled(false);
    // Listeners of the events posted below may close this screen, while goMiniGame still reads its
    // members; the guard keeps the object until this method returns.
    engine::RefGuard keep(this);
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            e->setDropItemList(drops);
            e->setIsShowRewardTips(false);
        },
        Origin_Other);
    goMiniGame(teach);
    // The finished mark is set here, not in the handler of the done event, which only refreshes.
    // It is what turns off the row's "new_Image".
    if (PlayerDataManager* p = player()) p->setDuanzaoFinished(kid);
}

// Reads the recipe's key from the selected row again rather than taking it as an argument, so the
// selection must not change between payment and this call.
void DuanZaoListUILayer::goMiniGame(int teach) {
    int kid = duanzaorows::tagAt(_itemListView, _itemListView ? _itemListView->getCurSelectedIndex() : 0);
    postGameEvent<MiniGame1BeginEvent>([&](MiniGame1BeginEvent* e) {
        e->setKeyId(kid);
        e->setTeach_Duanzao(teach);
    });
}

// Updates tint and badge on the existing rows instead of rebuilding them, so the player's
// selection is kept. The panel is refreshed too, as it compares the recipe with the current
// forging level and turns the start button's touch back on.
void DuanZaoListUILayer::refreshListViewLevelState() {
    if (!_itemListView) return;
    int level = duanzaorows::forgingLevel();
    PlayerDataManager* p = player();
    engine::Vector<engine::ui::Widget*> rows = _itemListView->getItems();
    for (engine::ui::Widget* row : rows) {
        auto* recipe = recordRow<DuanzaoData>("Duanzao", row->getTag());
        if (!recipe) continue;
        duanzaorows::tintByLevel(row, recipe->getLevel(), level);
        if (engine::Node* badge = uilookup::seekWidget(row, "new_Image"))
            badge->setVisible(recipe->getLevel() <= level && p && !p->isDuanZaoFinishByKid(recipe->getKeyId()));
    }
    ssize_t selected = _itemListView->getCurSelectedIndex();
    setSelectedItemStatus(selected);
    refreshInfoPanel(selected);
}
