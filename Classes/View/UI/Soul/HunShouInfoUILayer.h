#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class HunshouData;
class RoleSprite;

// The read-only detail pop-up of a soul beast ("Hunshou" row): the monster on
// its skeleton, its name, stars and description, closed by its one button. A
// second show rebuilds it for the new row.
class HunShouInfoUILayer : public BaseUI {
    GAME_SINGLETON(HunShouInfoUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "HunShouInfoUI.csb";
    static constexpr const char* kFigurePlace = "pos_Node";
    static inline const ScreenLayout kScreen{
        "HunShouInfoUILayer", kLayoutFile,
        {kPopupPanelName, "close_Button", kFigurePlace, "name_Text", "star_Panel", "info_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1100;
    static constexpr int kFigureTag = 1;
    // The monster looks out of the pop-up, unmirrored.
    static constexpr int kFigureFacing = -1;

    void show(int hunshouKid);
    // The callers always show a row; this is the layout alone.
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(int hunshouKid);
    void destroyUiLayer() override { destroyInstance(); }
    void closeButtonRespond() { destroyUiLayer(); }

    virtual HunshouData* getHunShouData() const { return _hunShouData; }
    virtual void setHunShouData(HunshouData* row) { _hunShouData = row; }
    int getShownKid() const { return _shownKid; }
    // The monster's skeleton under "pos_Node"; null before a show or without its files.
    RoleSprite* getFigure() const;

private:
    HunShouInfoUILayer() = default;
    void initData();

    int _shownKid = 0;
    HunshouData* _hunShouData = nullptr;  // borrowed from the table store
};
