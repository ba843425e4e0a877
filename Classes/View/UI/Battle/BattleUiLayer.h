/*
 * Runs the player's order menu as one singleton whose selection fields are the state shared by
 * tabs, lists and event answers. The chosen fighter data supplies the martial souls for the tabs,
 * the chosen soul decides which skills are listed, and a tapped row leaves its id in a field
 * before the fighter's controller is asked about targets. The selection must therefore be set
 * before the tabs and lists are built, since the builders take no arguments and read it from the
 * fields. A row carries its id in its widget tag, which is how the touch answers know what was
 * tapped.
 */
#pragma once
#include <string>

#include "Base/Event/BattleEvents.h"
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Vector.h"

class RoleController;
class HunshiDataManager;
class WuhunDataManager;
class ItemData;
class DropItemDataManager;
class FunctionStateChangeEvent;
class ShouFuEffectDoneEvent;
class SelectItemUISelectedEvent;
namespace engine::ui { class ListView; }

// The order menu of a battle: one own fighter at a time, its head panel, the
// command and right panels, the skill and item lists, target choice on the
// field's panels, stand-by, run away, auto fight and the capture road.
class BattleUiLayer : public BaseUI {
    GAME_SINGLETON(BattleUiLayer);
    ~BattleUiLayer() override;

    static constexpr const char* kLayoutFile = "BattleMainUI.csb";
    static constexpr const char* kAutoQuitFile = "BattleAutoFightQuitUI.csb";
    // The two row layouts are loaded again at each list rebuild and the bubble layout at each
    // press, so they stay separate from the main screen file.
    static constexpr const char* kSkillItemFile = "BattleMenuSkillItemUI.csb";
    static constexpr const char* kItemItemFile = "BattleMenuItemItemUI.csb";
    static constexpr const char* kInfoFile = "SkillInfoNode.csb";
    static constexpr const char* kAutoQuitName = "BattleAutoFightQuitUI";
    static constexpr const char* kShopButton = "battleShop_Button";
    static constexpr const char* kAutoButton = "auto_Button";
    static constexpr const char* kSkillButton = "skill_Button";
    static constexpr const char* kItemButton = "item_Button";
    static constexpr const char* kRunAwayButton = "runAway_Button";
    static constexpr const char* kCancelButton = "cancel_Button";
    static constexpr const char* kBgPanel = "bg_Panel";
    static constexpr const char* kChatPanel = "chat_Panel";
    static constexpr const char* kChatText = "chat_Text";
    static constexpr const char* kHeadPanel = "headBaseInfo_Panel";
    static constexpr const char* kLeftDownPanel = "leftDown_Panel";
    static constexpr const char* kRightDownPanel = "rightDown_Panel";
    static constexpr const char* kSkillListPanel = "skillList_Panel";
    static constexpr const char* kItemListPanel = "itemList_Panel";
    static constexpr const char* kMiddleDownPanel = "middleDown_Panel";
    static constexpr const char* kSkillListView = "skill_ListView";
    static constexpr const char* kItemListView = "item_ListView";
    static constexpr const char* kKuangImage = "kuang_Image";
    static constexpr const char* kWuHunNode1 = "wuHun_1_ProjectNode";
    static constexpr const char* kWuHunNode2 = "wuHun_2_ProjectNode";
    // Both soul tabs contain widgets of the same names, selected_Image for one, so code that means
    // a particular tab has to search inside that tab's node and not in the whole layer.
    static inline const ScreenLayout kScreen{
        "BattleUiLayer",
        kLayoutFile,
        {kShopButton, kAutoButton, kSkillButton, kItemButton, kBgPanel, kChatPanel, kChatText, kHeadPanel,
         kLeftDownPanel, kRunAwayButton, kRightDownPanel, kSkillListPanel, kSkillListView, kKuangImage,
         "skillClose_Button", kWuHunNode1, kWuHunNode2, kItemListPanel, kItemListView, "itemClose_Button",
         kMiddleDownPanel, kCancelButton, "name_Text", "lv_BitmapFontLabel", "head_Image", "headBg_Image",
         "bgKuang_Image", "hunshiType_Image", "shengming_BitmapFontLabel", "hunli_BitmapFontLabel", "root_Panel",
         "selected_Image"}};
    static inline const ScreenLayout kAutoQuitScreen{"BattleAutoFightQuitUI", kAutoQuitFile, {"close_Button"}};
    // initMineSkillList spells these names out again as literals. A widget renamed in the layout
    // must be changed in both places, because the list code passes over a widget it can't find
    // without any message.
    static inline const ScreenLayout kSkillItemScreen{
        "BattleMenuSkillItemUI",
        kSkillItemFile,
        {"root_Panel", "name_Text", "hunli_Text", "hunli_BitmapFontLabel", "coolDownBg_Image",
         "coolDown_BitmapFontLabel", "skillInfo_Button"}};
    // The same holds here for the literals in initMineItemList.
    static inline const ScreenLayout kItemItemScreen{
        "BattleMenuItemItemUI", kItemItemFile,
        {"root_Panel", "name_Text", "count_BitmapFontLabel", "icon_Image", "itemInfo_Button"}};
    static inline const ScreenLayout kInfoScreen{"SkillInfoNode", kInfoFile, {"bg_Image", "info_Text"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // Action tags of the panel slides: away / show.
    static constexpr int kLeftDownAwayTag = 10, kLeftDownShowTag = 11;
    // Tags come in pairs per panel and no value is used twice, 10/11, 20/21, 30/31 and 40/41, so
    // an action found by its tag identifies both the panel and the direction. A new sliding panel
    // needs a pair of its own.
    static constexpr int kRightDownAwayTag = 20, kRightDownShowTag = 21;
    static constexpr int kHeadAwayTag = 30, kHeadShowTag = 31;
    static constexpr int kMiddleDownAwayTag = 40, kMiddleDownShowTag = 41;
    static constexpr float kSlideSeconds = 0.2f;
    // Passed with the tips that refuse a skill for its cool-down or its cost.
    static constexpr float kTipSeconds = 2.0f;
    static constexpr float kChatSeconds = 2.5f;
    static constexpr float kSoulChangeSeconds = 1.0f;

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}

    // The three object getters return the stored pointer without taking a reference for the
    // caller, and it is null until something has been selected.
    virtual RoleController* getSelectedRoleController() const { return _selectedRoleController; }
    virtual void setSelectedRoleController(RoleController* r);
    virtual HunshiDataManager* getSelectedHunShiDM() const { return _selectedHunShiDM; }
    virtual void setSelectedHunShiDM(HunshiDataManager* m);
    virtual WuhunDataManager* getSelectedWuHunDM() const { return _selectedWuHunDM; }
    virtual void setSelectedWuHunDM(WuhunDataManager* w);
    virtual BattleChooseRoleType getChooseRoleType() const { return _chooseRoleType; }
    // Stores the value only; no panel moves and no target check starts from here.
    virtual void setChooseRoleType(BattleChooseRoleType t) { _chooseRoleType = t; }
    virtual int getSelectedItemKid() const { return _selectedItemKid; }
    virtual void setSelectedItemKid(int k) { _selectedItemKid = k; }
    // Holds the id from the last skill row that passed its checks. A refused tap leaves the
    // earlier value in place.
    virtual int getSelectedSkillUid() const { return _selectedSkillUid; }
    virtual void setSelectedSkillUid(int u) { _selectedSkillUid = u; }
    int getCheckPanelTag() const { return _checkPanelTag; }

    void showMineMenuByRoleController(RoleController* fighter, int chooseIndex);
    void show();
    void hide();
    // Leaving the target check is the same operation as showing the menu.
    void quitBattleCheckUILayer() { show(); }
    void showBattleCheckUILayer(int campId, int panelTag);
    void shouFuButtonRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void sendBattleChooseOrderFinishEvent(int orderType, int campId, int orderId, int goalPanelTag);
    void quitAutoFightUILayer();
    void showAutoFightQuitUILayer();
    void showShouFuEffectUILayer(int n);
    void sendAutoFightEvent(bool isAuto);
    void sendAddDropItemsEvent(const engine::Vector<DropItemDataManager*>& drops, bool showTips);
    void setButtonsFunctionState();
    void showChatText(bool unused, const std::string& text, bool autoHide);
    void battleUiPushWaitEvent();
    void showTeachArrow() {}
    void removeTeachArrow() {}
    void checkButtonTouch() {}
    void scrollBarTouchRespond(int phase);

    // Panel slides.
    void runBgPanelAway(BattleChooseRoleType type);
    void runBgPanelShow();
    void runLeftDownPanelAway();
    void runLeftDownPanelShow();
    void runRightDownPanelAway();
    void runRightDownPanelShow();
    void runHeadBaseInfoPanelAway();
    void runHeadBaseInfoPanelShow();
    void runMiddleDownPanelAway();
    void runMiddleDownPanelShow();
    void runSkillListPanelAway();
    void runSkillListPanelShow();
    void runItemListPanelAway();
    void runItemListPanelShow();

    // Button answers.
    void shopButtonRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void autoFightButtonRespond();
    void quitAutoFightButtonRespond();
    void skillButtonRespond();
    void itemButtonRespond();
    void skillListCloseButtonRespond();
    void itemListCloseButtonRespond();
    void cancelButtonRespond();
    void runAwayButtonRespond();
    void standByButtonRespond();

    // The lists.
    void initWuHunNode();
    void setWuHunNodeData(engine::Node* tab, WuhunDataManager* soul, bool unused);
    // Starts from the fighter's current soul, while the ByIndex form takes the tab number, 1 or 2.
    // Both update the tabs and the selected soul but leave the skill list alone, so the caller
    // rebuilds that afterwards.
    void setSelectedWuHunNode();
    void setSelectedWuHunNodeByIndex(int n);
    void wuHunNode1Respond();
    void wuHunNode2Respond();
    // Builds from the selected fighter data and soul, and discards the old rows first. Pointers to
    // rows must not be kept across a call.
    void initMineSkillList();
    engine::ui::Widget* getBattleMenuSkillItem();
    void initMineItemList();
    engine::ui::Widget* getBattleMenuItemItem();
    // Needs no layer and accepts null, for which it answers false.
    static bool isThisItemCanUse(const ItemData* item);
    // Both row answers expect the row widget itself as sender, since they read the id from its
    // tag; any sender that is not a widget is ignored.
    void skillMenuItemRespond(engine::Ref* sender);
    void itemMenuItemRespond(engine::Ref* sender);
    // The info answers need every touch phase, not just the end: the bubble opens on press and
    // goes on release or cancel.
    void skillInfoButtonRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void itemInfoButtonRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Event answers.
    void handleFunctionStateChangeEvent(FunctionStateChangeEvent* event);
    void handleBattleChooseRoleEvent(BattleChooseRoleEvent* event);
    void handleSelectItemUISelectedEvent(SelectItemUISelectedEvent* event);
    void handleShouFuEffectDoneEvent(ShouFuEffectDoneEvent* event);
    void handleBattleResurgenceEvent(BattleResurgenceEvent* event);

    engine::ui::ListView* getSkillListView() const { return _skillListView; }
    engine::ui::ListView* getItemListView() const { return _itemListView; }

private:
    BattleUiLayer();
    void slidePanel(engine::Node* panel, int stopTag, int tag, float fromY, float toY, bool show, bool buttons,
                    bool waitReply);
    // The name identifies the bubble within the layer, so the caller must use the same one to
    // remove it.
    void showInfoBubble(engine::ui::Widget* button, const std::string& name, const std::string& text);

    // Replace these three through their setters, not by plain assignment, or the reference held on
    // the old object and the one needed on the new object get out of step.
    RoleController* _selectedRoleController = nullptr;  // retained
    HunshiDataManager* _selectedHunShiDM = nullptr;      // retained
    WuhunDataManager* _selectedWuHunDM = nullptr;        // retained
    // The widget pointers from here on carry no reference of their own and begin as null. The tab
    // and list code tests them before use, and new code should do the same.
    engine::ui::Button* _shopButton = nullptr;
    engine::ui::Widget* _bgPanel = nullptr;
    engine::Node* _chatPanel = nullptr;
    engine::Node* _headPanel = nullptr;
    engine::Node* _leftDownPanel = nullptr;
    engine::Node* _rightDownPanel = nullptr;
    engine::ui::Widget* _skillListPanel = nullptr;
    engine::ui::Widget* _itemListPanel = nullptr;
    engine::Node* _middleDownPanel = nullptr;
    engine::ui::ListView* _skillListView = nullptr;
    engine::ui::ListView* _itemListView = nullptr;
    engine::Node* _kuangImage = nullptr;
    engine::Node* _wuHunNode1 = nullptr;
    engine::Node* _wuHunNode2 = nullptr;
    BattleChooseRoleType _chooseRoleType = BattleChooseRoleType_None;
    int _selectedItemKid = 0;
    // Zero is the start value and also the tag of the stand-by row, so it never stands for a skill
    // in the list's info answer.
    int _selectedSkillUid = 0;
    int _checkPanelTag = 0;
};
