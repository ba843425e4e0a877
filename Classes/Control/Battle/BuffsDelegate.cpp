/*
 * Shows a combatant's buffs as one small icon that changes every 1.5 seconds. start() hangs a
 * retained background beside the skeleton, and change() puts the current icon on it and schedules
 * itself through an action on that icon. end() stops that chain and lets the background go.
 */
#include "Control/Battle/BuffsDelegate.h"

#include "Control/Battle/RoleController.h"
#include "Data/Role/RoleDataManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace {
const int kTag = 101;
}

BuffsDelegate* BuffsDelegate::create() {
    auto* d = new BuffsDelegate();
    d->autorelease();
    return d;
}

BuffsDelegate::~BuffsDelegate() { end(); }

void BuffsDelegate::start(RoleController* role) {
    _roleController = role;
    if (!_background) {
        _background = engine::Sprite::create("buffground.png");
        if (!_background) _background = engine::Sprite::create();
        _background->retain();
        engine::Node* skeleton = role ? role->getAnimation() : nullptr;
        // The strip becomes a sibling of the skeleton, so the skeleton must already sit in its
        // panel for the strip to be seen.
        if (skeleton && skeleton->getParent()) skeleton->getParent()->addChild(_background, 100, kTag);
    }
    change();
}

void BuffsDelegate::change() {
    if (!_background || !_roleController) return;
    engine::Vector<BuffController*> buffs = _roleController->getBuffs();
    if (buffs.empty()) {
        _background->removeFromParent();
        return;
    }
    engine::Node* shown = _background->getChildByTag(kTag);
    if (buffs.size() == 1 && shown && shown->getName() == buffs.at(0)->getName()) return;
    // Buffs may have ended since the last icon, so the index is brought back into range before it
    // is used.
    if (_index >= int(buffs.size())) _index = 0;
    const std::string& path = buffs.at(size_t(_index))->getPath();
    engine::Sprite* icon = engine::Sprite::create(path);
    if (!icon) icon = engine::Sprite::create();
    icon->setName(path);
    _background->setScale(1.6f);
    _background->removeAllChildren();
    icon->setPosition(engine::Vec2(30, 30));
    icon->setScale(0.3f);
    _background->addChild(icon, 0, kTag);
    bool mirrored = false;
    engine::SkeletonAnimation* skeleton = _roleController->getAnimation();
    if (_roleController->getRoleType() == ROLE_TYPE_HUNSHOU) {
        engine::SkeletonBone* bone = skeleton ? skeleton->findBone("buffPos") : nullptr;
        engine::Vec2 p = bone ? engine::Vec2(bone->worldX, bone->worldY) : engine::Vec2();
        // The bone's x follows the skeleton's mirroring: position 100, bone x 20 and scale -1 give
        // 80.
        if (skeleton) p = skeleton->getPosition() + engine::Vec2(p.x * skeleton->getScaleX(), p.y);
        _background->setPosition(p);
        _background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        mirrored = _roleController->getPlayerid() == 1;
    } else if (_roleController->getPlayerid() == 1) {
        _background->setPosition(engine::Vec2(180, 180));
        mirrored = true;
    } else {
        _background->setPosition(engine::Vec2(0, 180));
    }
    if (mirrored) {
        _background->setScaleX(-1.6f);
        // The icon is flipped against its flipped parent: -1.6 times -0.3 is 0.48, so the picture
        // reads the right way round.
        icon->setScaleX(-0.3f);
    }
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::CallFunc::create([this] {
        retain();
        change();
        release();
    })));
    _index += 1;
}

void BuffsDelegate::end() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    if (!_background) return;
    _background->stopAllActions();
    // The icon's pending callback holds a bare this, so it has to be stopped before the strip can
    // be destroyed. A second end() finds no background and returns early.
    for (auto* c : _background->getChildren()) c->stopAllActions();
    _background->removeFromParent();
    _background->release();
    _background = nullptr;
}
