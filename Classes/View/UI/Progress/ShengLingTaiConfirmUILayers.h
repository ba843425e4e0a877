/*
 * Declares two singleton dialogs on top of BaseUI, one tied to a table row and one without data.
 * Callers use show(), which builds and attaches the dialog; the button responses then end it and
 * send the answer. The widget names are constants shared by the lookups and by the kScreen lists.
 */
#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The second challenge mode's two pop-ups, opened by a story: entering costs
// the row's item; each answers the story's "closeui" with 1 or 0 after it has
// destroyed itself, and the field scene's close request leaves it open.
class ShengLingTaiEnterConfirmUILayer : public BaseUI {
    GAME_SINGLETON(ShengLingTaiEnterConfirmUILayer);
    // Runs when the singleton is destroyed and takes the view down with it, so the button
    // responses need no removal of their own.
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "ShengLingTaiEnterConfirmUI.csb";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static constexpr const char* kCancelButton = "cancel_Button";
    static constexpr const char* kNameText = "name_Text";
    static constexpr const char* kItemNode = "item_ProjectNode";
    static constexpr const char* kIconImage = "icon_Image";
    static constexpr const char* kCountLabel = "count_BitmapFontLabel";
    static constexpr const char* kHaveLabel = "have_BitmapFontLabel";
    static constexpr const char* kShortTipKey = "shengLingTaiTip1";
    static constexpr float kTipSeconds = 2.0f;
    // Names the widgets the code looks up in this layout. A name changed in the layout has to
    // change in the constants too, or the lookup yields null and that part is skipped.
    static inline const ScreenLayout kScreen{"ShengLingTaiEnterConfirmUILayer", kLayoutFile,
                                             {kPopupPanelName, kConfirmButton, kCancelButton, kNameText, kItemNode,
                                              kIconImage, kCountLabel, kHaveLabel}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // Remembers the row and then builds; the version without a parameter builds for the row
    // remembered last.
    engine::Node* createUiLayer(int rowId);
    engine::Node* createUiLayer() override;
    // Empty, so a close request arriving through BaseUI ends nothing and sends no answer. The way
    // out is through the two button responses.
    void destroyUiLayer() override {}
    void show(int rowId);
    void refreshLayout();
    void confirmButtonRespond();
    void cancelButtonRespond();
    static void sendAddDropItemsEvent(int itemId, int count);
    void showMoneyNotEnoughUILayer(int moneyType);
    int getRowId() const { return _rowId; }
    // The short-of-items tip: the text's first "%s" takes the item's name; any other "%" stays as written.
    static std::string shortTip(const std::string& format, const std::string& itemName);

private:
    ShengLingTaiEnterConfirmUILayer() = default;
    // Key into the "ShengLingTai" table, 0 until a row is given. The row itself is fetched again
    // at each use, so no record pointer is kept.
    int _rowId = 0;
};

class ShengLingTaiQuitConfirmUILayer : public BaseUI {
    GAME_SINGLETON(ShengLingTaiQuitConfirmUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "ShengLingTaiQuitConfirmUI.csb";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static constexpr const char* kCancelButton = "cancel_Button";
    static inline const ScreenLayout kScreen{"ShengLingTaiQuitConfirmUILayer", kLayoutFile,
                                             {kPopupPanelName, kConfirmButton, kCancelButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    // Does nothing for the same reason as in the entry dialog: closing here would leave the story
    // without its 1 or 0.
    void destroyUiLayer() override {}
    void show();
    void confirmButtonRespond();
    void cancelButtonRespond();

private:
    ShengLingTaiQuitConfirmUILayer() = default;
};
