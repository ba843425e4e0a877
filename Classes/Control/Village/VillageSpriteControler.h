#pragma once
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Base/Event/VillageEvents.h"
#include "Control/Village/ShortestPathStep.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Vector.h"

class VillageSpriteData;
class VillageSpriteTileData;
class MainTaskItem;
class BranchTaskItem;
class TaskItem;
class VillageMiniMapSprite;

enum ActionState { ActionState_None = 0, ActionState_Stand = 1, ActionState_Walk = 2 };
// Face numbers as the record's FaceState; 0 means none or keep.
enum { Face_None = 0, Face_Up = 1, Face_Down = 2, Face_Left = 3, Face_Right = 4 };

// The base of every field-map actor: its look from the display cache, its pose,
// its walk along a tile path and the replies posted on the way.
class VillageSpriteControler : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(VillageSpriteControler)
    bool init() override;
    ~VillageSpriteControler() override;
    std::string getKind() const override { return "VillageSprite"; }

    // Action tag of the walk's step actions.
    static constexpr int kWalkActionTag = 1;
    // The layer of the display node and of the shadow inside the actor.
    static constexpr int kSpriteZOrder = 2;
    static constexpr int kShadowZOrder = 1;
    // Tag of a layout file's timeline on its display node.
    static constexpr int kTimelineActionTag = 1000;

    void setPosition(const engine::Vec2& p) override;
    using engine::Node::setPosition;
    void setVisible(bool v) override;
    void update(float dt) override;

    virtual int getSpriteType() const { return _spriteType; }
    virtual void setSpriteType(int t) { _spriteType = t; }
    virtual int getSpriteId() const { return _spriteId; }
    virtual void setSpriteId(int id) { _spriteId = id; }
    virtual int getSpriteUId() const { return _spriteUId; }
    virtual int getFaceState() const { return _faceState; }
    virtual void setFaceState(int f) { _faceState = f; }
    virtual int getActionState() const { return _actionState; }
    virtual void setActionState(int a) { _actionState = a; }
    virtual VillageSpriteData* getSpriteData() const { return _spriteData; }
    virtual void setSpriteData(VillageSpriteData* d) { _spriteData = d; }
    virtual VillageSpriteTileData* getSpriteTileData() const { return _spriteTileData; }
    virtual void setSpriteTileData(VillageSpriteTileData* d);
    virtual float getMoveDis() const { return _moveDis; }
    virtual void setMoveDis(float d) { _moveDis = d; }
    virtual engine::Vec2 getLastPosition() const { return _lastPosition; }
    virtual void setLastPosition(engine::Vec2 p) { _lastPosition = p; }
    virtual VillageSpriteControler* getChildSprite() const { return _childSprite; }
    virtual void setChildSprite(VillageSpriteControler* c);
    virtual bool getIsChildSprite() const { return _isChildSprite; }
    virtual void setIsChildSprite(bool v) { _isChildSprite = v; }

    virtual void initSprite(int spriteId, int spriteType);
    virtual void addSprite();
    virtual void removeSprite();
    virtual void setSpriteUId(int uid) { _spriteUId = uid; }
    virtual void visibleUpdate();
    virtual void resetActionState();
    virtual void walkAction();
    virtual void moveCallBack();
    virtual void moveOver();
    virtual bool checkEnemy();
    virtual void setMoveSpeed() { _moveSpeed = 0.2f; }
    virtual void setAnimation(const std::string& name);
    virtual void setActionState(int action, int face);
    virtual void stand(int face);
    virtual void walk(int face);
    virtual void setSpriteScaleX(float sx);
    virtual void stopWalk();
    virtual bool compareCollidesAble(int collideValue, int mapType) const { return collideValue == 0; }
    virtual bool compareSpriteTilesAble(int obstacleValue) const { return obstacleValue == 0; }
    virtual void setMainUIVisible(bool visible) {}

    // speedScale 0 places at once; arrivalFace 0 keeps the walking face; limit 0 is unbounded.
    void moveToPosition(const engine::Vec2& target, int speedScale, int arrivalFace, int faceReversed,
                        int searchLimit);
    void areaProcess();
    // Path search and markers (the player's only): VillageSpriteControlerPath.cpp.
    void clearPath();
    void removePathSprite();
    void showPath();
    // Stores a path and starts walking it; false when the search found no step at all.
    bool searchShortestPath(const engine::Vec2& from, const engine::Vec2& to, int limit);
    void constructPathAndStartAnimationFromStep(ShortestPathStep* step);
    // The map's neighbour rule for this mover, one tile at a time, so the
    // search asks each tile once.
    bool isPathBlockedAtTileCoord(const engine::Vec2& tile) const;
    ShortestPathStep* getShortesStep() const { return _shortesStep; }
    const engine::Vector<engine::Node*>& getPathSprites() const { return _pathSprites; }
    // The search shared by every actor (main thread only); its steps live until the next search.
    static ShortestPathSearch& pathSearch();
    int getMoveOverFace() const { return _arrivalFace ? _arrivalFace : _faceState; }
    int getMoveFace(int face) const;
    int reverseFaceState() const;
    static int reverseFace(int face);
    int faceToPosition(const engine::Vec2& tile) const;
    engine::Vec2 getMapPosition() const;
    engine::Vec2 getTileCoord() const;
    bool isCollideAtTileCoord(const engine::Vec2& tile) const;
    bool isAreaAtTileCoord(const engine::Vec2& tile) const;
    void setSpriteContentSize();
    engine::Node* getSprite() const { return _sprite; }
    void addShadow();
    void addBodyEffect();
    void addChildSprite(VillageSpriteControler* child);
    void pushTalkEvent(int npcUId);
    engine::Vec2 getBubbleDialogNodePosition() const;

    // Task icons: main over branch, a target mark over a giver mark (kind 1 gives).
    void addMainTaskIcon(MainTaskItem* item, int kind);
    void addBranchTaskIcon(BranchTaskItem* item, int kind);
    void removeMainTaskIcon(MainTaskItem* item, int kind);
    void removeBranchTaskIcon(BranchTaskItem* item, int kind);
    // One task's icon on the actor; the lists keep the order they were put up in.
    struct TaskIconEntry {
        int taskId = 0;
        int iconId = 0;
    };
    // The same by task type (1 main, 2 branch) and id, as the tasks put them up.
    void addTaskIcon(int taskType, int taskId, int kind, int iconId);
    void removeTaskIcon(int taskType, int taskId, int kind);
    void showTaskIcon();
    void setTaskIconVisible(bool visible);
    int getTaskIconId() const { return _taskIconId; }
    engine::Node* getTaskIconNode() const { return _taskIconNode; }
    BranchTaskItem* getCurrentBranchTaskItem() const;
    int getCurrentBranchTaskIconId() const;
    // Emotion icons last 2.0 s and reply "face"; default face icons come from the map.
    static constexpr int kFaceIconTag = 101;
    void showFaceIcon(int face);
    void hideFaceIcon();
    void showDefaultFaceIcon(int face);
    void setDefaultFaceIconVisible(bool visible);
    void setDefaultFaceIconId(int face) { _defaultFaceIconId = face; }
    int getDefaultFaceIconId() const { return _defaultFaceIconId; }
    engine::Node* getDefaultFaceIconNode() const { return _defaultFaceIconNode; }
    // The actor's marker on the mini map (retained); it follows the actor's
    // place, visibility, task icon and default face from then on.
    void setMiniSprite(VillageMiniMapSprite* marker);
    VillageMiniMapSprite* getMiniSprite() const { return _miniSprite; }

    const engine::Vector<ShortestPathStep*>& getPathSteps() const { return _pathSteps; }
    bool getIsInterrupted() const { return _interrupted; }
    float getMoveSpeed() const { return _moveSpeed; }
    const std::string& getCurrentAnimation() const { return _currentAnimation; }
    const std::map<std::string, engine::Node*>& getBoneEffects() const { return _boneEffects; }

protected:
    VillageSpriteControler() = default;
    void runCSBAction();
    void skeletonEvent(engine::SkeletonEvent* event);

    int _spriteType = 0;
    int _spriteId = 0;
    int _spriteUId = 0;
    int _faceState = 0;
    int _actionState = 0;
    engine::Vector<ShortestPathStep*> _pathSteps;
    ShortestPathStep* _shortesStep = nullptr;     // retained copy of the last search's closest step
    engine::Vector<engine::Node*> _pathSprites;  // markers, children of the map
    VillageSpriteData* _spriteData = nullptr;  // borrowed from the table store
    engine::Node* _sprite = nullptr;           // retained while attached
    engine::Node* _shadow = nullptr;
    std::string _currentAnimation;
    VillageSpriteTileData* _spriteTileData = nullptr;  // retained
    float _moveDis = 0;
    engine::Vec2 _lastPosition;
    bool _interrupted = false;
    int _speedScale = 1;
    int _arrivalFace = 0;
    int _faceReversed = 0;
    float _moveSpeed = 0.2f;
    float _scale = 1;
    VillageSpriteControler* _childSprite = nullptr;  // retained
    bool _isChildSprite = false;
    std::map<std::string, engine::Node*> _boneEffects;  // retained
    bool _bodyEffectAdded = false;
    std::string _armatureFile;
    using IconList = std::vector<TaskIconEntry>;
    IconList& iconList(int taskType, int kind);
    IconList _mainTaskIcons, _mainTargetIcons, _branchTaskIcons, _branchTargetIcons;
    engine::Node* _taskIconNode = nullptr;
    engine::Node* _defaultFaceIconNode = nullptr;
    int _taskIconId = 0;
    int _defaultFaceIconId = 0;
    VillageMiniMapSprite* _miniSprite = nullptr;  // retained
    void updateMiniSpritePosition();
};
