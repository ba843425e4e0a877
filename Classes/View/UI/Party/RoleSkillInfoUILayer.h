/*
 * Declares a singleton screen built around four current choices: a member, one of its souls, an
 * active skill and a passive skill. Each choice is a retained pointer changed through its setter,
 * while the three list views are plain pointers into the widget tree. Rows are addressed by
 * integer tags, and separate handlers take row touches and the two equip buttons. Closing goes
 * through destroyUiLayer, which destroys the whole instance and not just its nodes.
 */
#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

// Forward declarations are enough because this header uses these types only as pointers. Code that
// converts them to engine::Ref or calls their methods needs the full definitions.
class HunjiDataManager;
class HunshiDataManager;
class WuhunDataManager;

// One member's martial souls with their active skills, and the passive ones:
// active skills are equipped and unequipped here, at most six per soul. The
// equipped flag of an owned skill is the one state it changes.
class RoleSkillInfoUILayer : public BaseUI {
public:
    GAME_SINGLETON(RoleSkillInfoUILayer);
    ~RoleSkillInfoUILayer() override;
    void onDestroyInstance() { remove(); }

    // Replaces any open copy and adds the screen for the member to the running scene.
    void show(HunshiDataManager* member);
    engine::Node* createUiLayer(HunshiDataManager* member);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }

    // The getters lend the pointer without adding a reference. A caller that keeps the result past
    // the next setter call or the end of this screen must retain it itself.
    virtual HunshiDataManager* getHunShiDM() const { return _hunShiDM; }
    virtual void setHunShiDM(HunshiDataManager* member);
    virtual WuhunDataManager* getSelectedWuHunDM() const { return _selectedWuHunDM; }
    virtual void setSelectedWuHunDM(WuhunDataManager* wuhun);
    virtual HunjiDataManager* getSelectedZhuDongDM() const { return _selectedZhuDongDM; }
    virtual void setSelectedZhuDongDM(HunjiDataManager* skill);
    virtual HunjiDataManager* getSelectedBeiDongDM() const { return _selectedBeiDongDM; }
    virtual void setSelectedBeiDongDM(HunjiDataManager* skill);

    void setBaseInfo(HunshiDataManager* member);
    void wuHunListViewInit();
    void zhuDongListViewInit();
    void beiDongListViewInit();
    void refreshDefaultLayoutByWuHunUid(int wuhunUid);
    void refreshZhuDongInfoText();
    void refreshBeiDongInfoText();
    void setSelectedWuHunItemStatusByTag(int tag);
    void setSelectedZhuDongItemStatusByTag(int tag);
    void setSelectedBeiDongItemStatusByTag(int tag);
    // 1 equips the chosen active skill, 0 unequips it.
    void setSelectedZhuDongItemState(int state);
    void zhuangPeiButtonRespond();
    void xieXiaButtonRespond();
    void wuHunListViewItemRespond(engine::ui::Widget* row);
    void zhuDongListViewItemRespond(engine::ui::Widget* row);
    void beiDongListViewItemRespond(engine::ui::Widget* row);

    // Null until a layer has been built, since the fields start as nullptr.
    engine::ui::ListView* getZhuDongListView() const { return _zhuDongListView; }
    engine::ui::ListView* getBeiDongListView() const { return _beiDongListView; }
    engine::ui::ListView* getWuHunListView() const { return _wuHunListView; }

    static constexpr const char* kLayoutFile = "RoleSkillInfoUI.csb";
    static constexpr const char* kWuhunItemFile = "RoleSkillInfoWuhunItemUI.csb";
    static constexpr const char* kZhuDongItemFile = "RoleSkillInfoZhuDongItemUI.csb";
    static constexpr const char* kBeiDongItemFile = "RoleSkillInfoBeiDongItemUI.csb";
    // Static inline const gives the program one shared object although the definition sits in a
    // header. Only this layout is returned by getScreenLayout; the three row layouts below are
    // constants of their own.
    static inline const ScreenLayout kScreen{
        "RoleSkillInfoUILayer",
        kLayoutFile,
        {"root_Panel", "close_Button", "zhuangPei_Button", "xieXia_Button", "wuhun_ListView", "zhuDong_ListView",
         "beiDong_ListView", "name_Text", "lv_BitmapFontLabel", "head_Image", "head_bg_Image", "bgKuang_Image",
         "role_info_jingjie_bg", "shengming_BitmapFontLabel", "hunli_BitmapFontLabel", "yiZhuangPei_BitmapFontLabel",
         "haveZhuDong_BitmapFontLabel", "haveBeiDong_BitmapFontLabel", "zhuDongInfo_Text", "beiDongInfo_Text"}};
    static inline const ScreenLayout kWuhunItemScreen{
        "RoleSkillInfoWuhunItem", kWuhunItemFile, {"root_Panel", "wuhunIcon_Image", "wuhunName_Text", "selected_Image"}};
    static inline const ScreenLayout kZhuDongItemScreen{
        "RoleSkillInfoZhuDongItem",
        kZhuDongItemFile,
        {"root_Panel", "name_Text", "hunli_BitmapFontLabel", "yiZhuangPei_Image", "selected_Image"}};
    static inline const ScreenLayout kBeiDongItemScreen{
        "RoleSkillInfoBeiDongItem", kBeiDongItemFile, {"root_Panel", "name_Text", "selected_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    static constexpr int kZOrder = 26;
    static constexpr int kEquipLimit = 6;
    // The member's first skill, which always stays equipped.
    static constexpr int kFirstSkillUid = 1;

private:
    RoleSkillInfoUILayer() = default;
    // The slot is a reference to the pointer, so the call can replace the caller's field itself. A
    // field of a derived pointer type does not bind to engine::Ref*& without a cast.
    static void hold(engine::Ref*& slot, engine::Ref* value);
    static void highlight(engine::ui::ListView* list, int tag);
    engine::ui::Widget* zhuDongRow(int uid) const;

    HunshiDataManager* _hunShiDM = nullptr;         // retained
    WuhunDataManager* _selectedWuHunDM = nullptr;   // retained
    HunjiDataManager* _selectedZhuDongDM = nullptr;  // retained
    HunjiDataManager* _selectedBeiDongDM = nullptr;  // retained
    // Not retained, so these three are valid only as long as the layer that contains them.
    engine::ui::ListView* _wuHunListView = nullptr;    // in the tree
    engine::ui::ListView* _zhuDongListView = nullptr;  // in the tree
    engine::ui::ListView* _beiDongListView = nullptr;  // in the tree
};
