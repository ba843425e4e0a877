#pragma once
#include <map>
#include <string>

#include <rapidjson/document.h>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

class ExchangeCodeRewardsResponseEvent;

// The sign-in gifts the rewards service announces, as a grid of cells by
// columns with their day labels, and a code field whose codes go to the
// channel's gift-code service. The cells only show.
class SignGiftUILayer : public BaseUI {
    GAME_SINGLETON(SignGiftUILayer);
    void onDestroyInstance() { remove(); }
    ~SignGiftUILayer() override;

    static constexpr const char* kLayoutFile = "SignGiftUI.csb";
    static constexpr const char* kItemLayoutFile = "SignGiftItemUI.csb";
    static constexpr int kHighlightValue = 15;
    static inline const ScreenLayout kScreen{
        "SignGiftUILayer",
        kLayoutFile,
        {kPopupPanelName, "exchange_Button", "close_Button", "codeInput_TextField", "item_ScrollView"}};
    static inline const ScreenLayout kItemScreen{"SignGiftItem",
                                                 kItemLayoutFile,
                                                 {kPopupPanelName, "selected_Image", "light_Image", "icon_Image",
                                                  "itemName_Text", "itemCount_BitmapFontLabel", "price_BitmapFontLabel",
                                                  "day_BitmapFontLabel"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    // Closing is the close button's alone.
    void destroyUiLayer() override {}
    void closeButtonRespond() { destroyInstance(); }
    void exchangeButtonRespond();
    void textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type);
    void handleExchangeCodeRewardsResponseEvent(ExchangeCodeRewardsResponseEvent* event);
    // One cell per well-formed element of the answer's list; the others are logged and left out.
    void itemScrollViewInit(const rapidjson::Value& rewards);

    engine::ui::ScrollView* getItemScrollView() const { return _itemScrollView; }
    float getGridHeight() const { return _gridHeight; }
    const std::map<int, std::string>& getDayLabels() const { return _dayLabels; }

private:
    SignGiftUILayer();
    void fillDayLabels();

    engine::ui::TextField* _codeTextField = nullptr;
    engine::Node* _rootPanel = nullptr;
    engine::Vec2 _rootPanelPos;
    std::map<int, std::string> _dayLabels;
    engine::ui::ScrollView* _itemScrollView = nullptr;
    float _gridHeight = 0;
};
