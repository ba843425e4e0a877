// The branch-task offer and the fight confirmation.
#include <cstdio>

#include "Base/Event/PlotEvents.h"
#include "Base/Util/RichTextEx.h"
#include "Control/Task/BranchTaskItem.h"
#include "Control/Task/TaskManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Plot/PlotEventUILayer.h"

#include "Base/Event/BattleEvents.h"
#include "Data/Fight/FightDataManager.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

namespace {
constexpr const char* kAcceptName = "acceptBTaskUi";
constexpr const char* kFightName = "fightConfirmUi";
constexpr int kFightSound = 6007;
constexpr int kCancelSound = 6008;

// The range is inclusive at both ends: 600000 and 699999 are party members, 599999 and 700000 are
// not.
bool isPartyMember(int id) { return id >= 600000 && id <= 699999; }
}  // namespace

// Pairs each id with the count at the same index and keeps the input order. Ids {5, 0, 7} with
// counts {2, 9} give (5, 2) and (7, 0): the zero id is dropped, and an id past the end of the
// counts gets 0. Repeated ids stay as separate rows.
std::vector<std::pair<int, int>> PlotEventUILayer::rewardRows(const std::vector<int>& ids,
                                                              const std::vector<int>& counts) {
    std::vector<std::pair<int, int>> rows;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Skipping by index rather than erasing keeps the later ids lined up with their counts.
        if (ids[i] == 0) continue;
        rows.emplace_back(ids[i], i < counts.size() ? counts[i] : 0);
    }
    return rows;
}

// The widget returned is still a child of the layout just loaded, so the caller has to detach it
// before putting it under another parent.
engine::Node* PlotEventUILayer::getRewardItemLayout() {
    engine::Node* file = BaseUI::createUiLayer(kRewardRowScreen.layoutFile);
    return uilookup::seekWidget(file, "root_Panel");
}

// Puts up the offer and leaves the answer to the two buttons, which both go through
// hideAcceptBTaskPanel: 1 for accept, 0 for close. Each way out ends in one "accepttask" event,
// the early return included.
void PlotEventUILayer::showAcceptBTaskPanel(int branchTaskId) {
    engine::Node* root = getLayer();
    // A missing manager, a missing item and an item without data all end as a null data, so one
    // test below covers the three.
    BranchTaskItem* item = TaskManager::isInstance() ? TaskManager::getInstance()->getBranchTaskItem(branchTaskId)
                                                     : nullptr;
    BranchTaskData* data = item ? item->getBranchTaskData() : nullptr;
    if (!root || !data) {
        // Nothing to offer reads as refused, so the script goes on.
        engine::log("PlotEventUILayer: no branch task %d to offer", branchTaskId);
        postPlotEventProcess("accepttask", {0});
        return;
    }
    // A panel left from an earlier offer goes first. Removal works by name, so two panels under
    // one name would leave it unclear which one the answer takes down.
    root->removeChildByName(kAcceptName, true);
    engine::Node* panel = BaseUI::createUiLayer(kAcceptScreen.layoutFile);
    bind(
        kAcceptScreen, "accept_Button",
        [this] {
            engine::log("acceptButtonRespond");
            hideAcceptBTaskPanel(1);
        },
        engine::ui::Button::kDefaultClickSound, panel);
    bind(
        kAcceptScreen, "close_Button",
        [this] {
            engine::log("closeButtonRespond");
            hideAcceptBTaskPanel(0);
        },
        engine::ui::Button::kDefaultClickSound, panel);
    root->addChild(panel, kAcceptZ, kAcceptName);
    _screen->runPopupAction(panel);

    if (auto* name = find<engine::ui::Text>(kAcceptScreen, "name_Text", panel)) name->setString(data->getName());
    // The layout's text is only a template for the rich text. Its font size, box and position have
    // to be copied before it is removed, and the rich text joins the same parent so that the
    // copied position means the same place.
    if (auto* info = find<engine::ui::Text>(kAcceptScreen, "info_Text", panel)) {
        auto* rich = RichTextEx::create(info->getFontSize(), 0, 0, 1);
        // With this off the rich text keeps the box size set next, instead of taking a size fitted
        // to its content.
        rich->ignoreContentAdaptWithSize(false);
        rich->setContentSize(info->getContentSize());
        rich->setPosition(info->getPosition());
        rich->setTextEx(data->getDes());
        if (engine::Node* parent = info->getParent()) {
            parent->addChild(rich, 1);
            info->removeFromParentAndCleanup(true);
        }
    }

    auto* list = find<engine::ui::ListView>(kAcceptScreen, "reward_ListView", panel);
    // Counts the rows really added, not the rewards listed, because the loop can stop early.
    int rows = 0;
    auto* store = PrototypeDataManager::getInstance();
    for (const auto& [id, count] : rewardRows(data->getRewardIds(), data->getRewardCounts())) {
        auto* row = dynamic_cast<engine::ui::Widget*>(getRewardItemLayout());
        // Without a list, or with a row layout that is no widget, a further turn would fare no
        // better, so the loop ends instead of skipping one reward.
        if (!row || !list) break;
        // The row has to leave its layout's tree before the list can take it. No cleanup is asked
        // for, since the row goes on being used.
        row->removeFromParentAndCleanup(false);
        list->pushBackCustomItem(row);
        ++rows;
        // The common filling comes first; for a party member the lines below then override the
        // count and the name.
        itemneed::fill(row, id, count, false);
        if (isPartyMember(id)) {
            // A member comes alone: no count beside the name.
            if (auto* countLabel = uilookup::seekWidget(row, "count_BitmapFontLabel")) countLabel->setVisible(false);
            auto* member = store->getDataEntity<HunshiData>("Hunshi", id);
            if (auto* name = find<engine::ui::Text>(kRewardRowScreen, "name_Text", row))
                name->setString(member ? member->getName() : std::string());
        }
    }
    // With no rewards, or none that could be shown, the heading would stand over an empty list, so
    // it is hidden.
    if (rows == 0) {
        if (auto* title = uilookup::seekWidget(panel, "rewardTitle_Sprite")) title->setVisible(false);
    }
}

// The panel is removed before the answer is posted, so a handler that opens another offer finds
// the name free. The answer is posted even when the layer has gone, since the script still needs
// it.
void PlotEventUILayer::hideAcceptBTaskPanel(int answer) {
    if (engine::Node* root = getLayer()) root->removeChildByName(kAcceptName, true);
    postPlotEventProcess("accepttask", {answer});
}

// Asks whether to fight and reports through hideFightConfirmUi: 1 for fight, 0 for cancel. Without
// a layer it posts 0, the same answer as the cancel button, so the script is not left without one.
void PlotEventUILayer::showFightConfirmUi() {
    engine::Node* root = getLayer();
    if (!root) {
        postPlotEventProcess("fight", {0});
        return;
    }
    root->removeChildByName(kFightName, true);
    engine::Node* panel = BaseUI::createUiLayer(kFightScreen.layoutFile);
    bind(
        kFightScreen, "fight_Button",
        [this] {
            engine::log("fightButtonRespond");
            hideFightConfirmUi(1);
        },
        kFightSound, panel);
    bind(
        kFightScreen, "cancel_Button",
        [this] {
            engine::log("cancelButtonRespond");
            hideFightConfirmUi(0);
        },
        kCancelSound, panel);
    // The question the player answers is the layout's own text: one without it is damaged.
    find<engine::ui::Text>(kFightScreen, "info_Text", panel);
    root->addChild(panel, kFightZ, kFightName);
    _screen->runPopupAction(panel);
}

// Borrows the confirmation's layout but hangs it under its own name, so this panel and the real
// confirmation never remove each other. Its buttons decide a fight's outcome instead of answering
// the script, and without a layer it only logs.
void PlotEventUILayer::showFightTestUi() {
    engine::Node* root = getLayer();
    if (!root) {
        engine::log("PlotEventUILayer: no story tree, the fight test is not shown");
        return;
    }
    root->removeChildByName(kFightTestName, true);
    engine::Node* panel = BaseUI::createUiLayer(kFightScreen.layoutFile);
    bind(kFightScreen, "fight_Button", [this] { fightTestButton1Respond(); }, kFightSound, panel);
    bind(kFightScreen, "cancel_Button", [this] { fightTestButton2Respond(); }, kCancelSound, panel);
    if (auto* info = uilookup::seekWidget<engine::ui::Text>(panel, "info_Text"))
        info->setString("测试战斗，确认成功，取消失败。");
    root->addChild(panel, kFightZ, kFightTestName);
    _screen->runPopupAction(panel);
}

void PlotEventUILayer::fightTestButton1Respond() {
    engine::log("测试战斗成功");
    hideFightTestUi(1);
}

void PlotEventUILayer::fightTestButton2Respond() {
    engine::log("测试战斗失败");
    hideFightTestUi(2);
}

// Closes the test panel and settles the fight without playing it: 1 wins, 2 loses, and another
// value records neither. The outcome is set before BattleEndEvent is posted, so that listeners can
// already read it.
void PlotEventUILayer::hideFightTestUi(int result) {
    if (engine::Node* root = getLayer()) root->removeChildByName(kFightTestName, true);
    FightDataManager* fight = FightDataManager::getInstance();
    if (result == 1) fight->win();
    else if (result == 2) fight->lose();
    postGameEvent<BattleEndEvent>();
}

// The counterpart of showFightConfirmUi: the panel goes first, then the answer is posted whether
// or not there was a layer to clear.
void PlotEventUILayer::hideFightConfirmUi(int answer) {
    if (engine::Node* root = getLayer()) root->removeChildByName(kFightName, true);
    postPlotEventProcess("fight", {answer});
}
