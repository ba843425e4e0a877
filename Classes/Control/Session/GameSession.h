#pragma once
#include <unordered_map>
#include <vector>

#include "Base/Util/Singleton.h"
#include "Platform/PaymentDataSource.h"
#include "engine/Ref.h"

class CommodityDataManager;

// The order of a session, from the log-in to the log-out. The data hub reads
// the save and keeps the records; the session starts the services around them
// (stories and the tutorial, tasks, achievements, the goods on sale, orders,
// payment, the social service) in their turn, and ends them all at the log-out.
class GameSession : public engine::Ref, public PaymentDataSource {
public:
    GAME_SINGLETON_INIT(GameSession);

    ~GameSession() override;
    bool init() { return true; }

    // Once the tables have loaded: the saved game continued, else a new one.
    // A second call changes nothing.
    void startGame();
    // On arriving in the field: the play clock, the paid goods not yet
    // delivered, the notice of a save that could not be read.
    void enterGame();
    // The log-out's teardown: the services, the hub, then the session. Safe
    // with any of them never made; the next log-in starts from nothing.
    static void end();

    std::vector<int> getPaymentCommodityAllKeys() override;
    PaymentCommodity* getPaymentCommodity(int keyId) override;

private:
    GameSession() = default;
    void continueGame();
    void newGame();
    // The "Store" rows of this distribution platform.
    void initCommodities();

    std::unordered_map<int, CommodityDataManager*> _commodities;
};
