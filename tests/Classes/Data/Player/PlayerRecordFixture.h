/*
 * Gives the player tests a common start and a single record of what happened. The set-up fixes the
 * clock at noon of day 0, makes a player of type PLAYER_TYPE_SELF, and then attaches the recorder
 * and the service taps. Events, toasts and analytics all end up as lines in the recorder's one
 * list, so tests can check their order across sources; taken() hands that list over and empties
 * it.
 */
#pragma once
// A saved player on the small record tables, the trace of what it posts and
// shows, local times at UTC+8 on the injectable clock, and save rows as text.
#include <memory>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "../RecordTestTables.h"
#include "Base/Event/CalendarEvents.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PlayerStateEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "EventRecorder.h"
#include "ServiceTaps.h"
#include "engine/Clock.h"
#include "engine/Log.h"

// A save target's row as compact JSON, for comparing a row with its reload.
inline std::string rowText(SaveDataTarget* t) {
    rapidjson::Document doc;
    doc.SetObject();
    t->encode(doc, doc);
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    doc.Accept(w);
    return buf.GetString();
}

class PlayerRecordTest : public RecordTest {
protected:
    // 2026-01-10 00:00:00 at UTC+8.
    static constexpr int64_t kDay0 = 1767974400;
    static int64_t local(int day, int h = 0, int m = 0, int s = 0) {
        // The day is widened before the multiplication, so a large offset cannot overflow an int.
        // For example, local(0, 12) is 1767974400 + 43200 = 1768017600.
        return kDay0 + int64_t(day) * 86400 + h * 3600 + m * 60 + s;
    }
    // The clock wants milliseconds. In fixed mode a test moves time only by calling this again.
    static void setNow(int64_t seconds) { engine::setWallClock(engine::WallClockMode::Fixed, seconds * 1000); }

    void SetUp() override {
        RecordTest::SetUp();
        setNow(local(0, 12));
        player = PlayerDataManager::create();
        // This reference keeps the player alive for the whole test; TearDown gives it back.
        player->retain();
        player->setPlayerType(PLAYER_TYPE_SELF);
        recorder = std::make_unique<eventtest::EventRecorder>();
        recorder->listen<AddDropItemsEvent>("AddDropItemsEvent", [](AddDropItemsEvent* e) {
            std::string s;
            // Drops are joined in event order without merging, as in "111002x2,111002x2".
            for (auto* d : e->getDropItemList())
                s += (s.empty() ? "" : ",") + std::to_string(d->getItemId()) + "x" + std::to_string(d->getItemCount());
            return s;
        });
        recorder->listen<LoginRewardReceivedEvent>(
            "LoginRewardReceivedEvent", [](LoginRewardReceivedEvent* e) { return std::to_string(e->getContinuousLoginDay()); });
        recorder->listen<TopUpRewardReceivedEvent>(
            "TopUpRewardReceivedEvent", [](TopUpRewardReceivedEvent* e) { return std::to_string(e->getReceivedDay()); });
        recorder->listen<PlayerStateUpdateEvent>(
            "PlayerStateUpdateEvent", [](PlayerStateUpdateEvent* e) { return std::to_string(e->getStateKid()); });
        // The taps below keep a reference to this list, so they must not fire once the recorder is
        // gone.
        auto& lines = recorder->lines;
        // The game's own toast and analytics, each noted in the trace first.
        services = std::make_unique<servicetest::GameServices>();
        servicetest::tap(eventhooks::showTips, [&lines](const std::string& text, float) { lines.push_back("toast " + text); });
        servicetest::tap(eventhooks::labelledEvent, [&lines](const std::string& id, const std::string& label) {
            lines.push_back("analytics " + id + " " + label);
        });
        // Comes last, so that log checks in a test see nothing written during set-up.
        engine::logSink().clear();
    }
    void TearDown() override {
        services.reset();
        recorder.reset();
        eventhooks::reset();
        player->release();
        RecordTest::TearDown();
    }
    HunshiDataManager* join(int hunshiId) {
        // Each call makes a new member, so joining the same id twice gives two members of one row.
        HunshiDataManager* m = HunshiDataManager::createWithHunshiId(hunshiId);
        player->addRole(m);
        return m;
    }
    // The trace since the last call.
    std::vector<std::string> taken() {
        std::vector<std::string> out;
        // Swapping empties the list but leaves the vector itself in place, which the taps still
        // refer to.
        out.swap(recorder->lines);
        return out;
    }

    PlayerDataManager* player = nullptr;
    std::unique_ptr<eventtest::EventRecorder> recorder;
    std::unique_ptr<servicetest::GameServices> services;
};
