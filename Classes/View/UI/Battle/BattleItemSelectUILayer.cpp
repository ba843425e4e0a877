/*
 * Offers the capture items as rows and turns a tap into either an announced choice or a purchase
 * offer, depending on how many of the item the player holds. Each row carries its item id as its
 * tag; the tap handler and the refresh look the stack up again by that tag, so a count is never
 * remembered between the two. A purchase or a gained item refreshes the existing rows in place,
 * which is why the chooser can stay open while the player shops.
 */
#include "View/UI/Battle/BattleItemSelectUILayer.h"

#include <algorithm>

#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Base/Event/StoreEvents.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/Scene/BattleScene.h"
#include "View/UI/Party/ItemSelectUILayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Shop/GoodsBuyConfirmUILayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace {
PlayerDataManager* savedPlayer() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
}  // namespace

BattleItemSelectUILayer::BattleItemSelectUILayer() {
    GAME_EVENT_LISTEN(BuyStoreGoodsEvent, this, handleBuyStoreGoodsEvent);
    GAME_EVENT_LISTEN(AddItemEvent, this, handleAddItemEvent);
}

BattleItemSelectUILayer::~BattleItemSelectUILayer() { GameEvent::removeAllGameEventListener(this); }

void BattleItemSelectUILayer::show(int kind) {
    // An open chooser is taken down first, so showing twice does not stack two of them.
    remove();
    engine::Node* root = createUiLayer(kind);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* BattleItemSelectUILayer::createUiLayer() { return openChooser(kLayoutFile); }

engine::Node* BattleItemSelectUILayer::createUiLayer(int kind) {
    _kind = kind;
    return openChooser(kLayoutFile);
}

void BattleItemSelectUILayer::sendSelectItemUISelectedEvent(int kid) { ItemSelectUILayer::sendSelectItemUISelectedEvent(kid); }

bool BattleItemSelectUILayer::isThisItemCanUse(ItemData* item) { return ItemSelectUILayer::isThisItemCanUse(item); }

void BattleItemSelectUILayer::itemListViewInit() {
    // The chooser stands in a list of its own for a layout without one; none only without a layer.
    if (!_listView) {
        // Closing ends this object while its own setup is still running, so it waits for the
        // main-thread queue. The alive flag is copied into the step and tested before any member
        // is touched.
        engine::runOnMainThread([alive = _alive, this] {
            if (*alive) destroyUiLayer();
        });
        return;
    }
    _listView->removeAllItems();
    PlayerDataManager* player = savedPlayer();
    std::vector<ItemDataManager*> stacks;
    for (int id : kCatchItems) {
        // An item the player does not hold still gets a row, through a stack made with count 0.
        ItemDataManager* held = player ? player->getItem(id) : nullptr;
        stacks.push_back(held ? held : ItemDataManager::create(id, 0));
    }
    // Higher ids come first: 113003, 113002, 113001.
    std::sort(stacks.begin(), stacks.end(),
              [](ItemDataManager* a, ItemDataManager* b) { return a->getItemId() > b->getItemId(); });
    engine::ui::Widget* model = partywidgets::loadRowTemplate(kRowFile);
    for (ItemDataManager* stack : stacks) {
        if (!model) break;
        engine::ui::Widget* row = model->clone();
        row->setTag(stack->getItemId());
        _listView->pushBackCustomItem(row);
        ItemSelectUILayer::setListViewItemData(row, stack, false);
        partywidgets::onTouchEnd(row, _alive, [this, row] { listViewItemRespond(row); });
        // The name, such as "itemSelectItem_113003", is the key under which the tutorial finds the
        // row.
        row->setName("itemSelectItem_" + std::to_string(stack->getItemId()));
        TeachManager::getInstance()->addTeachNode(row->getName(), row);
    }
    _listView->doLayout();
    // The ids are fixed, so the list is empty only when the row template failed to load.
    if (auto* tip = findWidget<engine::Node>("noneTip_Text")) tip->setVisible(_listView->getItems().empty());
}

void BattleItemSelectUILayer::listViewItemRespond(engine::ui::Widget* row) {
    const int kid = row->getTag();
    PlayerDataManager* player = savedPlayer();
    // Without player data the count is 0 and the tap leads to a purchase.
    const int held = player ? player->getItemCount(kid) : 0;
    if (held == 0 && kid == kStrongestItem) {
        GoodsBuyConfirmUILayer::getInstance()->show(kStrongestGoods);
    } else if (held == 0) {
        BattleScene::getInstance()->showBattleShopUILayer();
    } else {
        sendSelectItemUISelectedEvent(kid);
        // This ends the object whose handler is running, so it comes last and no member may be
        // used after it.
        destroyInstance();
    }
}

void BattleItemSelectUILayer::refreshItemListView() {
    if (!_listView) return;
    PlayerDataManager* player = savedPlayer();
    for (engine::ui::Widget* row : _listView->getItems())
        if (ItemDataManager* stack = player ? player->getItem(row->getTag()) : nullptr)
            ItemSelectUILayer::setListViewItemData(row, stack, false);
}
