/*
 * Declares the stage layer that battle code reaches as one shared instance. Both sides use the
 * same scheme: a side and a fight position make a node name, the name finds the combatant's
 * project node, and the side's panel map holds the widget that takes its touches. Role refreshes
 * and HP or energy events go to those nodes, while skill cut-ins hang on the centre node and
 * finish with the acting combatant's order. The layer, the centre and the running cut-in are
 * therefore shared state, and the centre must be set before a cut-in needs it.
 */
#pragma once
#include <map>
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

// Forward declarations are enough here, since these types appear in this header as pointers and
// the header need not pull in their definitions.
class RoleController;
class HpAndEnergyChangedEvent;
class HunjiCartoonEvent;
namespace engine::armature { class Armature; }

// The stage of a battle: its background, one position panel per side and
// fight position (the combatant, its bars, buff icons and low-health blink),
// the target touches, the skill backdrop and the skill cut-ins.
class BattleBackgroundUILayer : public BaseUI {
    GAME_SINGLETON(BattleBackgroundUILayer);
    ~BattleBackgroundUILayer() override;

    static constexpr const char* kLayoutFile = "BattleBackgroundUI.csb";
    static constexpr const char* kBuffItemFile = "BattleBuffItemUI.csb";
    static constexpr const char* kRootPanel = "root_Panel";
    static constexpr const char* kBgImage = "bg_Image";
    static constexpr const char* kPosPanel = "pos_Panel";
    static constexpr const char* kHpBg = "hpBg_Image";
    static constexpr const char* kMpBg = "mpBg_Image";
    static constexpr const char* kHpBar = "hp_LoadingBar";
    static constexpr const char* kMpBar = "mp_LoadingBar";
    static constexpr const char* kBuffList = "buff_ListView";
    static constexpr const char* kBlinkImage = "blink_Image";
    static constexpr const char* kIconImage = "icon_Image";
    static constexpr const char* kCutInArmature = "dazhao";
    // The list names positions 1, 5 and 9 of each side and is not the full set of positions:
    // kTouchPositions also has 2, 3, 4, 6 and 8.
    static inline const ScreenLayout kScreen{
        "BattleBackgroundUILayer", kLayoutFile,
        {kRootPanel, kBgImage, "mine_1_ProjectNode", "mine_5_ProjectNode", "mine_9_ProjectNode",
         "enemy_1_ProjectNode", "enemy_5_ProjectNode", "enemy_9_ProjectNode", kPosPanel, kHpBg, kMpBg, kHpBar,
         kMpBar, kBuffList, kBlinkImage}};
    static inline const ScreenLayout kBuffItemScreen{"BattleBuffItemUI", kBuffItemFile, {kRootPanel, kIconImage}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // This tag and kHunjiBackgroundTag are both 101, so the number alone does not tell the two
    // nodes apart. A lookup by tag has to start from the right parent.
    static constexpr int kBlinkTag = 101;
    static constexpr int kHunjiBackgroundTag = 101;
    // Among children of one parent the higher order draws on top, so the picture at 10002 covers
    // the cut-in at 10000, with 10001 free between them.
    static constexpr int kCutInZOrder = 10000;
    static constexpr int kCutInPictureZOrder = 10002;
    // The positions whose panels take touches; 7 and 9 stand, but are never picked.
    static constexpr int kTouchPositions[] = {1, 2, 3, 4, 5, 6, 8};

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;

    virtual engine::Size getContentSize() const { return _contentSize; }
    // Stores the size and nothing else: no node is resized or moved by this call.
    virtual void setContentSize(const engine::Size& s) { _contentSize = s; }
    virtual engine::Vec2 getEnemyCenterPoint() const { return _enemyCenterPoint; }
    virtual void setEnemyCenterPoint(const engine::Vec2& p) { _enemyCenterPoint = p; }
    virtual engine::Vec2 getPlayerCenterPoint() const { return _playerCenterPoint; }
    virtual void setPlayerCenterPoint(const engine::Vec2& p) { _playerCenterPoint = p; }
    virtual engine::Node* getCenter() const { return _center; }
    // Keeps a bare pointer and takes no reference. Whoever sets the node must keep it alive, or
    // set null before it goes.
    virtual void setCenter(engine::Node* n) { _center = n; }
    virtual bool getIsShowSuper() const { return _isShowSuper; }
    // Records the flag only; it neither starts nor stops a cut-in.
    virtual void setIsShowSuper(bool v) { _isShowSuper = v; }

    void setLayerScale(float scale);
    void resetPosition() {}
    void setMineRoles();
    void setEnemyRoles();
    void refreshMineRoleStatus(RoleController* role);
    void refreshEnemyRoleStatus(RoleController* role);
    void refreshRoleStatus(RoleController* role, engine::Node* projectNode);
    // Touch listeners are called for each phase of a touch, so the type has to be checked before
    // acting on a finished tap.
    void minePanelRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void enemyPanelRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void bgImageRespond(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void sendBattleChooseRoleEvent(int campId, int fightPos);
    engine::ui::Widget* getBattleBuffItemUI();
    void showBackImage();
    void hideBackImage();
    void showHunjiBackground();
    void hideHunjiBackground();
    void showSuperCartoon(const std::string& picture, const std::string& armatureName);
    void showSuduxian(const std::string& armatureName);
    void closeSuperCartoon();
    void closeSuduxian() {}
    void setAllPanelOpen();
    void setAllPanelClose();
    void canxueshanshuo(int fightPosition, bool on, int side);
    void handleHpAndMpEventRespond(HpAndEnergyChangedEvent* event);
    void handleHunjiCartoonEventRespond(HunjiCartoonEvent* event);

    // The project node of a side's fight position ("mine_3_ProjectNode"), or null.
    engine::Node* getRoleNode(int side, int position) const;
    engine::ui::Widget* getTouchPanel(int side, int position) const;
    engine::armature::Armature* getSuperCartoon() const { return _superCartoon; }
    // Static because the name depends on nothing but its two arguments, so it can be built without
    // a layer.
    static std::string roleNodeName(int side, int position);

private:
    BattleBackgroundUILayer();
    void placeSide(int side);
    void wirePanels(int side);
    void setPanelsTouchable(bool on);
    // The acting combatant carries out its order: the end of every cut-in.
    static void executeNowOrder();

    // The buff row, loaded once per layer: every HP or energy change redraws a panel.
    engine::ui::Widget* _buffRowTemplate = nullptr;  // retained
    engine::ui::ImageView* _bgImage = nullptr;
    engine::armature::Armature* _superCartoon = nullptr;  // not retained: it lives on the centre
    engine::Size _contentSize;
    engine::Vec2 _enemyCenterPoint;
    engine::Vec2 _playerCenterPoint;
    engine::Node* _center = nullptr;
    bool _isShowSuper = false;
    // One map per side, because the same position number occurs on both, as in mine_1 and enemy_1.
    // The values are plain pointers: an entry does not keep its panel alive and is stale once the
    // layout is freed.
    std::map<int, engine::ui::Widget*> _minePanels;
    std::map<int, engine::ui::Widget*> _enemyPanels;
};
