#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

// The items of one kind the player holds; a touched row is announced and
// the list closes. Its caller adds the root it builds.
class ChooseItemUILayer : public BaseUI {
public:
    GAME_SINGLETON(ChooseItemUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "PetSelectUI.csb";
    static constexpr const char* kRowFile = "BagListItemUI.csb";
    static constexpr const char* kList = "pet_ListView";
    static inline const ScreenLayout kScreen{"ChooseItemUILayer", kLayoutFile, {"root_Panel", "close_Button", kList}};
    static inline const ScreenLayout kRowScreen{
        "ChooseItemUILayer", kRowFile,
        {"root_Panel", "icon_bg_Image", "icon_Image", "itemName_Text", "itemCount_BitmapFontLabel", "selected_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // type: the "type" column of the items listed.
    engine::Node* createUiLayer(int type);
    engine::Node* createUiLayer() override;
    // Closing announces nothing.
    void destroyUiLayer() override { destroyInstance(); }
    static void sendChooseItemDoneEvent(int id);

    int getItemType() const { return _itemType; }
    engine::ui::ListView* getListView() const { return _listView; }
    void listViewItemRespond();
    void closeButtonRespond() { destroyUiLayer(); }

private:
    ChooseItemUILayer() = default;
    void build(int type, bool withScrollBar);
    void itemListViewInit();
    engine::ui::Widget* getItemLayout();

    engine::ui::ListView* _listView = nullptr;  // in the layer's tree
    int _itemType = 0;
};
