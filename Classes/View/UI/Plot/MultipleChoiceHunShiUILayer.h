#pragma once
#include <string>
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class HunshiDataManager;

// Picks the soul masters carrying one martial soul that a story cost takes
// away. It changes nothing itself: it closes, then answers with
// MultipleChoiceHunShiSelectedEvent (1 and the picked uids, or 0).
// A party screen in its own right; the story layer is its only opener.
class MultipleChoiceHunShiUILayer : public BaseUI {
    GAME_SINGLETON(MultipleChoiceHunShiUILayer);
    void onDestroyInstance() { remove(); }

    // The bare layout with its close button.
    engine::Node* createUiLayer() override;
    // The list of the party's members carrying martial soul wuhunKid (never the
    // lead, nor those in skipUids), asking for count of them; the caller adds it.
    engine::Node* createUiLayer(int wuhunKid, int count, const std::vector<int>& skipUids = {});
    // The close button: answers 0 with what was marked.
    void destroyUiLayer() override;
    void confirmButtonRespond();
    void listViewItemRespond(engine::ui::Widget* row);
    // Refills every row from its member; rows whose member is gone leave.
    void refreshItemListView();
    static void sendMultipleChoiceHunShiSelectedEvent(int status, const std::vector<int>& uids);

    int getNeedCount() const { return _needCount; }
    const std::vector<int>& getChosenUids() const { return _chosenUids; }

    // "请再选择%d名魂师" with its number; the table's text is no printf format.
    static std::string formatCount(const std::string& text, int n);

    static constexpr const char* kLayoutFile = "MultipleChoiceHunShiUI.csb";
    static constexpr const char* kItemLayoutFile = "MultipleChoiceHunShiItemUI.csb";
    static constexpr const char* kListView = "item_ListView";
    static constexpr const char* kTitleText = "title_Text";
    static constexpr const char* kNoneTip = "noneTip_Text";
    static constexpr const char* kDoneImage = "done_Image";
    static inline const ScreenLayout kScreen{
        "MultipleChoiceHunShiUILayer",
        kLayoutFile,
        {"root_Panel", "close_Button", "confirm_Button", kListView, kTitleText, kNoneTip}};
    static inline const ScreenLayout kItemScreen{
        "MultipleChoiceHunShiItem",
        kItemLayoutFile,
        {"root_Panel", "name_Text", "lv_BitmapFontLabel", "hunshiType_Text", "hpHave_BitmapFontLabel",
         "hpSlash_BitmapFontLabel", "hpMax_BitmapFontLabel", "hunliHave_BitmapFontLabel", "hunliSlash_BitmapFontLabel",
         "hunliMax_BitmapFontLabel", kDoneImage}};
    const ScreenLayout* getScreenLayout() const override { return _reporting ? _reporting : &kScreen; }

    static constexpr int kConfirmSound = 6007;
    static constexpr int kCloseSound = 6008;
    static constexpr int kScrollBarZ = 2000;

private:
    MultipleChoiceHunShiUILayer() = default;
    void itemListViewInit(const std::vector<int>& skipUids);
    void setListItemData(engine::ui::Widget* row, HunshiDataManager* member);
    void initData();
    void refreshTitle();
    engine::ui::Widget* newRow();
    void setDone(engine::ui::Widget* row, bool done);

    engine::ui::ListView* _listView = nullptr;  // in the tree
    int _wuhunKid = 0;
    int _needCount = 0;
    int _chosenCount = 0;
    std::vector<int> _chosenUids;  // oldest first
    const ScreenLayout* _reporting = nullptr;
};
