#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Party/MemberCard.h"

class HunshiData;
class HunshiDataManager;

// The handbook's card of a party member of one "Hunshi" row, as the row
// makes it new: head, stars, level, type, description and the soul rows.
// The member shown is built for the pop-up and is never in the party.
class HunShiInfoUILayer : public BaseUI {
public:
    GAME_SINGLETON(HunShiInfoUILayer);
    void onDestroyInstance() { remove(); }
    ~HunShiInfoUILayer() override;

    static constexpr const char* kLayoutFile = "HunShiInfoUI.csb";
    static constexpr const char* kInfoPanel = "info_Panel";
    static constexpr int kZOrder = 1100;
    static inline const ScreenLayout kScreen{
        "HunShiInfoUILayer",
        kLayoutFile,
        {"root_Panel", "close_Button", "info_Text", kInfoPanel, "name_Text", "chenghao_Text", "lv_BitmapFontLabel",
         "head_Image", "wuhun_ListView", "hunshiType_BitmapFontLabel", "head_bg_Image", "bgKuang_Image", "star_Panel",
         "role_info_jingjie_bg", "hunshiType_Image", "hunling_ListView", "hunhuan_ListView"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void show(int hunshiKid);
    engine::Node* createUiLayer(int hunshiKid);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }

    // The table row, borrowed from the table store.
    virtual HunshiData* getHunShiData() const { return _hunshiData; }
    virtual void setHunShiData(HunshiData* row) { _hunshiData = row; }
    // The member built from the row, held by the pop-up.
    virtual HunshiDataManager* getHunShiDM() const { return _member; }
    virtual void setHunShiDM(HunshiDataManager* member);
    int getShownKid() const { return _hunshiKid; }

    void setSelectedHunShiWuHunItemStatusByTag(int uid);
    void setHunShiHunLingListByWuHunUid(int wuhunUid);
    void setHunShiHunHuanListByWuHunUid(int wuhunUid);
    void closeButtonRespond() { destroyUiLayer(); }
    void hunShiWuHunItemTouchedRespond(int wuhunUid);
    void hunLingItemTouchedRespond(int hunlingUid);

private:
    HunShiInfoUILayer() = default;
    void initData();
    membercard::Rows rows() const;
    membercard::Touches touches();

    int _hunshiKid = 0;
    engine::Node* _infoPanel = nullptr;  // in the layer's tree
    HunshiData* _hunshiData = nullptr;
    HunshiDataManager* _member = nullptr;  // retained
};
