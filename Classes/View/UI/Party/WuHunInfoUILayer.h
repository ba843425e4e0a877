#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class WuhunData;

// The one martial-soul detail of the game: head, name in its star colour,
// stars, description and the soul spirits that fuse into it. It sits on the
// running scene at the caller's z-order; a second show replaces it. It
// changes nothing.
class WuHunInfoUILayer : public BaseUI {
public:
    GAME_SINGLETON(WuHunInfoUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "WuHunInfoUI.csb";
    static constexpr const char* kRowFile = "WuHunInfoHunLingItemUI.csb";
    static constexpr const char* kList = "hunling_ListView";
    static inline const ScreenLayout kScreen{
        "WuHunInfoUILayer", kLayoutFile, {"root_Panel", "close_Button", kList, "head_Image", "name_Text", "star_Panel", "info_Text"}};
    static inline const ScreenLayout kRowScreen{"WuHunInfoUILayer", kRowFile, {"root_Panel", "icon_Image", "itemName_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void show(int wuhunKid, int zOrder);
    engine::Node* createUiLayer(int wuhunKid);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }

    // The table row shown; borrowed from the table store.
    virtual WuhunData* getWuHunData() const { return _wuhunData; }
    virtual void setWuHunData(WuhunData* row) { _wuhunData = row; }
    int getShownKid() const { return _wuhunKid; }
    engine::ui::ListView* getListView() const { return _listView; }

    void closeButtonRespond() { destroyUiLayer(); }

private:
    WuHunInfoUILayer() = default;
    void initData();
    void itemListViewInit();
    engine::ui::Widget* getHunLingItemLayout();
    void listViewItemRespond(engine::ui::Widget* row);

    engine::ui::ListView* _listView = nullptr;  // in the layer's tree
    int _wuhunKid = 0;
    WuhunData* _wuhunData = nullptr;
};
