#pragma once
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

// The pop-up list of an exit's destinations, each named by its map. A choice
// posts SelectMapUISelectedEvent and closes; the field map is paused while
// the list is open.
class MapSelectUILayer : public BaseUI {
    GAME_SINGLETON(MapSelectUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "MapSelectUI.csb";
    static constexpr const char* kItemLayoutFile = "MapSelectItemUI.csb";
    static constexpr const char* kCloseButton = "close_Button";
    static constexpr const char* kListView = "map_ListView";
    static constexpr const char* kRowName = "chooseMapItem_%d";
    static constexpr int kCloseSound = 6008;
    static inline const ScreenLayout kScreen{"MapSelectUILayer", kLayoutFile,
                                             {kPopupPanelName, kCloseButton, kListView}};
    static inline const ScreenLayout kItemScreen{"MapSelectItemUI", kItemLayoutFile, {"root_Panel", "name_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // The list of the current map's exit exitId. An exit the map lacks opens
    // nothing: null and one log line (the caller answers a waiting story).
    engine::Node* createUiLayer(int exitId);
    engine::Node* createUiLayer(const std::vector<int>& toExitIds);
    // The bare list, without rows.
    engine::Node* createUiLayer() override { return createUiLayer(std::vector<int>()); }
    // Destroys the screen, then posts pause 0 and "closeui" 0.
    void destroyUiLayer() override;

    void sendSelectMapUISelectedEvent(int toExitId);
    void listViewItemRespond(engine::ui::Widget* row);
    void closeButtonRespond() { destroyUiLayer(); }

    int getExitId() const { return _exitId; }
    const std::vector<int>& getToExitIds() const { return _toExitIds; }
    engine::ui::ListView* getMapListView() const { return _mapListView; }

private:
    MapSelectUILayer() = default;
    void itemListViewInit();
    engine::ui::Widget* getMapItemLayout();
    engine::ui::ListView* _mapListView = nullptr;
    int _exitId = 0;
    std::vector<int> _toExitIds;
};
