/*
 * Lists the player's item stacks of one type in a pop-up and reports the touched one by event.
 * Both ways of opening run through build(), which loads the layout, finds the list, stores the
 * type and fills the list with clones of one row template. Each row carries its item id as its
 * tag, and that tag is what listViewItemRespond() later sends.
 */
#include "View/UI/Party/ChooseItemUILayer.h"

#include <algorithm>

#include "Base/Event/ChooseItemDoneEvent.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

// Type 0 is skipped when stacks are gathered, so this form opens with an empty list and no scroll
// bar.
engine::Node* ChooseItemUILayer::createUiLayer() {
    build(0, false);
    return _layer;
}

engine::Node* ChooseItemUILayer::createUiLayer(int type) {
    build(type, true);
    return _layer;
}

void ChooseItemUILayer::build(int type, bool withScrollBar) {
    resetLayer();
    // The old pointer led into the tree just reset, so it is cleared before a new list is looked
    // up.
    _listView = nullptr;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { closeButtonRespond(); }, partywidgets::kCloseSound);
    _listView = findWidget<engine::ui::ListView>(kList);
    // itemListViewInit() filters by this field, so it has to be set first.
    _itemType = type;
    itemListViewInit();
    runPopupAction(nullptr);
    if (withScrollBar) partywidgets::addScrollBar(_listView, 8);
}

engine::ui::Widget* ChooseItemUILayer::getItemLayout() {
    engine::ui::Widget* model = partywidgets::loadRowTemplate(kRowFile);
    // Shown on the template, so each clone starts with its frame visible.
    if (engine::Node* frame = uilookup::seekWidget(model, "selected_Image")) frame->setVisible(true);
    return model;
}

void ChooseItemUILayer::itemListViewInit() {
    if (!_listView) return;
    _listView->removeAllItems();
    PlayerDataManager* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    // Stacks without an item row are left out here, which lets the loop below use getItemData()
    // unchecked.
    std::vector<ItemDataManager*> stacks;
    if (player && _itemType != 0)
        for (const auto& kv : player->getItemMap())
            if (kv.second && kv.second->getItemData() && kv.second->getItemData()->getType() == _itemType)
                stacks.push_back(kv.second);
    // Sorting by item id gives the rows an order that does not depend on how the map iterates.
    std::sort(stacks.begin(), stacks.end(),
              [](ItemDataManager* a, ItemDataManager* b) { return a->getItemId() < b->getItemId(); });
    engine::ui::Widget* model = stacks.empty() ? nullptr : getItemLayout();
    for (ItemDataManager* stack : stacks) {
        ItemData* item = stack->getItemData();
        if (!model || item->getTexture().empty()) continue;  // an item without an icon file gets no row
        engine::ui::Widget* row = model->clone();
        row->setTag(item->getKeyId());
        // Item 12 becomes "hatchRoomChooseItem_12", the name the row is also registered under with
        // TeachManager.
        row->setName("hatchRoomChooseItem_" + std::to_string(item->getKeyId()));
        _listView->pushBackCustomItem(row);
        engine::Node* frame = uilookup::seekWidget(row, "icon_bg_Image");
        auto* icon = uilookup::seekWidget<engine::ui::ImageView>(frame, "icon_Image");
        if (icon) {
            icon->loadTexture(item->getTexture());
            itemicon::decorate(icon, item->getKeyId(), itemicon::kRowIconScale);
        }
        partywidgets::setText(uilookup::seekWidget(row, "itemName_Text"), item->getName());
        partywidgets::setNumber(uilookup::seekWidget(row, "itemCount_BitmapFontLabel"), stack->getCount());
        TeachManager::getInstance()->addTeachNode(row->getName(), row);
        // The handler does not capture its row; listViewItemRespond() asks the list which one is
        // current.
        partywidgets::onTouchEnd(row, _alive, [this] { listViewItemRespond(); });
    }
    _listView->doLayout();
}

void ChooseItemUILayer::sendChooseItemDoneEvent(int id) {
    postGameEvent<ChooseItemDoneEvent>([id](ChooseItemDoneEvent* e) { e->setId(id); });
}

// The row the touch began on is the list's current one.
void ChooseItemUILayer::listViewItemRespond() {
    if (!_listView) return;
    engine::ui::Widget* row = _listView->getItem(_listView->getCurSelectedIndex());
    if (!row) return;
    // The tag is read and sent before destroyInstance(), while the row still exists.
    sendChooseItemDoneEvent(row->getTag());
    destroyInstance();
}
