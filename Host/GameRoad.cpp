// The host's game: the application object boots the real flow (logo, title,
// loading, field); the script drives it; the end reports the player's state.
#include "GameRoad.h"

#include "FieldRoad.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/BattleEvents.h"
#include "Base/Event/CalendarEvents.h"
#include "Base/Event/ExchangeCodeEvents.h"
#include "Base/Event/PartyEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/SceneEvents.h"
#include "Base/Event/SelectItemUISelectedEvent.h"
#include "Base/Event/StoreEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "Base/Util/TextUtil.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleOrders.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Session/GameSession.h"
#include "Control/Task/AchievementManager.h"
#include "Control/Task/TaskManager.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/IArenaDataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Save/SaveDataJson.h"
#include "Data/Save/SaveManager.h"
#include "HostApp.h"
#include "engine/HostHooks.h"
#include "Platform/OrderDataManager.h"
#include "Platform/PaymentManager.h"
#include "Debug/DebugAnimationUILayer.h"
#include "Debug/DebugLayer.h"
#include "View/AppDelegate.h"
#include "View/Scene/LoadingScene.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Soul/MiniGame1UILayer.h"
#include "View/UI/Battle/GameBattleScreens.h"
#include "View/UI/Battle/GetItemUILayer.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Soul/HunLingLevelUpUILayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/System/LoginWayChooseUI.h"
#include "View/UI/System/SaveConfirmUILayer.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "engine/FileUtils.h"
#include "engine/HostScene.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace host {
namespace {

std::string nameOf(HunshiDataManager* member) { return member ? member->getName() : std::string("nobody"); }

// The game's codes in a road line, each said in words beside its number.
const char* taskKindWord(int kind) {
    switch (kind) {
        case TaskType_Main: return "main";
        case TaskType_Branch: return "branch";
        case TaskType_Forging: return "forging";
        case TaskType_Daily: return "daily";
        default: return "no kind";
    }
}
const char* taskStateWord(int state) {
    switch (state) {
        case TaskState_Unset: return "not set";
        case TaskState_Locked: return "locked";
        case TaskState_Acceptable: return "can be accepted";
        case TaskState_Ongoing: return "ongoing";
        case TaskState_Reached: return "reached";
        case TaskState_Submitted: return "handed in";
        default: return "no state";
    }
}
const char* fightResultWord(int result) {
    switch (result) {
        case FightResult_Win: return "won";
        case FightResult_Lose: return "lost";
        default: return "neither won nor lost";
    }
}
// An order as the menu gave it: its kind, then what the battle reads in its id and target.
std::string orderWords(int type, int camp, int id, int goal) {
    const char* menu = type == BattleChooseOrderType_Item    ? "an item order"
                       : type == BattleChooseOrderType_Skill ? "a skill order"
                       : type == BattleChooseOrderType_Catch ? "a capture order"
                                                             : "an order of no kind";
    std::string what;
    switch (orderKindOf(id)) {
        case OrderKind::None: what = "no order"; break;
        case OrderKind::Escape: what = "run away"; break;
        case OrderKind::Defend: what = "stand by"; break;
        case OrderKind::Capture: what = "capture item " + std::to_string(id); break;
        case OrderKind::Skill: what = "skill " + std::to_string(id); break;
        case OrderKind::Item: what = "item " + std::to_string(id); break;
    }
    if (goal > 0 && (camp == STANDPOINT_SELF || camp == STANDPOINT_ENEMY))
        what += std::string(camp == STANDPOINT_SELF ? " on our position " : " on the enemy's position ") +
                std::to_string(goalFightPosition(goal));
    return std::string(menu) + ": " + what;
}

// Waits for workers are bounded by real time: a cold disk or a sanitizer
// build can take long.
const double kWaitSeconds = 60.0;
// The wall clock of a seeded run: 2026-01-01 00:00:00 UTC, then 1/60 s a frame.
const int64_t kSeededClockStart = 1767225600000LL;

// Waits for workers without running a frame: their answers come through the
// main thread's queue, drained here, so that --frames N runs exactly N frames.
bool waitFor(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (engine::pendingMainThreadFunctions() > 0) {
            engine::drainMainThreadQueue();
            continue;
        }
        // Nothing left that could answer (a worker queues its answer before it ends).
        if (engine::liveWorkers() == 0 && engine::pendingMainThreadFunctions() == 0) return done();
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kWaitSeconds)
            return done();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void printSummary(PlayerDataManager* player) {
    engine::log("road: map %d, play time %lld s, gold %d", player->getCurMapId(),
                (long long)player->getGameTime(), player->getGold());
    auto roles = player->getRoleList(false);
    engine::log("road: %d party members", int(roles.size()));
    for (RoleDataManager* r : roles) {
        engine::log("road:   %s level %d (position %d)", r->getName().c_str(), r->getLevel(), r->getFightPosition());
    }
    auto items = player->getItemMap();
    engine::log("road: %d item stacks", int(items.size()));
    for (const auto& kv : items) engine::log("road:   item %d x %d", kv.first, kv.second->getCount());
    if (!player->buyedStoreIds().empty()) {
        std::string ids;
        for (int id : player->buyedStoreIds()) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
        engine::log("road: store goods bought: %s", ids.c_str());
    }
    if (TaskManager::isInstance()) {
        auto* tasks = TaskManager::getInstance();
        if (MainTaskItem* main = tasks->getMainTaskItem())
            engine::log("road: main task %d (state %d, %s)", main->getKeyId(), main->getTaskState(),
                        taskStateWord(main->getTaskState()));
        engine::log("road: tasks reached: %d branch, %d daily, %d forging", tasks->getBranchTaskCompleteedCount(),
                    tasks->getDailyTaskCompleteedCount(), tasks->getForgingTaskCompleteedCount());
    }
}

// The log-out does not save: what the next log-in continues is what the last
// save wrote, which may be behind the summary above.
void printSavedState() {
    if (!SaveManager::isInstance() || SaveManager::getInstance()->getGameFileName().empty()) return;
    SaveDataJson saved;
    saved.initSaveJson(SaveManager::getInstance()->getGameFileName());
    const rapidjson::Value* row = saved.getSaveTableColumnValue("Player", DataManager::kPlayerKeyId);
    if (!row) {
        engine::log("road: the log-out does not save; nothing is saved yet");
        return;
    }
    auto member = [row](const char* name) -> long long {
        auto m = row->FindMember(name);
        return m != row->MemberEnd() && m->value.IsInt64() ? (long long)m->value.GetInt64() : -1;
    };
    engine::log("road: the log-out does not save; the save holds map %lld, play time %lld s", member("curMapId"),
                member("gameTime"));
}

PlayerDataManager* livePlayer() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// Script "summary": the closing summary on the way, with the records a road's
// screens change beside it (the achievement score, each arena's run).
void printSummaryNow() {
    PlayerDataManager* player = livePlayer();
    if (!player) {
        engine::log("road: no game to sum up");
        return;
    }
    if (eventhooks::storeMapPosition) eventhooks::storeMapPosition();
    printSummary(player);
    if (AchievementManager::isInstance()) {
        auto* achievements = AchievementManager::getInstance();
        engine::log("road: achievement score %d of %d", achievements->getAchievementCompletedScore(),
                    achievements->getAchievementMaxScore());
    }
    for (const auto& kv : player->getIArenaMap())
        engine::log("road: arena %d at level %d, state %d, entered from map %d", kv.first, kv.second->getLevel(),
                    kv.second->getState(), kv.second->getInMapId());
}

std::unique_ptr<AppDelegate>& app() {
    static std::unique_ptr<AppDelegate> a;
    return a;
}

void installBattleLog();
void removeBattleLog();

engine::Scene* g_lastScene = nullptr;
bool g_enteredField = false;

// One line per scene reached; the game's state when it enters the field and
// when it begins to log out (the log-out then frees it).
void onSceneSwitch() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene == g_lastScene) return;
    g_lastScene = scene;
    std::string name = scene->getName().empty() ? scene->getKind() : scene->getName();
    engine::log("scene: %s", name.c_str());
    if (dynamic_cast<VillageScene*>(scene) && !g_enteredField) {
        g_enteredField = true;
        engine::log("road: %s", DataManager::getInstance()->getIsNewGame() ? "new game" : "continued the saved game");
    }
    auto* loading = dynamic_cast<LoadingScene*>(scene);
    if (loading && loading->getState() == LoadingScene::kStateLogout) {
        g_enteredField = false;
        if (PlayerDataManager* player = livePlayer()) {
            printSummary(player);
            printSavedState();
        }
    }
}

// Every task state change in the log, in the order the game posts them; whether
// an encounter is under way, from its start effect to the battle's end; each
// forging's start and its grade (-1 given up, 0 failed).
int s_taskLogOwner = 0;
bool s_battlePending = false;
int s_forgingItemsSeen = 0;
void installTaskLog() {
    GameEvent::removeAllGameEventListener(&s_taskLogOwner);
    s_battlePending = false;
    GameEvent::addGameEventListener(typeid(ShowBattleStartEffectEvent), &s_taskLogOwner,
                                    [](engine::EventCustom*) { s_battlePending = true; });
    GameEvent::addGameEventListener(typeid(BattleEndEvent), &s_taskLogOwner,
                                    [](engine::EventCustom*) { s_battlePending = false; });
    // What the party screens set going.
    GameEvent::addGameEventListener(typeid(UseItemEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* use = static_cast<UseItemEvent*>(e);
        engine::log("road: item used: %d on member %d", use->getItemKid(), use->getRoleUid());
    });
    GameEvent::addGameEventListener(typeid(FreeHunshiEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        HunshiDataManager* member = static_cast<FreeHunshiEvent*>(e)->getHunshiDM();
        engine::log("road: member left: %s", member ? member->getName().c_str() : "nobody");
    });
    // The formation, the skill shop, the healing and the member offers and costs.
    GameEvent::addGameEventListener(typeid(FightRoleXiuXiEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* rest = static_cast<FightRoleXiuXiEvent*>(e);
        engine::log("road: formation: %s rests from position %d", nameOf(rest->getHunShiDM()).c_str(), rest->getFightPos());
    });
    GameEvent::addGameEventListener(typeid(FightRoleJoinEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* join = static_cast<FightRoleJoinEvent*>(e);
        engine::log("road: formation: %s joins position %d", nameOf(join->getHunShiDM()).c_str(), join->getFightPos());
    });
    GameEvent::addGameEventListener(typeid(FightRoleTiHuanEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* swap = static_cast<FightRoleTiHuanEvent*>(e);
        engine::log("road: formation: %s replaces %s", nameOf(swap->getNewHunShiDM()).c_str(),
                    nameOf(swap->getCurHunShiDM()).c_str());
    });
    GameEvent::addGameEventListener(typeid(BuyFightPositionEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        engine::log("road: fight position %d opened", static_cast<BuyFightPositionEvent*>(e)->getPosId());
    });
    GameEvent::addGameEventListener(typeid(SkillLearnEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* learn = static_cast<SkillLearnEvent*>(e);
        engine::log("road: skill row %d learnt by %s", learn->getHunJiShopKid(), nameOf(learn->getHunShiDM()).c_str());
    });
    GameEvent::addGameEventListener(typeid(CureRoleEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* cure = static_cast<CureRoleEvent*>(e);
        engine::log("road: party healed for %d of %d", -cure->getCount(), int(cure->getMoneyType()));
    });
    GameEvent::addGameEventListener(typeid(BuyHunshiEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* buy = static_cast<BuyHunshiEvent*>(e);
        engine::log("road: member %s bought from offer %d", nameOf(buy->getHunshiDM()).c_str(), buy->getShopKId());
    });
    GameEvent::addGameEventListener(typeid(MultipleChoiceHunShiSelectedEvent), &s_taskLogOwner,
                                    [](engine::EventCustom* e) {
                                        auto* chosen = static_cast<MultipleChoiceHunShiSelectedEvent*>(e);
                                        std::string uids;
                                        for (int uid : chosen->getHunShiUidList()) uids += " " + std::to_string(uid);
                                        engine::log("road: members chosen (status %d):%s", chosen->getEventStatus(),
                                                    uids.c_str());
                                    });
    GameEvent::addGameEventListener(typeid(HunLingHeChengEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        engine::log("road: soul spirit made from item %d", static_cast<HunLingHeChengEvent*>(e)->getItemKid());
    });
    GameEvent::addGameEventListener(typeid(TaskStateChangedEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* changed = static_cast<TaskStateChangedEvent*>(e);
        engine::log("road: task notice: kind %d (%s), task %d, state %d (%s)", changed->getTaskType(),
                    taskKindWord(changed->getTaskType()), changed->getTaskId(), changed->getTaskState(),
                    taskStateWord(changed->getTaskState()));
    });
    GameEvent::addGameEventListener(typeid(MiniGame1BeginEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        engine::log("road: forging begun: recipe %d at frame %llu", static_cast<MiniGame1BeginEvent*>(e)->getKeyId(),
                    (unsigned long long)engine::host::frameIndex());
    });
    GameEvent::addGameEventListener(typeid(MiniGame1DoneEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* done = static_cast<MiniGame1DoneEvent*>(e);
        engine::log("road: forging ended: recipe %d, grade %d", done->getDuanZaoKid(), done->getPinJie());
    });
}

// Purchases and toasts, which a script cannot see: one line each.
void installShopLog() {
    GameEvent::addGameEventListener(typeid(BuyItemEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* buy = static_cast<BuyItemEvent*>(e);
        engine::log("road: shop goods %d x %d bought", buy->getItemKid(), buy->getCount());
    });
    GameEvent::addGameEventListener(typeid(BuyStoreGoodsEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        engine::log("road: store goods %d bought", static_cast<BuyStoreGoodsEvent*>(e)->getGoodsKid());
    });
    GameEvent::addGameEventListener(typeid(BuyAuctionHouseItemEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* buy = static_cast<BuyAuctionHouseItemEvent*>(e);
        engine::log("road: auction good %d of house %d bought", buy->getAhItemKid(), buy->getAhKid());
    });
    // The soul spirits' shop, draw, reveals and fusion.
    GameEvent::addGameEventListener(typeid(HunLingShopBuyEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* buy = static_cast<HunLingShopBuyEvent*>(e);
        engine::log("road: soul spirit %d bought from offer %d%s", buy->getHunLingId(), buy->getShopId(),
                    buy->getFree() == 1 ? " for nothing" : "");
    });
    GameEvent::addGameEventListener(typeid(LuckyDrawEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* draw = static_cast<LuckyDrawEvent*>(e);
        std::string prizes;
        for (auto* m : draw->getHunshiDatas()) prizes += " member " + m->getName();
        for (int id : draw->getHunLingItemIds()) prizes += " item " + std::to_string(id);
        engine::log("road: lucky draw %d:%s", draw->getLuckyDrawId(), prizes.c_str());
    });
    GameEvent::addGameEventListener(typeid(HunLingGetEffectDoneEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        engine::log("road: soul spirit %d revealed", static_cast<HunLingGetEffectDoneEvent*>(e)->getHunLingItemId());
    });
    GameEvent::addGameEventListener(typeid(CatchEffectDoneEvent), &s_taskLogOwner,
                                    [](engine::EventCustom*) { engine::log("road: new member revealed"); });
    GameEvent::addGameEventListener(typeid(RongHeHunLingEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        auto* fused = static_cast<RongHeHunLingEvent*>(e);
        HunshiDataManager* member = fused->getHunShiDM();
        engine::log("road: soul spirit item %d fused into %s", fused->getHunLingItemKid(),
                    member ? member->getName().c_str() : "nobody");
    });
    GameEvent::addGameEventListener(typeid(LoginRewardReceivedEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        engine::log("road: login reward of day %d claimed",
                    static_cast<LoginRewardReceivedEvent*>(e)->getContinuousLoginDay());
    });
    GameEvent::addGameEventListener(typeid(BuySaleBagEvent), &s_taskLogOwner,
                                    [](engine::EventCustom*) { engine::log("road: a weekly gift bag bought"); });
    GameEvent::addGameEventListener(typeid(ExchangeCodeResponseEvent), &s_taskLogOwner, [](engine::EventCustom* e) {
        engine::log("road: gift code answered with code %d", static_cast<ExchangeCodeResponseEvent*>(e)->getCode());
    });
    auto shown = eventhooks::showTips;
    eventhooks::showTips = [shown](const std::string& text, float seconds) {
        engine::log("road: tip: %s", text.c_str());
        if (shown) shown(text, seconds);
    };
    // The toasts named by their text's key (the save's notices), as their text.
    auto shownByKey = eventhooks::showTipsByKey;
    eventhooks::showTipsByKey = [shownByKey](const std::string& key, float seconds) {
        engine::log("road: tip: %s", TextUtil::getInstance()->getText(key).c_str());
        if (shownByKey) shownByKey(key, seconds);
    };
}

bool boot(const Options& o) {
    if (o.seedGiven) engine::setWallClock(engine::WallClockMode::FrameDriven, kSeededClockStart);
    // A fresh process has no user until the channel names one.
    PaymentManager::getInstance()->setUserName("");
    // The settings are read again from this run's writable folder, not kept from a run before it.
    if (GameSetDataManager::isInstance()) GameSetDataManager::destroyInstance();
    // The channel's login answer: the user id, an empty one standing for a malformed answer.
    engine::jni::JniHelper::scriptLogin(!o.loginUser.empty(), o.loginUser);
    g_lastScene = nullptr;
    g_enteredField = false;
    engine::Director::getInstance()->setSceneSwitchHook(onSceneSwitch);
    installFieldLog();
    installTaskLog();
    s_forgingItemsSeen = 0;
    installBattleLog();
    app() = std::make_unique<AppDelegate>();
    if (!engine::host::bootApplication(app().get())) return false;
    // After the start-up, which installs the toast hook.
    installShopLog();
    return true;
}

// Each forging item as it appears, with its hammer and the frame: a road times its strikes from these.
void logForgingItems() {
    if (!MiniGame1UILayer::isInstance()) {
        s_forgingItemsSeen = 0;
        return;
    }
    MiniGame1UILayer* game = MiniGame1UILayer::getInstance();
    int spawned = game->getSpawnedCount();
    if (spawned == s_forgingItemsSeen || game->getItems().empty()) return;
    s_forgingItemsSeen = spawned;
    engine::Node* left = game->getItems().at(game->getItems().size() - 1)->seekByName("left_Image");
    engine::log("road: forging item %d (%s) at frame %llu", spawned, left && left->isVisible() ? "left" : "right",
                (unsigned long long)engine::host::frameIndex());
}

// Workers finish before the next frame, and their answers come in that frame's
// pass: the frames of a run never depend on their speed.
void settle() {
    engine::host::waitForWorkers(kWaitSeconds);
    logForgingItems();
}

bool saveAndWait() {
    struct Outcome {
        bool done = false;
        bool saved = false;
    };
    // Shared with the completion, which may come after a wait that gave up.
    auto outcome = std::make_shared<Outcome>();
    OrderDataManager::getInstance()->save();
    // The completion is this save's own; the road's earlier saves report to theirs.
    SaveManager::getInstance()->saveAllTargetsInBackground([outcome](bool written) {
        outcome->done = true;
        outcome->saved = written;
    });
    waitFor([&outcome] { return outcome->done; });
    if (outcome->saved) engine::log("road: saved to %s", SaveManager::getInstance()->getGameFileName().c_str());
    else engine::log("road: the save failed");
    return outcome->saved;
}

std::string s_failure;

bool finish() {
    settle();
    s_failure.clear();
    bool ok = true;
    if (PlayerDataManager* player = livePlayer()) {
        BattleController::BattleControllerEnd();
        if (eventhooks::storeMapPosition) eventhooks::storeMapPosition();
        printSummary(player);
        ok = saveAndWait();
        if (!ok) s_failure = "the save at the end did not reach the disk in " + engine::FileUtils::getInstance()->getWritablePath();
    }
    // A save the road asked for on its way that did not land is a failed run too.
    if (int failed = failedFieldSaves()) {
        ok = false;
        if (s_failure.empty())
            s_failure = std::to_string(failed) + " of the road's saves did not reach the disk in " +
                        engine::FileUtils::getInstance()->getWritablePath();
    }
    waitFor([] { return engine::liveWorkers() == 0; });
    // The log-out's teardown, for a run that ends inside the game.
    DebugLayer::destroyInstance();
    DebugAnimationUILayer::destroyInstance();
    VillageScene::destroyInstance();
    SaveManager::destroyInstance();
    GameSession::end();
    AppDelegate::shutDown();
    engine::Director::getInstance()->setSceneSwitchHook(nullptr);
    removeFieldLog();
    removeBattleLog();
    GameEvent::removeAllGameEventListener(&s_taskLogOwner);
    // What a pass would still do for them, without counting a frame.
    engine::drainMainThreadQueue();
    engine::AutoreleasePool::getInstance()->clear();
    app().reset();
    return ok;
}

// The road's battles are played by taps; their orders, revivals and ends are road lines.
int s_battleLogOwner = 0;
// For the checkpoints: the battles ended and the last one's result, and the saves counted at
// the last "expect saved".
int s_battlesEnded = 0, s_battlesChecked = 0, s_lastBattleResult = 0;
int s_savesChecked = 0, s_failedSavesChecked = 0;
bool s_autoFightFromStart = false;
std::string s_growthSeen;

std::string labelText(engine::Node* node) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(node)) return t->getString();
    if (auto* b = dynamic_cast<engine::ui::TextBMFont*>(node)) return b->getString();
    return "?";
}

// The soul-spirit growth's page as the player reads it: the member, then each spirit's row.
std::string growthPage() {
    if (!HunLingLevelUpUILayer::isInstance() || !HunLingLevelUpUILayer::getInstance()->waitsForConfirm()) return "";
    HunLingLevelUpUILayer* growth = HunLingLevelUpUILayer::getInstance();
    std::string page = "the growth shows " + labelText(growth->getLayer()->seekByName("roleName_Text")) + ":";
    engine::ui::ListView* list = growth->getListView();
    if (!list || list->getItems().empty()) return page + " no soul spirit";
    const char* gap = " ";
    for (engine::Node* row : list->getItems()) {
        page += gap + labelText(row->seekByName("itemName_Text")) + " " +
                labelText(row->seekByName("current_BitmapFontLabel")) + " years (" +
                labelText(row->seekByName("add_BitmapFontLabel")) + ")";
        engine::Node* mark = row->seekByName("levelUp_Image");
        if (mark && mark->isVisible()) page += ", a year level up";
        gap = "; ";
    }
    return page;
}

void followGrowth() {
    std::string now = growthPage();
    if (now == s_growthSeen) return;
    s_growthSeen = now;
    if (!now.empty()) engine::log("road: %s", now.c_str());
}

void removeBattleLog() {
    GameEvent::removeAllGameEventListener(&s_battleLogOwner);
    engine::Director::getInstance()->getScheduler()->unschedule("growthLog", &s_battleLogOwner);
    s_growthSeen.clear();
}

void installBattleLog() {
    s_autoFightFromStart = false;
    removeBattleLog();
    engine::Director::getInstance()->getScheduler()->schedule([](float) { followGrowth(); }, &s_battleLogOwner, 0,
                                                              false, "growthLog");
    s_battlesEnded = s_battlesChecked = s_lastBattleResult = 0;
    s_savesChecked = s_failedSavesChecked = 0;
    GameEvent::addGameEventListener(typeid(BattleEndEvent), &s_battleLogOwner, [](engine::EventCustom*) {
        s_lastBattleResult = FightDataManager::getInstance()->getFightResult();
        ++s_battlesEnded;
        engine::log("road: the battle ended with result %d (%s)", s_lastBattleResult,
                    fightResultWord(s_lastBattleResult));
    });
    // What the order menu gave, one line an order.
    GameEvent::addGameEventListener(typeid(BattleChooseOrderFinishEvent), &s_battleLogOwner, [](engine::EventCustom* e) {
        auto* o = static_cast<BattleChooseOrderFinishEvent*>(e);
        engine::log("road: order %d %d %d %d (%s)", int(o->getOrderType()), o->getCampId(), o->getOrderId(),
                    o->getGoalFightPos(),
                    orderWords(o->getOrderType(), o->getCampId(), o->getOrderId(), o->getGoalFightPos()).c_str());
    });
    GameEvent::addGameEventListener(typeid(BattleResurgenceEvent), &s_battleLogOwner, [](engine::EventCustom* e) {
        engine::log("road: the revival is %s", static_cast<BattleResurgenceEvent*>(e)->getResurgence() ? "taken" : "declined");
    });
    GameEvent::addGameEventListener(typeid(RoleLevelUpActionDoneEvent), &s_battleLogOwner, [](engine::EventCustom* e) {
        auto* done = static_cast<RoleLevelUpActionDoneEvent*>(e);
        engine::log("road: the level-up presentation ended (in battle %d, state %d)", int(done->getIsInBattle()),
                    done->getShowState());
    });
    // The capture's steps: the chosen item, the effect's end, the catch and the reveal's close.
    GameEvent::addGameEventListener(typeid(SelectItemUISelectedEvent), &s_battleLogOwner, [](engine::EventCustom* e) {
        engine::log("road: item chosen: %d", static_cast<SelectItemUISelectedEvent*>(e)->getItemKid());
    });
    GameEvent::addGameEventListener(typeid(ShouFuEffectDoneEvent), &s_battleLogOwner, [](engine::EventCustom*) {
        engine::log("road: the capture effect is done");
    });
    GameEvent::addGameEventListener(typeid(CatchHunshiEvent), &s_battleLogOwner, [](engine::EventCustom* e) {
        HunshiDataManager* m = static_cast<CatchHunshiEvent*>(e)->getHunshiDM();
        engine::log("road: captured: %s", m ? m->getName().c_str() : "nobody");
    });
    GameEvent::addGameEventListener(typeid(CatchEffectDoneEvent), &s_battleLogOwner, [](engine::EventCustom*) {
        engine::log("road: the reveal is closed");
    });
    GameEvent::addGameEventListener(typeid(AutoFightEvent), &s_battleLogOwner, [](engine::EventCustom* e) {
        engine::log("road: auto fight %s", static_cast<AutoFightEvent*>(e)->getIsAuto() ? "on" : "off");
    });
    // Script "autofight": the automatic fight is switched on as the battle begins, before any menu.
    GameEvent::addGameEventListener(typeid(BattleOccurEvent), &s_battleLogOwner, [](engine::EventCustom*) {
        if (!s_autoFightFromStart) return;
        engine::runOnMainThread([] {
            postGameEvent<ButtonTouchEvent>([](ButtonTouchEvent* e) {
                e->setButtonTag(102);
                e->setTouchType(ButtonTouchEvent::kTouchEnded);
            });
        });
    });
}

bool worldPoint(engine::Node* node, float& x, float& y);

// Where a player taps for the auto fight while the menu waits: a choice left open (a target
// after a skill or an item, a list) is first backed out of, its cancel, then the list's close.
bool autoFightButtonPoint(float& x, float& y) {
    if (!battleMenuWaits()) return false;
    engine::Node* root = BattleUiLayer::getInstance()->getLayer();
    engine::Node* target = root->seekByName(BattleUiLayer::kMiddleDownPanel);
    if (target && target->isVisible() && target->getPositionY() >= 0)
        return worldPoint(target->seekByName(BattleUiLayer::kCancelButton), x, y);
    for (auto list : {std::make_pair(BattleUiLayer::kSkillListPanel, "skillClose_Button"),
                      std::make_pair(BattleUiLayer::kItemListPanel, "itemClose_Button")})
        if (engine::Node* panel = root->seekByName(list.first))
            if (panel->isVisible()) return worldPoint(panel->seekByName(list.second), x, y);
    engine::Node* button = root->seekByName(BattleUiLayer::kAutoButton);
    if (!button || !button->isVisible() || !button->getParent()) return false;
    engine::Vec2 p = button->getParent()->convertToWorldSpace(button->getPosition());
    x = p.x;
    y = p.y;
    return true;
}

bool worldPoint(engine::Node* node, float& x, float& y) {
    if (!node || !node->isVisible() || !node->getParent()) return false;
    for (engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    engine::Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
    x = p.x;
    y = p.y;
    return true;
}

bool touchable(engine::Node* node) {
    auto* w = dynamic_cast<engine::ui::Widget*>(node);
    return w && w->isTouchEnabled();
}

// A battle's end waiting for a tap, and where a player gives it: the revive
// offer's decline and then its notice's close, the level-up's confirm on its
// gains panel, the soul-spirit growth's confirm on a member's page, the result
// screen's background once its line is up.
bool battleEndTapPoint(float& x, float& y) {
    if (ResurgenceUILayer::isInstance()) {
        ResurgenceUILayer* offer = ResurgenceUILayer::getInstance();
        if (engine::Node* tip = offer->getTipLayer())
            return worldPoint(tip->seekByName(ResurgenceUILayer::kCloseButton), x, y);
        engine::Node* root = offer->getLayer();
        if (!root || !root->getParent() || root->getChildByName(BaseUI::kTouchFilterName)) return false;
        return worldPoint(root->seekByName(ResurgenceUILayer::kCloseButton), x, y);
    }
    if (RoleLevelUpUILayer::isInstance()) {
        engine::Node* root = RoleLevelUpUILayer::getInstance()->getLayer();
        engine::Node* gains = root ? root->seekByName(RoleLevelUpUILayer::kGainsPanel) : nullptr;
        if (gains && gains->isVisible() && gains->getNumberOfRunningActions() == 0)
            return worldPoint(root->seekByName(RoleLevelUpUILayer::kConfirmButton), x, y);
        return false;
    }
    if (HunLingLevelUpUILayer::isInstance()) {
        HunLingLevelUpUILayer* growth = HunLingLevelUpUILayer::getInstance();
        return growth->waitsForConfirm() &&
               worldPoint(growth->getLayer()->seekByName(HunLingLevelUpUILayer::kConfirmButton), x, y);
    }
    if (BattleCalculationUILayer::isInstance()) {
        engine::Node* root = BattleCalculationUILayer::getInstance()->getLayer();
        if (!root || !root->getParent()) return false;
        // The drops pop-up's entrance holds touches back.
        if (GetItemUILayer::isInstance())
            if (engine::Node* drops = GetItemUILayer::getInstance()->getLayer())
                if (drops->getChildByName(BaseUI::kTouchFilterName)) return false;
        engine::Node* bg = root->seekByName(BattleCalculationUILayer::kBgPanel);
        engine::Node* chat = root->seekByName(BattleCalculationUILayer::kChatPanel);
        if (!touchable(bg) || !chat || !chat->isVisible()) return false;
        x = 640;
        y = 400;
        return true;
    }
    return false;
}

bool storyRuns() { return PlotEventManager::isInstance() && PlotEventManager::getInstance()->getIsEventRunning(); }

// Where a story waits for a tap off its line: the widget the tutorial points at, the save
// confirmation's confirm (the player saves, as asked).
void storyTapPoint(float& x, float& y) {
    if (TeachManager::isInstance() && TeachManager::getInstance()->isPointing()) {
        TeachManager* guide = TeachManager::getInstance();
        engine::Node* node = guide->getTeachNode(guide->getCurrentTeachName());
        if (node && node->getParent()) {
            engine::Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
            x = p.x;
            y = p.y;
            return;
        }
    }
    if (SaveConfirmUILayer::isInstance())
        if (engine::Node* root = SaveConfirmUILayer::getInstance()->getLayer())
            if (root->getParent()) worldPoint(root->seekByName(SaveConfirmUILayer::kConfirmButton), x, y);
}

// The field is still: its scene runs, no battle, walk or map change.
bool fieldIsIdle() {
    auto* scene = dynamic_cast<VillageScene*>(engine::Director::getInstance()->getRunningScene());
    if (!scene || s_battlePending || BattleController::isInstance()) return false;
    auto* map = VillageMapControler::current();
    if (!map || map->getIsLoadingMap()) return false;
    auto* hero = map->getVillagePlayerControler();
    return hero && hero->getActionState() != ActionState_Walk;
}

std::string runningSceneName();

// What a wait that ran out was held by: for the field, a story, a battle, another scene (the
// title without a user, which stays), a map loading or a walk; for a battle's menu or end, no battle.
std::string waitHeldBy(ScriptAction::Kind kind) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    const std::string scene = running ? runningSceneName() : std::string("none");
    if (kind == ScriptAction::Kind::Order || kind == ScriptAction::Kind::Result) {
        if (!BattleController::isInstance()) return "no battle is on, the scene is " + scene;
        if (kind == ScriptAction::Kind::Order && BattleController::getInstance()->getIsAutoFight())
            return "the battle is fought automatically, its menu never opens";
        return "";
    }
    if (storyRuns()) return "a story runs";
    if (BattleController::isInstance() || s_battlePending) return "a battle is on";
    if (!dynamic_cast<VillageScene*>(running)) {
        if (scene == "CoverScene" && !channellogin::hasUser())
            return "the scene is " + scene + ": no user is logged in, the title stays";
        return "the scene is " + scene;
    }
    auto* map = VillageMapControler::current();
    if (!map) return "the field has no map";
    const std::string id = std::to_string(map->getMapId());
    if (map->getIsLoadingMap()) return "map " + id + " is loading";
    if (!map->getTileMap()) return "map " + id + " was not built";
    return map->getVillagePlayerControler() ? "the hero walks" : "the field has no hero";
}

// A field encounter with a chosen team: the battle-start effect, then the battle scene. No
// encounter comes in a battle, while a story runs or off the field, which the road is told; the
// battle first, since its own scene is no field either.
std::string fight(int team, int map) {
    if (BattleController::isInstance() || s_battlePending) return "a battle is on";
    if (storyRuns()) return "a story runs";
    DataManager* hub = DataManager::isInstance() ? DataManager::getInstance() : nullptr;
    if (!hub || !hub->getPlayerDataManager() || !VillageScene::isInstance() ||
        !dynamic_cast<VillageScene*>(engine::Director::getInstance()->getRunningScene())) {
        const std::string scene = runningSceneName();
        return "no field is on, the scene is " + (scene.empty() ? std::string("none") : scene);
    }
    hub->fightWithVillageMapEnemy(team, map);
    postGameEvent<ShowBattleStartEffectEvent>();
    return "";
}

// The player's skip of a story, which only its skip button gives.
std::string skipStory() {
    if (!storyRuns()) return "no story runs";
    engine::ui::Button* button = PlotEventUILayer::isInstance() ? PlotEventUILayer::getInstance()->getSkipButton() : nullptr;
    float x = 0, y = 0;
    if (!button || !button->isEnabled() || !worldPoint(button, x, y)) return "the story shows no skip button now";
    postGameEvent<PlotEventSkipEvent>();
    return "";
}

// The developer tools the game never opens, shown on the running scene.
void openDeveloperTool(const std::string& name) {
    if (!DataManager::isInstance() || !DataManager::getInstance()->getPlayerDataManager()) {
        engine::log("road: no game to open the developer %s in", name.c_str());
        return;
    }
    if (name == "panel") {
        DebugLayer* panel = DebugLayer::getInstance();
        if (panel) panel->setVisible(true);
        engine::log(panel ? "road: the developer panel is shown"
                          : "road: the developer panel is not shown: the game made none");
    } else if (name == "preview") {
        // The preview's own scene over the game's; asked again, it goes.
        auto* director = engine::Director::getInstance();
        if (dynamic_cast<DebugScene*>(director->getRunningScene())) {
            director->popScene();
            DebugAnimationUILayer::destroyInstance();
            engine::log("road: the animation preview is closed");
        } else if (engine::Scene* preview = DebugAnimationUILayer::createScene()) {
            director->pushScene(preview);
            engine::log("road: the animation preview is shown");
        } else {
            engine::log("road: the animation preview is not shown: its scene could not be made");
        }
    } else if (name == "fighttest") {
        // Its pop-up stands on the story layer, which is there only while a story runs.
        PlotEventUILayer* story = PlotEventUILayer::getInstance();
        if (!story->getLayer()) {
            engine::log("road: the developer fight test is not shown: it stands on a story, and no story runs");
            return;
        }
        story->showFightTestUi();
        engine::log("road: the developer fight test is shown");
    }
}

std::string runningSceneName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "";
    return scene->getName().empty() ? scene->getKind() : scene->getName();
}

// A script checkpoint: empty when it holds, else what the game shows.
std::string check(const ScriptAction& a) {
    if (a.text == "scene") {
        const std::string now = runningSceneName();
        return now == a.body ? "" : "the scene is " + (now.empty() ? std::string("none") : now);
    }
    if (a.text == "map") {
        auto* map = dynamic_cast<VillageScene*>(engine::Director::getInstance()->getRunningScene())
                        ? VillageMapControler::current()
                        : nullptr;
        if (!map) return "no field shows, the scene is " + runningSceneName();
        if (map->getIsLoadingMap()) return "map " + std::to_string(map->getMapId()) + " is still loading";
        if (map->getMapId() != a.frames) return "the field shows map " + std::to_string(map->getMapId());
        // A map whose file could not be built leaves its id on an empty field.
        return map->getTileMap() ? "" : "map " + std::to_string(map->getMapId()) + " was not built";
    }
    if (a.text == "battle") {
        const int wanted = a.body == "won" ? FightResult_Win : FightResult_Lose;
        if (s_battlesEnded == s_battlesChecked)
            return BattleController::isInstance() ? "the battle is still on" : "no battle ended since the last check";
        s_battlesChecked = s_battlesEnded;
        if (s_lastBattleResult == wanted) return "";
        return std::string("the last battle ended ") + (s_lastBattleResult == FightResult_Win    ? "won"
                                                        : s_lastBattleResult == FightResult_Lose ? "lost"
                                                                                                 : "with no result");
    }
    // saved
    const int written = writtenFieldSaves() - s_savesChecked, failed = failedFieldSaves() - s_failedSavesChecked;
    s_savesChecked = writtenFieldSaves();
    s_failedSavesChecked = failedFieldSaves();
    if (failed > 0) return std::to_string(failed) + " save(s) did not reach the disk";
    return written > 0 ? "" : "no save reached the disk since the last check";
}

}  // namespace

void installGameRoad() {
    Hooks& h = hooks();
    if (h.boot) return;
    h.boot = boot;
    h.settle = settle;
    h.finish = finish;
    h.fight = fight;
    h.skip = skipStory;
    h.field = logHeroPlace;
    h.summary = printSummaryNow;
    h.control = setFieldControlType;
    h.idle = fieldIsIdle;
    h.storyRunning = storyRuns;
    h.storyTap = storyTapPoint;
    h.logout = [] {
        engine::log("road: the channel reports a log-out");
        // As the channel does: from its own thread, the game queues the work onto the main thread.
        engine::jni::JniHelper::invokeNativeFromJavaThread("logout");
    };
    h.failure = [] { return s_failure; };
    h.ordering = battleMenuWaits;
    h.waitHeldBy = waitHeldBy;
    h.autoFightButton = autoFightButtonPoint;
    h.battleEndTap = battleEndTapPoint;
    h.autoFightFromStart = [] { s_autoFightFromStart = true; };
    h.developer = openDeveloperTool;
    h.check = check;
}

bool battleMenuWaits() {
    auto* battle = BattleController::getInstance();
    if (!battle || !battle->getIsChooseOrder() || battle->getIsAutoFight() || !BattleUiLayer::isInstance()) return false;
    engine::Node* root = BattleUiLayer::getInstance()->getLayer();
    if (!root || !root->isVisible()) return false;
    for (const char* panel : {BattleUiLayer::kHeadPanel, BattleUiLayer::kLeftDownPanel,
                              BattleUiLayer::kRightDownPanel, BattleUiLayer::kMiddleDownPanel})
        if (engine::Node* n = root->seekByName(panel))
            if (n->getNumberOfRunningActions() > 0) return false;
    return true;
}

}  // namespace host
