/*
 * Sets up one player for the reward tests and turns what happens to it into lines of text in a
 * single ordered trace. SetUp seeds the random numbers, loads the tables, creates the player,
 * makes it the acting one and then connects the two sources of lines: listeners for game events
 * and taps on the outside services. Both write to the recorder's lines, so their relative order
 * can be compared as well as their content. TearDown takes these apart in an order that keeps the
 * recorder and the player alive for as long as something may refer to them.
 */
#pragma once
// The reward road's test bench: the small tables, a saved player, a recorder
// on every class the road involves, and the game's outside services (sound,
// analytics, toasts) noting each call in the same trace.
#include <memory>
#include <string>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/IllustratedProcessEvent.h"
#include "Base/Event/RankEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Save/SaveManager.h"
#include "EventRecorder.h"
#include "EventTestTables.h"
#include "ServiceTaps.h"
#include "TestEnv.h"
#include "engine/Random.h"

namespace eventtest {

// Joins the drops in list order as id, "x" and count: two of item 3 and one of item 5 give
// "3x2,5x1". The separator depends on the text so far being empty, so there is no leading comma,
// and an empty list gives an empty string.
inline std::string dropsText(const engine::Vector<DropItemDataManager*>& drops) {
    std::string s;
    for (auto* d : drops) s += (s.empty() ? "" : ",") + std::to_string(d->getItemId()) + "x" + std::to_string(d->getItemCount());
    return s;
}

// A test derived from this acts on player and compares recorder->lines. It must call this SetUp
// and TearDown if it overrides them, since the base environment is entered first and left last.
class RoadTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        engine::seedRandom(7);
        // A virtual call, so a derived bench's tables are loaded here, before the player or a
        // member is created.
        loadTables();
        player = PlayerDataManager::create();
        // The fixture holds its own reference across frames; TearDown gives it back with
        // release().
        player->retain();
        player->setPlayerType(PLAYER_TYPE_SELF);
        acting = std::make_unique<eventhooks::PlayerScope>(player);
        recorder = std::make_unique<EventRecorder>();
        // The taps below capture the recorder's own list through this reference. They stay valid
        // after SetUp returns, but only while the recorder exists.
        auto& lines = recorder->lines;
        recorder->listen<AddDropItemsEvent>("AddDropItemsEvent", [](AddDropItemsEvent* e) {
            return dropsText(e->getDropItemList());
        });
        recorder->listen<AddItemEvent>("AddItemEvent", [](AddItemEvent* e) {
            return joined({e->getItemKid(), e->getCount()});
        });
        recorder->listen<AddMoneyEvent>("AddMoneyEvent", [](AddMoneyEvent* e) {
            return joined({e->getMoneyType(), e->getCount()});
        });
        recorder->listen<AddHunshiEvent>("AddHunshiEvent", [](AddHunshiEvent* e) {
            return std::to_string(e->getHunshiDM()->getKeyId());
        });
        recorder->listen<RemoveHunshiEvent>("RemoveHunshiEvent",
                                            [](RemoveHunshiEvent* e) { return std::to_string(e->getHunshiUId()); });
        // This event is listened to without a text function, so no detail of it is formatted here.
        recorder->listen<FightRankChangeEvent>("FightRankChangeEvent", nullptr);
        recorder->listen<IllustratedProcessEvent>("IllustratedProcessEvent", [](IllustratedProcessEvent* e) {
            return joined({e->getKeyId(), e->getIllustratedType()});
        });
        // The game's own services, each with a note in the trace in front of it.
        services = std::make_unique<servicetest::GameServices>();
        servicetest::tap(eventhooks::playEffect, [&lines](int id) { lines.push_back("sound " + std::to_string(id)); });
        servicetest::tap(eventhooks::currencyGained, [&lines](const std::string& name, int n, int source) {
            lines.push_back("gained " + name + " " + std::to_string(n) + " from " + std::to_string(source));
        });
        servicetest::tap(eventhooks::currencySpent, [&lines](const std::string& name, int n) {
            lines.push_back("spent " + name + " " + std::to_string(n));
        });
        servicetest::tap(eventhooks::labelledEvent, [&lines](const std::string& id, const std::string& label) {
            lines.push_back("analytics " + id + " " + label);
        });
        servicetest::tap(eventhooks::attributedEvent,
                         [&lines](const std::string& id, const std::map<std::string, std::string>& a) {
                             std::string s = "analytics " + id;
                             // The map iterates in key order, so the line reads the same whatever
                             // order the attributes were added in.
                             for (auto& kv : a) s += " " + kv.first + "=" + kv.second;
                             lines.push_back(s);
                         });
        servicetest::tap(eventhooks::showRewardItemTips,
                         [&lines](const engine::Vector<DropItemDataManager*>& drops, bool paid) {
                             lines.push_back("tips " + dropsText(drops) + (paid ? " paid" : " free"));
                         });
    }
    void TearDown() override {
        // The services go before the recorder because the taps write into its lines, and the
        // player scope goes before the player it was given is released.
        services.reset();
        recorder.reset();
        acting.reset();
        eventhooks::reset();
        player->release();
        // The managers are destroyed only if they exist, so a test that made none passes through,
        // and the next test starts without this one's data.
        if (SaveManager::isInstance()) SaveManager::destroyInstance();
        if (PrototypeDataManager::isInstance()) PrototypeDataManager::destoryInstance();
        testenv::EngineTest::TearDown();
    }

    // The small event tables; a bench on the sample data loads those instead.
    virtual void loadTables() { loadEventTables(); }

    // A member of a "Hunshi" row already in the party.
    int addMember(int hunshiId) {
        // The argument selects a table row, while the result is the new member's own uid, the
        // value to use when looking for this member later.
        auto* m = HunshiDataManager::createWithHunshiId(hunshiId);
        player->addRole(m);
        return m->getUId();
    }

    PlayerDataManager* player = nullptr;
    std::unique_ptr<EventRecorder> recorder;
    std::unique_ptr<servicetest::GameServices> services;
    // The fixture's player is the one the events change (no hub here).
    std::unique_ptr<eventhooks::PlayerScope> acting;
};

}  // namespace eventtest
