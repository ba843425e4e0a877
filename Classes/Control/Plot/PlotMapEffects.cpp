#include "Control/Plot/PlotMapEffects.h"

#include "Base/Event/PlotEvents.h"
#include "Base/Event/SelectMapUISelectedEvent.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Plot/PlotMapStage.h"
#include "engine/Action.h"
#include "engine/Node.h"

namespace {
PlotMapEffects* current = nullptr;
const float kShakeStep = 0.1f;
const float kShakeRise = 10.0f;
const float kFaceReplyDelay = 0.5f;
const float kTrainSeconds = 3.0f;
const int kTrainOutSound = 5025;
const int kTrainInSound = 5026;

engine::FiniteTimeAction* shakePair() {
    return engine::Sequence::create(engine::MoveBy::create(kShakeStep, engine::Vec2(0, -kShakeRise)),
                                    engine::MoveBy::create(kShakeStep, engine::Vec2(0, kShakeRise)));
}
}  // namespace

PlotMapEffects::PlotMapEffects(PlotMapStage* stage, bool listenStoryRunning) : _stage(stage) {
    current = this;
    if (listenStoryRunning) GAME_EVENT_LISTEN(PlotEventRunningEvent, this, eventRunningProcess);
    GAME_EVENT_LISTEN(SelectMapUISelectedEvent, this, selectMapProcess);
    GAME_EVENT_LISTEN(VillageChangeSpriteVisibleEvent, this, changeSpriteVisibleProcess);
}

PlotMapEffects::~PlotMapEffects() {
    GameEvent::removeAllGameEventListener(this);
    if (current == this) current = nullptr;
}

PlotMapEffects* PlotMapEffects::getCurrent() { return current; }

engine::Vec2 PlotMapEffects::targetTile(int x, int y, int positionMode, int face, const engine::Vec2& p) {
    if (positionMode == 1) return engine::Vec2(p.x + x, p.y + y);
    if (positionMode != 2) return engine::Vec2(float(x), float(y));
    switch (face) {
        case 1: return engine::Vec2(p.x + x, p.y + y);
        case 2: return engine::Vec2(p.x - x, p.y - y);
        case 3: return engine::Vec2(p.x + y, p.y - x);
        case 4: return engine::Vec2(p.x + y, p.y + x);
        default: return p;
    }
}

void PlotMapEffects::spriteMoveToPosition(int spriteType, int id, int x, int y, float speedScale, int face,
                                          int positionMode, bool faceReversed, bool immediately) {
    PlotMapActor* actor = _stage->getVillageSprite(spriteType, id);
    if (!actor) return;
    if ((positionMode == 1 || positionMode == 2) && face == 0) face = _stage->getPlayerFace();
    engine::Vec2 tile = targetTile(x, y, positionMode, face, _stage->getPlayerTileCoord());
    engine::Vec2 target = _stage->positionForTileCoord(tile);
    bool isPlayer = spriteType == SpriteType_Player;
    if (isPlayer) _stage->setPlayerControlType(0);
    if (immediately) {
        actor->moveToPosition(target, 0, face, faceReversed);
        if (isPlayer) _stage->viewpointUpdate();
    } else {
        actor->moveToPosition(target, speedScale, face, faceReversed);
    }
}

void PlotMapEffects::setSpriteVisible(int spriteType, int id, int visible, bool) {
    PlotMapActor* actor = _stage->getVillageSprite(spriteType, id);
    if (actor) actor->setActorVisible(visible != 0);
    if (spriteType == SpriteType_Npc) _stage->storeSpriteState(spriteType, id, visible != 0);
    if (spriteType == SpriteType_SpriteTile) {
        _stage->storeSpriteState(spriteType, id, visible != 0);
        if (actor) _stage->setSpriteTileCollide(id, visible != 0);
    }
}

void PlotMapEffects::setSpriteFace(int spriteType, int id, int face, bool immediately) {
    PlotMapActor* actor = _stage->getVillageSprite(spriteType, id);
    if (!actor) return;
    if (face == 0) face = actor->faceToPosition(_stage->getPlayerTileCoord());
    actor->setActionState(1, face);
    if (immediately) return;
    if (!actor->getActorNode()) return;
    actor->getActorNode()->runAction(engine::Sequence::create(
        engine::DelayTime::create(kFaceReplyDelay), engine::CallFunc::create([] { postPlotEventProcess("toface"); })));
}

void PlotMapEffects::showScreenShake(int on, int kind) {
    engine::Node* layer = _stage->getStageNode();
    if (!layer) return;
    if (on == 1 && kind == 1) {
        auto* seq = engine::Sequence::create(shakePair(), shakePair(), engine::CallFunc::create([this] {
            hideScreenShake(1);
        }));
        seq->setTag(ShakeOnce);
        layer->runAction(seq);
    } else if (on == 1 && kind == 2) {
        std::vector<engine::FiniteTimeAction*> steps;
        for (int i = 0; i < 7; ++i) steps.push_back(shakePair());
        steps.push_back(engine::DelayTime::create(5.0f));
        auto* forever = engine::RepeatForever::create(engine::Sequence::createWithList(steps));
        forever->setTag(ShakeForever);
        layer->runAction(forever);
        hideScreenShake(0);
    } else if (on != 1) {
        if (kind == 2) layer->stopActionByTag(ShakeForever);
        hideScreenShake(0);
    }
}

void PlotMapEffects::hideScreenShake(int kind) {
    if (engine::Node* layer = _stage->getStageNode()) {
        if (kind == 1) layer->stopActionByTag(ShakeOnce);
        if (kind == 2) layer->stopActionByTag(ShakeForever);
    }
    postPlotEventProcess("screenshake");
}

void PlotMapEffects::showSpriteFace(int spriteType, int id, int faceIconId) {
    if (PlotMapActor* actor = _stage->getVillageSprite(spriteType, id)) actor->showFaceIcon(faceIconId);
}

void PlotMapEffects::hideSpriteFace(int spriteType, int id) {
    if (PlotMapActor* actor = _stage->getVillageSprite(spriteType, id)) actor->hideFaceIcon();
}

engine::Vec2 PlotMapEffects::getSpriteBDialogNodePosition(int spriteType, int id) {
    PlotMapActor* actor = _stage->getVillageSprite(spriteType, id);
    return actor ? _stage->tileMapToWorld(actor->getBubbleDialogNodePosition()) : engine::Vec2(0, 0);
}

void PlotMapEffects::selectMap(int toExitId, int exitId) {
    _loadExitId = toExitId;
    if (_stage->getExitAniSpriteId(exitId) == 0) {
        _stage->changeMap(_loadExitId);
        return;
    }
    _loadByTrain = true;
    trainOut(exitId);
}

void PlotMapEffects::trainOut(int exitId) {
    if (PlotMapActor* player = _stage->getVillageSprite(SpriteType_Player, 0)) player->setActorVisible(false);
    _stage->setPlayerGuideIconVisible(false);
    _stage->addTouchFilter();
    if (PlotMapActor* train = _stage->getVillageSprite(SpriteType_SpriteTile, _stage->getExitAniSpriteId(exitId)))
        train->playAnimation("trainout");
    if (engine::Node* layer = _stage->getStageNode()) {
        auto* wait = engine::Sequence::create(engine::DelayTime::create(kTrainSeconds),
                                              engine::CallFunc::create([this] { _stage->changeMap(_loadExitId); }));
        wait->setTag(Train);
        layer->runAction(wait);
    }
    SoundPlayer::getInstance()->playEffectMusic(kTrainOutSound);
}

void PlotMapEffects::trainIn(int exitId) {
    if (PlotMapActor* player = _stage->getVillageSprite(SpriteType_Player, 0)) player->setActorVisible(false);
    _stage->setPlayerGuideIconVisible(false);
    if (PlotMapActor* train = _stage->getVillageSprite(SpriteType_SpriteTile, _stage->getExitAniSpriteId(exitId)))
        train->playAnimation("trainin");
    if (engine::Node* layer = _stage->getStageNode()) {
        auto* wait = engine::Sequence::create(engine::DelayTime::create(kTrainSeconds), engine::CallFunc::create([this] {
            _stage->removeTouchFilter();
            if (PlotMapActor* player = _stage->getVillageSprite(SpriteType_Player, 0)) player->setActorVisible(true);
            _stage->setPlayerGuideIconVisible(true);
        }));
        wait->setTag(Train);
        layer->runAction(wait);
    }
    SoundPlayer::getInstance()->playEffectMusic(kTrainInSound);
}

void PlotMapEffects::arrive() {
    if (_loadByTrain) trainIn(_loadExitId);
    else _stage->removeTouchFilter();
    _loadByTrain = false;
    _loadExitId = 0;
}

void PlotMapEffects::pushChangeMapEvent() {
    int mapId = _stage->getMapId();
    postPlotEventTrigger("tomap", {mapId});
    postGameEvent<TaskProcessEvent>([mapId](TaskProcessEvent* e) {
        e->setTaskConditionType(TaskConditionType_ToMap);
        e->addParameter(mapId);
    });
    postGameEvent<VillageChangeMapEvent>([this](VillageChangeMapEvent* e) { e->setExitId(_loadExitId); });
    postGameEvent<AchievementProcessEvent>([mapId](AchievementProcessEvent* e) {
        e->setAchievementConditionType(AchievementConditionType_ToMap);
        e->addParameter(mapId);
    });
    postGameEvent<VillageCreateTaskIconEvent>();
    postGameEvent<VillageCreateMainTaskGuideIcon>();
}

void PlotMapEffects::eventRunningProcess(PlotEventRunningEvent* event) {
    _isEventRunning = event->getIsRunning();
    if (_isEventRunning) {
        _stage->stopPlayerWalk();
        _stage->setSpriteIconVisible(false);
        _stage->setMainUiVisible(false);
    } else {
        _stage->setViewpointFollow(true);
        _stage->setSpriteIconVisible(true);
        _stage->setMainUiVisible(true);
    }
}

void PlotMapEffects::selectMapProcess(SelectMapUISelectedEvent* event) {
    selectMap(event->getToExitId(), event->getExitId());
}

void PlotMapEffects::changeSpriteVisibleProcess(VillageChangeSpriteVisibleEvent* event) {
    setSpriteVisible(event->getSpriteType(), event->getSpriteId(), event->getVisible());
}
