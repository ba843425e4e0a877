#pragma once
#include <string>

#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"  // the reward events' inline list members
#include "Data/Prototype/PrototypeDataManager.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"
#include "View/UI/Shop/ShopGoodsRow.h"

// What the shops over one table's goods rows share: the list of the rows by
// key id, the selected row's info line, a row's buy button opening the
// buy-count dialog for it, the gold display kept up on every money change.
template <class Record>
class GoodsShopUI : public BaseUI {
public:
    ~GoodsShopUI() override { GameEvent::removeAllGameEventListener(this); }

    void closeButtonRespond() { destroyUiLayer(); }
    void buyButtonRespond() {
        // The list took the touch first: its current row is the one whose button was pressed.
        if (int kid = shoprow::selectedTag(_goodsListView)) showBuyConfirmUI(kid);
    }
    void itemTouchedRespond(engine::Ref*, engine::ui::ListView::EventType type) {
        if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END || !_goodsListView) return;
        setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    }
    void handleAddMoneyEvent(AddMoneyEvent*) { refreshMoneyProjectNode(); }

    engine::ui::ListView* getGoodsListView() const { return _goodsListView; }

protected:
    GoodsShopUI(const char* table, const char* emptyText) : _table(table), _emptyText(emptyText) {
        GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent);
    }
    // The shop's layout with its close button, and the list filled with its first row selected.
    void openList(const char* layoutFile, const char* closeButton, int closeSound, const char* infoText,
                  const char* goodsList) {
        resetLayer();
        setLayer(BaseUI::createUiLayer(layoutFile), true);
        bindButton(closeButton, [this] { closeButtonRespond(); }, closeSound);
        _infoText = findWidget<engine::ui::Text>(infoText);
        _goodsListView = findWidget<engine::ui::ListView>(goodsList);
        itemListViewInit();
    }
    // Which of the table's rows the shop lists.
    virtual bool lists(Record*) const { return true; }
    virtual void itemListViewInit() {
        if (!_goodsListView) return;
        auto rows = shoprow::sortedRows<Record>(_table, [this](Record* r) { return lists(r); });
        shoprow::fillGoodsList(*this, _goodsListView, rows, [this] { buyButtonRespond(); });
        setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
        _goodsListView->addEventListener(
            [this, alive = _alive](engine::Ref* sender, engine::ui::ListView::EventType type) {
                if (*alive) itemTouchedRespond(sender, type);
            });
    }
    void setSelectedItemStatus(int) {
        shoprow::markSelected(_goodsListView);
        refreshInfoText();
    }
    void refreshInfoText() {
        if (!_infoText) return;
        const int kid = shoprow::selectedTag(_goodsListView);
        auto* row = kid ? PrototypeDataManager::getInstance()->getDataEntity<Record>(_table, kid) : nullptr;
        _infoText->setString(row ? shoprow::infoLine(row->getName(), row->getDes()) : _emptyText);
    }
    void showBuyConfirmUI(int kid) {
        BuyConfirmUILayer* dialog = BuyConfirmUILayer::getInstance();
        engine::Node* root = dialog->createUiLayer();
        dialog->setItemKid(kid);
        if (_layer) _layer->addChild(root);
    }
    void refreshMoneyProjectNode() { shoprow::refreshGold(_layer); }

    engine::ui::ListView* _goodsListView = nullptr;  // in the layer's tree
    engine::ui::Text* _infoText = nullptr;

private:
    const char* _table;
    const char* _emptyText;
};
