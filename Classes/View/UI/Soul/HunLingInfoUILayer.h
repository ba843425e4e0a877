#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class HunlingData;

// The read-only detail pop-up of a soul spirit ("Hunling" row): its head
// picture, name, stars and description, closed by its one button. A second
// show rebuilds it for the new row.
class HunLingInfoUILayer : public BaseUI {
    GAME_SINGLETON(HunLingInfoUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "HunLingInfoUI.csb";
    static inline const ScreenLayout kScreen{
        "HunLingInfoUILayer", kLayoutFile,
        {kPopupPanelName, "close_Button", "head_Image", "name_Text", "star_Panel", "info_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1100;

    void show(int hunlingKid);
    // The callers always show a row; this is the layout alone.
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(int hunlingKid);
    void destroyUiLayer() override { destroyInstance(); }
    void closeButtonRespond() { destroyUiLayer(); }

    virtual HunlingData* getHunlingData() const { return _hunlingData; }
    virtual void setHunlingData(HunlingData* row) { _hunlingData = row; }
    int getShownKid() const { return _shownKid; }

private:
    HunLingInfoUILayer() = default;
    void initData();

    int _shownKid = 0;
    HunlingData* _hunlingData = nullptr;  // borrowed from the table store
};
