#pragma once
#include "engine/Geometry.h"

class PlotMapStage;
class PlotMapActor;
class PlotEventRunningEvent;
class SelectMapUISelectedEvent;
class VillageChangeSpriteVisibleEvent;

// The map effects story commands ask for, carried out on the installed stage.
// The field map owns one while a map is shown; replies come from the actors
// or from the timed actions here. Its shakes and trains call back into it from
// actions on the stage node: destroy it only after stopping that node's actions.
class PlotMapEffects {
public:
    enum ActionTag { ShakeOnce = 1, ShakeForever = 2, Train = 3 };

    // listenStoryRunning false: the stage answers the story's start and end itself.
    explicit PlotMapEffects(PlotMapStage* stage, bool listenStoryRunning = true);
    ~PlotMapEffects();
    // The effects of the shown map, or null.
    static PlotMapEffects* getCurrent();

    void spriteMoveToPosition(int spriteType, int id, int x, int y, float speedScale, int face, int positionMode,
                              bool faceReversed, bool immediately);
    void setSpriteVisible(int spriteType, int id, int visible, bool unused = false);
    void setSpriteFace(int spriteType, int id, int face, bool immediately);
    void showScreenShake(int on, int kind);
    void hideScreenShake(int kind);
    void showSpriteFace(int spriteType, int id, int faceIconId);
    void hideSpriteFace(int spriteType, int id);
    engine::Vec2 getSpriteBDialogNodePosition(int spriteType, int id);

    void selectMap(int toExitId, int exitId);
    void trainOut(int exitId);
    void trainIn(int exitId);
    // The last loading step: the arrival train or just the touch filter off.
    void arrive();
    // After a map is loaded: trigger, task, change-map, achievement and icon notices.
    void pushChangeMapEvent();

    void eventRunningProcess(PlotEventRunningEvent* event);
    void selectMapProcess(SelectMapUISelectedEvent* event);
    void changeSpriteVisibleProcess(VillageChangeSpriteVisibleEvent* event);

    bool getIsEventRunning() const { return _isEventRunning; }
    int getLoadExitId() const { return _loadExitId; }
    bool getLoadByTrain() const { return _loadByTrain; }

    // The target tile of a move by position mode (1 relative, 2 as the player sees it, else absolute).
    static engine::Vec2 targetTile(int x, int y, int positionMode, int face, const engine::Vec2& playerTile);

private:
    PlotMapStage* _stage;
    bool _isEventRunning = false;
    int _loadExitId = 0;
    bool _loadByTrain = false;
};
