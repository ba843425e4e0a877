#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class MiniGame1DoneEvent;

// The forging house's front page: the smith, level, title and realm, the
// successful forgings per realm, the exp and the cognition of every metal.
// Its confirm leads on to the recipe list.
class DuanZaoInfoUILayer : public BaseUI {
    GAME_SINGLETON(DuanZaoInfoUILayer);
    void onDestroyInstance() { remove(); }
    ~DuanZaoInfoUILayer() override;

    static constexpr const char* kLayoutFile = "DuanZaoInfoUI.csb";
    static constexpr const char* kMetalLayoutFile = "MetalCognitionItemUI.csb";
    static inline const ScreenLayout kScreen{
        "DuanZaoInfoUILayer",
        kLayoutFile,
        {"confirm_Button", "close_Button", "cognition_ListView", "duanZaoTimes_Panel", "ProjectNode_times1",
         "ProjectNode_times2", "jingJie_Sprite", "times_BitmapFontLabel", "baseInfo_Node", "name_Text", "level_Text",
         "chengHao_Text", "jingJie_Text", "duanZaoTimes_BitmapFontLabel", "head_Image", "duanZaoExp_BitmapFontLabel",
         "duanZaoExp_LoadingBar"}};
    static inline const ScreenLayout kMetalScreen{
        "MetalCognitionItem",
        kMetalLayoutFile,
        {"root_Panel", "name_Text", "value_BitmapFontLabel", "cognition_LoadingBar", "percent_BitmapFontLabel"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    // Closed: the field resumes and the story hears "closeui" 0.
    void destroyUiLayer() override;
    void refreshAllUi();

    // Both go inside their own handlers: the screen is kept until the handler returns.
    void closeButtonRespond() {
        engine::RefGuard keep(this);
        destroyUiLayer();
    }
    // On to the recipe list of type 1, without resuming the field.
    void confirmButtonRespond();

private:
    DuanZaoInfoUILayer();
    void handleDuanZaoFinishedEvent(MiniGame1DoneEvent*) { refreshAllUi(); }
    void initDuanZaoTimesPanel();
    void setBaseInfoData();
    void setDuanZaoTimesPanelData();
    void setDuanZaoExpData();
    void setCognitionListView();

    engine::ui::ListView* _cognitionList = nullptr;
};
