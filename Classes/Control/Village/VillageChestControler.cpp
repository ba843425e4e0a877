/*
 * Plays a chest's closed, open and opened animations over three kinds of sprite file and pays out
 * its contents once. open() sets the flag, starts the animation and asks the player's record for
 * the state stored under the chest's id; only a chest not yet marked 1 is marked and has its items
 * posted. setIsOpened() changes the flag and the pose alone, without touching the record or
 * granting anything.
 */
#include "Control/Village/VillageChestControler.h"

#include "Base/Event/RewardEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageWorldFlags.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/CSLoader.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"


void VillageChestControler::initSprite(int spriteId, int spriteType) {
    VillageSpriteControler::initSprite(spriteId, spriteType);
    addSprite();
    addShadow();
    // An armature plays "open" once, and its completion callback then moves on to the looping
    // "opened".
    if (_spriteData && _spriteData->getFileType() == 4)
        if (auto* a = dynamic_cast<engine::armature::Armature*>(_sprite))
            a->getAnimation()->setMovementEventCallFunc(
                [this](engine::armature::Armature*, engine::armature::MovementEventType t, const std::string& id) {
                    if (t == engine::armature::MovementEventType::COMPLETE && id == "open") setAnimation("opened", true);
                });
}

void VillageChestControler::setIsOpened(bool opened) {
    _isOpened = opened;
    setAnimation(opened ? "opened" : "closed", true);
}

void VillageChestControler::setAnimation(const std::string& name, bool loop) {
    // Asking again for the running animation changes nothing, so a loop does not start over.
    if (!_sprite || !_spriteData || name == _currentAnimation) return;
    switch (_spriteData->getFileType()) {
        case 2:
            if (auto* t = dynamic_cast<engine::timeline::ActionTimeline*>(_sprite->getActionByTag(kTimelineActionTag)))
                t->play(name, true);
            break;
        case 3: {
            auto* sk = static_cast<engine::SkeletonAnimation*>(_sprite);
            // A skeleton without the wanted animation stands instead, yet the wanted name is still
            // recorded below.
            if (!sk->findAnimation(name)) sk->setAnimation(0, "stand", loop);
            else sk->setAnimation(0, name, loop);
            break;
        }
        case 4: static_cast<engine::armature::Armature*>(_sprite)->getAnimation()->play(name, -1, loop ? 1 : 0); break;
        default: break;
    }
    _currentAnimation = name;
}

void VillageChestControler::open() {
    if (_isOpened) return;
    _isOpened = true;
    setAnimation("open", false);
    PlayerDataManager* player = VillageMapControler::playerRecord();
    // A stored 1 means the items went out before: never twice.
    if (villageflags::getChestState(player, _spriteUId) == 1) return;
    // The mark is stored ahead of the payout, so a later opening with the same record ends at the
    // test above.
    villageflags::setChestState(player, _spriteUId, 1);
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<VillageChestData>("VillageChest", _spriteUId);
    engine::Vector<DropItemDataManager*> drops;
    if (!row) {
        int mapId = VillageMapControler::current() ? VillageMapControler::current()->getMapId() : 0;
        engine::log("map %d: chest %d has no \"VillageChest\" row, nothing granted", mapId, _spriteUId);
    } else {
        const auto& ids = row->getItemIds();
        const auto& counts = row->getItemCounts();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == 0) continue;
            // A count list shorter than the id list gives 0 for the rest: ids {7, 8} with counts
            // {5} ask for five of 7 and zero of 8.
            int count = i < counts.size() ? counts[i] : 0;
            if (auto* drop = DropItemDataManager::create(ids[i], count)) drops.pushBack(drop);
        }
    }
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            e->setDropItemList(drops);
            e->setIsShowRewardTips(true);
        },
        Origin_Chest);
    postAchievementProcess(AchievementConditionType_OpenChest);
}
