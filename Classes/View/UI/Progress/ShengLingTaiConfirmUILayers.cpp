/*
 * Builds two confirmation pop-ups: one charges the item named by a "ShengLingTai" row, the other
 * only asks. In both, show() drops an earlier root, builds the layout, binds the buttons and adds
 * the result to the running scene. A button press normally destroys the singleton and then pushes
 * a close event, 1 for confirm and 0 for cancel. The exception is a confirm without enough items,
 * which shows a tip and leaves the pop-up open with no answer sent.
 */
#include "View/UI/Progress/ShengLingTaiConfirmUILayers.h"

#include "Base/Event/RewardEvents.h"
#include "Base/Util/TextUtil.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {
constexpr int kConfirmSound = 6007;
constexpr int kCancelSound = 6008;
constexpr int kShowZOrder = 1100;

// Null when the table has no such row. The miss is logged here, so callers just test the pointer.
ShengLingTaiData* modeRow(int id) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<ShengLingTaiData>("ShengLingTai", id);
    if (!row) engine::log("ShengLingTaiEnterConfirmUILayer: no \"ShengLingTai\" row %d", id);
    return row;
}
ItemData* itemRow(int id) { return PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", id); }
// Without player data the count is 0, so a positive price counts as unaffordable instead of
// dereferencing null.
int held(int itemId) {
    PlayerDataManager* p = DataManager::getInstance()->getPlayerDataManager();
    return p ? p->getItemCount(itemId) : 0;
}
// A null layer means nothing is up yet. Otherwise the old root leaves its parent first, so a
// second show() does not stack two pop-ups in the scene.
void replaceRoot(engine::Node*& layer) {
    if (!layer) return;
    layer->removeFromParentAndCleanup(true);
    engine::safeRelease(layer);
}
// With no running scene the root is built but not attached, so nothing appears.
void addToRunningScene(engine::Node* root) {
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kShowZOrder);
}
}  // namespace

engine::Node* ShengLingTaiEnterConfirmUILayer::createUiLayer(int rowId) {
    // Stored before the build, because refreshLayout() and later confirmButtonRespond() look the
    // row up again through _rowId.
    _rowId = rowId;
    return createUiLayer();
}

engine::Node* ShengLingTaiEnterConfirmUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // The guide node is registered only if the layout really has the button; a missing one is
    // passed over.
    if (auto* confirm = bindButton(kConfirmButton, [this] { confirmButtonRespond(); }, kConfirmSound))
        TeachManager::getInstance()->addTeachNode(kConfirmButton, confirm);
    bindButton(kCancelButton, [this] { cancelButtonRespond(); }, kCancelSound);
    refreshLayout();
    runPopupAction(_layer);
    return _layer;
}

void ShengLingTaiEnterConfirmUILayer::show(int rowId) {
    replaceRoot(_layer);
    addToRunningScene(createUiLayer(rowId));
}

void ShengLingTaiEnterConfirmUILayer::refreshLayout() {
    ShengLingTaiData* row = modeRow(_rowId);
    // A missing row leaves the layout's own texts in place. The pop-up still opens, and confirming
    // it then acts as a cancel.
    if (!row) return;
    if (auto* name = findWidget<engine::ui::Text>(kNameText)) name->setString(row->getName());
    engine::Node* item = findWidget<engine::Node>(kItemNode);
    if (!item) return;
    // The item's name may be missing while its cost is known: a null record blanks the name, but
    // the icon and both counts still come from the ids in the mode row.
    ItemData* cost = itemRow(row->getCostItemKid());
    // Searched under the item node, since the same widget name also serves the mode's own name in
    // the layout.
    if (auto* name = uilookup::seekWidget<engine::ui::Text>(item, kNameText))
        name->setString(cost ? cost->getName() : "");
    if (auto* icon = uilookup::seekWidget<engine::ui::ImageView>(item, kIconImage))
        icon->loadTexture(DataManager::getInstance()->getDropItemIconTexture(row->getCostItemKid()));
    if (auto* count = uilookup::seekWidget<engine::ui::TextBMFont>(item, kCountLabel))
        count->setString(std::to_string(row->getCostItemCount()));
    if (auto* have = uilookup::seekWidget<engine::ui::TextBMFont>(item, kHaveLabel))
        have->setString(std::to_string(held(row->getCostItemKid())));
}

void ShengLingTaiEnterConfirmUILayer::confirmButtonRespond() {
    ShengLingTaiData* row = modeRow(_rowId);
    if (!row) {
        // Nothing to pay for a mode without a row: the same as cancelling.
        cancelButtonRespond();
        return;
    }
    const int itemId = row->getCostItemKid();
    const int need = row->getCostItemCount();
    // The count is read afresh at the press, not taken from the label. With a price of 5, holding
    // 3 gives the tip and returns, while holding exactly 5 goes on to pay.
    if (held(itemId) < need) {
        ItemData* item = itemRow(itemId);
        TipsUiLayer::getInstance()->showTips(shortTip(TextUtil::getInstance()->getText(kShortTipKey),
                                                      item ? item->getName() : ""),
                                             kTipSeconds);
        return;
    }
    // The price goes out as a negative amount, so a price of 5 posts -5. It is posted before the
    // close event, so the charge is already sent when the answer 1 goes out.
    sendAddDropItemsEvent(itemId, -need);
    destroyInstance();
    pushCloseUiEvent(1);
}

void ShengLingTaiEnterConfirmUILayer::cancelButtonRespond() {
    destroyInstance();
    pushCloseUiEvent(0);
}

void ShengLingTaiEnterConfirmUILayer::sendAddDropItemsEvent(int itemId, int count) {
    // The filler captures the arguments by reference, so it has to run before this function
    // returns. The list carries a single entry, and the sign of count decides between giving and
    // taking.
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            engine::Vector<DropItemDataManager*> drops;
            drops.pushBack(DropItemDataManager::create(itemId, count));
            e->setDropItemList(drops);
            e->setIsShowRewardTips(true);
        },
        Origin_Other);
}

void ShengLingTaiEnterConfirmUILayer::showMoneyNotEnoughUILayer(int moneyType) {
    MoneyNotEnoughUILayer::showBeside(_layer, moneyType);
}

// Joins the pieces by hand, so no other character of the text acts as a format code. "Need %s!"
// with "Jade" finds the mark at 5, keeps "Need ", adds the name and resumes at 7 with "!", giving
// "Need Jade!". A text without the mark is returned whole.
std::string ShengLingTaiEnterConfirmUILayer::shortTip(const std::string& format, const std::string& itemName) {
    const size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + itemName + format.substr(at + 2);
}

// Follows the same steps as the entry pop-up but has no row to fill in, so nothing is refreshed
// between binding the buttons and the opening action.
engine::Node* ShengLingTaiQuitConfirmUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (auto* confirm = bindButton(kConfirmButton, [this] { confirmButtonRespond(); }, kConfirmSound))
        TeachManager::getInstance()->addTeachNode(kConfirmButton, confirm);
    bindButton(kCancelButton, [this] { cancelButtonRespond(); }, kCancelSound);
    runPopupAction(_layer);
    return _layer;
}

void ShengLingTaiQuitConfirmUILayer::show() {
    replaceRoot(_layer);
    addToRunningScene(createUiLayer());
}

// Takes no item and checks nothing: the answer 1 is the whole effect, and whoever receives the
// close event does the quitting.
void ShengLingTaiQuitConfirmUILayer::confirmButtonRespond() {
    destroyInstance();
    pushCloseUiEvent(1);
}

void ShengLingTaiQuitConfirmUILayer::cancelButtonRespond() {
    destroyInstance();
    pushCloseUiEvent(0);
}
