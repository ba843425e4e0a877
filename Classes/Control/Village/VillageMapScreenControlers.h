#pragma once
#include <functional>
#include <string>

#include "Base/Util/Singleton.h"
#include "engine/Node.h"

class PlotEventRunningEvent;
class VillageChangeMapEvent;

// What the two map controllers ask of their screens; the heads-up display fills them in.
struct VillageMapScreenHooks {
    // Builds the mini-map screen under the parent and draws the current map.
    std::function<void(engine::Node* parent)> createMiniMap;
    std::function<void()> destroyMiniMap;
    // Keeps the mini map in step with the camera and the player, each frame.
    std::function<void()> updateMiniMap;
    // Builds the area map of an area under the parent with the player's parent map marked.
    std::function<void(engine::Node* parent, int areaId, int playerParentMapId)> createAreaMap;
    // Centres the area map on a parent map at once.
    std::function<void(int parentMapId)> centreAreaMap;
    // Marks a parent map and scrolls to it, at once or by a scroll that replies "areamapmove".
    std::function<void(int parentMapId, bool immediately)> moveAreaMap;
};

// The area map over the field scene, alive while its screen is open.
class VillageAreaMapControler : public engine::Layer {
public:
    GAME_SINGLETON_INIT(VillageAreaMapControler);
    void onDestroyInstance() { removeFromParent(); }
    std::string getKind() const override { return "VillageAreaMapControler"; }
    static constexpr int kZOrder = 900;
    // Where the controller goes when it is made; the field scene sets it.
    static std::function<engine::Node*()>& sceneParent();

    virtual int getAreaId() const { return _areaId; }
    virtual void setAreaId(int id) { _areaId = id; }
    void showAreaMap(int areaId);
    void initAreaMap();
    void setMapCenter();
    void moveToMapCenter(int mapId, bool immediately);
    void removeAreaMap();

protected:
    VillageAreaMapControler() = default;
    bool init() override;
    int _areaId = 0;
};

// The mini map of the heads-up display: rebuilt at each map arrival, hidden
// while a story runs, slid out and back with the display's buttons.
class VillageMiniMapControler : public engine::Layer {
public:
    GAME_SINGLETON_INIT(VillageMiniMapControler);
    std::string getKind() const override { return "VillageMiniMapControler"; }
    static constexpr int kSlideActionTag = 88;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kHiddenOffset = 168.f;

    bool init() override;
    void update(float dt) override;
    void initMiniMap();
    void refreshMiniMap(VillageChangeMapEvent* event);
    void eventRunningProcess(PlotEventRunningEvent* event);
    void showAreaMap();
    // Mode 0 slides, 1 jumps, 2 leaves the mini map where it is.
    void miniMapDisappear(int mode);
    void miniMapAppear(int mode);
    const engine::Vec2& getShownPosition() const { return _shownPosition; }
    const engine::Vec2& getHiddenPosition() const { return _hiddenPosition; }
    static VillageMapScreenHooks& hooks();

protected:
    VillageMiniMapControler();
    ~VillageMiniMapControler() override;
    void slideTo(const engine::Vec2& p, int mode);
    engine::Vec2 _shownPosition;
    engine::Vec2 _hiddenPosition;
};
