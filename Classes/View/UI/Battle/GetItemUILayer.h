#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Vector.h"
#include "engine/ui/ScrollView.h"

#include "Data/Player/DropItemDataManager.h"
class ScrollBar;

// The pop-up listing what a won battle dropped, one row per drop in a
// horizontal list. It only shows: the drops were granted before it opens.
class GetItemUILayer : public BaseUI {
    GAME_SINGLETON(GetItemUILayer);
    void onDestroyInstance() { remove(); }

public:
    static constexpr const char* kLayoutFile = "GetItemUI.csb";
    static constexpr const char* kRowFile = "RewardItemUI.csb";
    static inline const ScreenLayout kScreen{"GetItemUILayer", kLayoutFile, {"confirm_Button", "item_ListView", kPopupPanelName}};
    static inline const ScreenLayout kItemScreen{
        "GetItemUILayer", kRowFile, {"root_Panel", "icon_Image", "iconBg_Image", "name_Text", "count_BitmapFontLabel"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1100;
    static constexpr int kConfirmSound = 6007;
    static constexpr int kOpenSound = 6011;
    static constexpr const char* kParticleFile = "lizi_2.plist";
    // Names longer than this many bytes are drawn in the smaller font.
    static constexpr size_t kLongNameBytes = 17;
    static constexpr float kLongNameFontSize = 24;

    // Replaces a pop-up still shown and adds the new one to the running scene.
    void show(const engine::Vector<DropItemDataManager*>& drops, bool withConfirm);
    void show(DropItemDataManager* drop, bool withConfirm);
    engine::Node* createUiLayer(const engine::Vector<DropItemDataManager*>& drops, bool withConfirm);
    engine::Node* createUiLayer(DropItemDataManager* drop, bool withConfirm);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}

    void confirmButtonRespond();
    void close() { destroyInstance(); }

    const engine::Vector<DropItemDataManager*>& getDropItems() const { return _drops; }
    engine::ui::ListView* getListView() const { return _listView; }

private:
    GetItemUILayer() = default;
    engine::Node* openLayout(bool withConfirm);
    void initBase();
    void itemListViewInit();
    void scrollBarTouchRespond(int phase);

    engine::ui::ListView* _listView = nullptr;  // in the layer's tree
    engine::Vector<DropItemDataManager*> _drops;
};
