/*
 * Stands in for the field map so that a story can run without one: what the story asks for is
 * mostly just logged, and reply events are posted back through the scheduler. The stage makes an
 * actor the first time a type and id are asked for and owns it from then on. Replies are timers
 * whose target is the actor or the stage, so deleting either cancels what it still owes.
 * installStoryStage has to come before a story needs a stage, and removeStoryStage takes down the
 * effects before the stage they were built on.
 */
#include "StoryStageStandIn.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Base/Event/PlotEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Plot/PlotMapEffects.h"
#include "Control/Plot/PlotMapStage.h"
#include "Data/Manager/Hub/DataManager.h"
#include "Data/Manager/Player/PlayerDataManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace host {
namespace {

const float kFaceIconSeconds = 2.0f;
// Numbers the replies, so that two from one target in the same frame get names of their own, such
// as storyStage0 and storyStage1.
int g_replyKey = 0;

// Nodes join the running scene when first used: at boot there may be none yet,
// and actions run only on nodes in it.
engine::Node* attached(engine::Node* node) {
    // With no running scene the node stays without a parent, and the next call tries again.
    if (!node->getParent())
        if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(node);
    return node;
}

// The reply on the next frame, as the map's own timing would give it later.
void replyNextFrame(void* target, const std::string& type, std::vector<int> params = {}) {
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [type, params](float) { postPlotEventProcess(type, params); }, target, 0.0f,
        "storyStage" + std::to_string(g_replyKey++));
}

class StandInActor : public PlotMapActor {
public:
    StandInActor(int type, int uid) : _type(type), _uid(uid) {
        _node = engine::Node::create();
        // Held by a reference of its own, since the node may have no parent yet; the destructor
        // gives it back.
        _node->retain();
    }
    ~StandInActor() override {
        // The face timer captures this and would otherwise run on a deleted actor.
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
        _node->stopAllActions();
        _node->removeFromParent();
        _node->release();
    }
    engine::Node* getActorNode() override { return attached(_node); }
    void moveToPosition(const engine::Vec2& target, float, int face, bool) override {
        _node->setPosition(target);
        // A face of 0 keeps the direction the actor has; setActionState takes 0 as it comes.
        if (face) _face = face;
        engine::log("story stage: actor %d/%d to %.0f,%.0f", _type, _uid, target.x, target.y);
        replyNextFrame(this, "toplace", {_type, _uid});
    }
    void setActorVisible(bool visible) override { _node->setVisible(visible); }
    int faceToPosition(const engine::Vec2&) override { return _face; }
    void setActionState(int, int face) override { _face = face; }
    void showFaceIcon(int iconId) override {
        engine::log("story stage: actor %d/%d shows icon %d", _type, _uid, iconId);
        // The fixed name lets hideFaceIcon cancel the timer; an icon hidden within the two seconds
        // posts no "face" event.
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [this](float) { postPlotEventProcess("face", {_type, _uid}); }, this, kFaceIconSeconds, "faceIcon");
    }
    void hideFaceIcon() override { engine::Director::getInstance()->getScheduler()->unschedule("faceIcon", this); }
    engine::Vec2 getBubbleDialogNodePosition() override { return _node->getPosition(); }
    void playAnimation(const std::string&) override {}

private:
    int _type, _uid;
    int _face = 2;
    engine::Node* _node;
};

// Tiles of 32 points; the player on tile (10, 10).
class StandInStage : public PlotMapStage {
public:
    StandInStage() {
        _layer = engine::Node::create();
        _layer->retain();
    }
    ~StandInStage() override {
        // Cancels the stage's own replies. The actors go after this body, when _actors is
        // destroyed, and each takes its node out itself.
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
        _layer->stopAllActions();
        _layer->removeFromParent();
        _layer->release();
    }
    PlotMapActor* getVillageSprite(int type, int id) override {
        // There is one player, so each id asked for leads to the same actor.
        if (type == SpriteType_Player) id = 0;
        auto& actor = _actors[{type, id}];
        if (!actor) actor = std::make_unique<StandInActor>(type, id);
        // Called for its side effect: the node joins the running scene, also when the actor was
        // made before there was one.
        actor->getActorNode();
        return actor.get();
    }
    engine::Vec2 getPlayerTileCoord() override { return engine::Vec2(10, 10); }
    int getPlayerFace() override { return 2; }
    // The middle of the tile: (10, 10) gives 10 * 32 + 16 = 336 on both axes.
    engine::Vec2 positionForTileCoord(const engine::Vec2& t) override { return engine::Vec2(t.x * 32 + 16, t.y * 32 + 16); }
    void setPlayerControlType(int) override {}
    void stopPlayerWalk() override {}
    void viewpointUpdate() override {}
    void setViewpointFollow(bool) override {}
    engine::Node* getStageNode() override { return attached(_layer); }
    engine::Vec2 tileMapToWorld(const engine::Vec2& p) override { return p; }
    void storeSpriteState(int, int, bool) override {}
    void setSpriteTileCollide(int, bool) override {}
    // The map the player record stands on.
    int getMapId() override {
        PlayerDataManager* p = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
        return p ? p->getCurMapId() : 0;
    }
    int getExitAniSpriteId(int) override { return 0; }
    void changeMap(int exitId) override { engine::log("story stage: map change by exit %d", exitId); }
    void setPlayerGuideIconVisible(bool) override {}
    void addTouchFilter() override {}
    void removeTouchFilter() override {}
    void setSpriteIconVisible(bool) override {}
    void setMainUiVisible(bool) override {}
    int getNpcBranchTaskKeyId(int) override { return 0; }
    int getNpcTalkSound(int) override { return 0; }
    bool showTempNpc(int npcId, int, bool visible, int, int, int, int, float, bool immediately) override {
        engine::log("story stage: temporary NPC %d %s", npcId, visible ? "shown" : "hidden");
        // An immediate change gets no event; the same rule holds for effects, the camera and the
        // area map below.
        if (!immediately) replyNextFrame(this, "tempnpc");
        return true;
    }
    bool showTempEffect(int effectId, int, bool visible, int, int, int, int, float, int, bool immediately) override {
        engine::log("story stage: temporary effect %d %s", effectId, visible ? "shown" : "hidden");
        if (!immediately) replyNextFrame(this, "tempeffect");
        return true;
    }
    bool setViewpoint(const engine::Vec2& tile, bool, float, bool immediately) override {
        engine::log("story stage: camera to %.0f,%.0f", tile.x, tile.y);
        if (!immediately) replyNextFrame(this, "screenmove");
        return true;
    }
    bool moveAreaMapToCenter(int mapId, bool immediately) override {
        engine::log("story stage: area map to %d", mapId);
        if (!immediately) replyNextFrame(this, "areamapmove");
        return true;
    }
    bool teachJoystickBegin(const engine::Vec2&) override { return true; }
    bool addTeachNode(int state, const std::string& name, int, int) override {
        engine::log("story stage: tutorial marker %s %s", name.c_str(), state == 1 ? "up" : "down");
        return true;
    }
    bool iArenaExit(IArenaDataManager*) override {
        engine::log("story stage: the arena is left");
        return true;
    }

private:
    engine::Node* _layer;
    std::map<std::pair<int, int>, std::unique_ptr<StandInActor>> _actors;
};

// Set only while the stage made here exists; removeStoryStage goes by it, so a stage installed by
// others is not deleted.
StandInStage* g_stage = nullptr;
PlotMapEffects* g_effects = nullptr;

}  // namespace

void installStoryStage() {
    // A stage already installed stays, and a second call does nothing.
    if (PlotMapStage::getStage()) return;
    g_stage = new StandInStage();
    PlotMapStage::setStage(g_stage);
    g_effects = new PlotMapEffects(g_stage);
}

void removeStoryStage() {
    if (!g_stage) return;
    // The effects' actions run on the stage's node: they stop with it, before the effects go.
    delete g_effects;
    g_effects = nullptr;
    // Another stage may have been set meanwhile; it stays registered.
    if (PlotMapStage::getStage() == g_stage) PlotMapStage::setStage(nullptr);
    delete g_stage;
    g_stage = nullptr;
}

}  // namespace host
