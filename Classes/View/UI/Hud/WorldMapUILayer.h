#pragma once
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

namespace engine {
class PhysicsBody;
class Sprite;
}  // namespace engine

// The whole world as one picture with a shape per area, in a scene of its
// own: areas not reached yet are hidden, the player's head and the current
// main task's icons bob over their areas. A reached area opens its area map
// on the field and leaves the world map; an unreached one says it is closed.
class WorldMapUILayer : public BaseUI {
    GAME_SINGLETON(WorldMapUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "WorldMapUI.csb";
    static constexpr const char* kCloseButton = "close_Button";
    static constexpr const char* kBgPanel = "bg_Panel";
    static constexpr const char* kAreaSprite = "Sprite_%d";
    static constexpr const char* kIconPosNode = "iconPos_Node_%d";
    static constexpr const char* kBodiesFile = "WorldMapBodys.plist";
    static inline const ScreenLayout kScreen{"WorldMapUILayer", kLayoutFile, {kCloseButton, kBgPanel}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kCloseSound = 6008;
    static constexpr int kIconZOrder = 10;
    static constexpr float kTipSeconds = 2.0f;
    static constexpr int kMaxClouds = 3;

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }

    // Null (a log line) when the shape file has no polygons for the area.
    engine::PhysicsBody* getWorldMapBodyWithIndex(int area);
    // "{x,y}" as whole numbers, each read up to its first non-digit.
    static engine::Vec2 parsePoint(const std::string& text);
    void bgPanelRespond(engine::ui::Widget* widget, engine::ui::Widget::TouchEventType type);
    void ccTouchBegain(const engine::Vec2&) {}
    void ccTouchMoved(const engine::Vec2&) {}
    void ccTouchEnd(const engine::Vec2& point);
    void closeButtonRespond();
    engine::Node* getAreaMapIconPosNodeById(int areaId) const;
    engine::Node* getCurrentAreaMapIconPosNode() const;
    void showPlayerHeadIcon();
    void showMainTaskIcon();

    // The drifting clouds: kept for the day something starts them.
    void showCloudAction();
    void checkNewCloud(float dt);
    void setThisCloudAttr(engine::Sprite* cloud);
    void makeThisCloudAction(engine::Sprite* cloud);
    void cloudGoneCallBack(engine::Node* cloud);
    int getCloudCount() const { return _cloudCount; }

private:
    WorldMapUILayer() = default;
    ~WorldMapUILayer() override;
    void addBobbingIcon(engine::Node* parent, const std::string& picture);
    int _cloudCount = 0;
    bool _cloudsScheduled = false;
};
