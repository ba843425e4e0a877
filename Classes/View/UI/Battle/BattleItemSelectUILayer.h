#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Party/ItemSelectUILayer.h"
#include "engine/ui/ScrollView.h"

class AddItemEvent;
class BuyStoreGoodsEvent;
class ItemData;
class ItemDataManager;

// What the chooser lists; capture items are the only kind in use.
enum BattleSelectItemUIType { BattleSelectItemUIType_Catch = 1 };

// The capture items, always all three, held or not: a held one is picked
// (announced, and the chooser closes), one not held offers its purchase and
// the chooser stays. Closing announces -1.
class BattleItemSelectUILayer : public ItemChooserUI {
public:
    GAME_SINGLETON(BattleItemSelectUILayer);
    void onDestroyInstance() { remove(); }
    ~BattleItemSelectUILayer() override;

    static constexpr const char* kLayoutFile = "ItemSelectUI.csb";
    static constexpr const char* kRowFile = "ItemSelectItemUI.csb";
    static constexpr int kZOrder = 1100;
    static constexpr int kCatchItems[] = {113001, 113002, 113003};
    // The strongest capture item is sold as store goods, the others in the battle shop.
    static constexpr int kStrongestItem = 113003;
    static constexpr int kStrongestGoods = 19105;

    void show(int kind);
    engine::Node* createUiLayer(int kind);
    engine::Node* createUiLayer() override;
    static void sendSelectItemUISelectedEvent(int kid);
    void refreshItemListView();
    // Member items not for battle only; the chooser keeps the test but lists capture items.
    static bool isThisItemCanUse(ItemData* item);

    // The chooser's layout and rows are the item chooser's.
    const ScreenLayout* getScreenLayout() const override { return &ItemSelectUILayer::kScreen; }
    int getKind() const { return _kind; }
    void listViewItemRespond(engine::ui::Widget* row);

private:
    BattleItemSelectUILayer();
    void closeChooser() override { destroyInstance(); }
    void itemListViewInit() override;
    void handleAddItemEvent(AddItemEvent*) { refreshItemListView(); }
    void handleBuyStoreGoodsEvent(BuyStoreGoodsEvent*) { refreshItemListView(); }
    int _kind = 0;
};
