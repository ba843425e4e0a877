/*
 * Takes a purchase from the order to the delivery of its goods. A paid purchase waits in
 * _pendingKeyIds from the moment it goes to the platform until onPaymentFinishCallBack matches a
 * result to it; a success then goes on to deliver. A free order skips the platform: it is settled
 * in the order journal first and then joins the same delivery. Login calls are passed to the
 * installed platform, and those only the Midas platform knows do nothing while another one is
 * installed.
 */
#include "Platform/PaymentManager.h"

#include "Base/Event/StoreEvents.h"
#include "Data/Save/SaveManager.h"
#include "Platform/CommodityDataManager.h"
#include "Platform/OrderDataManager.h"
#include "Platform/PlatformHooks.h"
#include "Platform/UMengStatistics.h"
#include "engine/Log.h"

namespace {
const char* const kPayFailedTip = "payFailed";
const char* const kPayHeldTip = "payHeld";

// The gift bags paid by WeChat without the text-message way.
bool isWeChatGroup(int keyId) { return keyId == 19201 || keyId == 19202 || keyId == 19206; }

// The Store row behind a commodity, when it is one of ours.
StoreData* storeRowOf(PaymentCommodity* commodity) {
    // The cast yields null for a null commodity as well as for one of another class, so callers
    // cover an unknown key and a foreign commodity with one test.
    auto* c = dynamic_cast<CommodityDataManager*>(commodity);
    return c ? c->getStoreData() : nullptr;
}
}  // namespace

PaymentManager::PaymentManager() : _platform(new PaymentPlatformMidas()) {}

PaymentManager::~PaymentManager() { engine::safeRelease(_platform); }

bool PaymentManager::init() {
    _platform->init();
    return true;
}

void PaymentManager::setPlatform(PaymentPlatform* platform) {
    // Null is refused so that _platform stays usable without a check elsewhere. Installing the
    // present platform again is refused too: the release below could destroy the very object being
    // stored.
    if (!platform || platform == _platform) return;
    engine::safeRelease(_platform);
    _platform = platform;
    _platform->init();
}

void PaymentManager::initCommodity(PaymentDataSource* source) {
    if (!source) return;
    for (int key : source->getPaymentCommodityAllKeys()) addCommodity(source->getPaymentCommodity(key));
}

void PaymentManager::addCommodity(PaymentCommodity* commodity) {
    if (!commodity) return;
    // emplace keeps the first commodity of an id; a later one with the same id is ignored. The
    // pointer is borrowed, so the commodity must outlive its entry here.
    _commodities.emplace(commodity->getCommodityId(), commodity);
}

int PaymentManager::getKeyIdByCode(const std::string& code) const {
    // Walks the keys in ascending order, so the lowest key id wins when commodities share a code.
    for (const auto& kv : _commodities)
        if (kv.second->getCommodityCode() == code) return kv.first;
    return 0;
}

PaymentCommodity* PaymentManager::getCommodityByKeyId(int keyId) const {
    auto it = _commodities.find(keyId);
    return it == _commodities.end() ? nullptr : it->second;
}

std::vector<int> PaymentManager::getCommodityKeys() const {
    std::vector<int> keys;
    for (const auto& kv : _commodities) keys.push_back(kv.first);
    return keys;
}

std::string PaymentManager::orderText(const std::string& code, int payMethod, const std::string& name, int price) {
    // Code "A1", method 2, name "Gems" and price 6 give "A1,2,Gems,6".
    return code + "," + std::to_string(payMethod) + "," + name + "," + std::to_string(price);
}

// Without a pay method no purchase starts: nothing is queued and the platform is not called.
void PaymentManager::pay(int) { platformhooks::tips(PaymentPlatformMidas::kBillingClosedTip); }

// isInstance is asked first, so the check does not create the save store; while there is none,
// nothing is refused.
bool PaymentManager::refusedWhileSavesHeld(int keyId) {
    // No game save would hold goods paid now: no money is taken while the game
    // cannot keep what it sells.
    if (!SaveManager::isInstance() || !SaveManager::getInstance()->holdsGameWrites()) return false;
    engine::log("PaymentManager: no game save can be written now, commodity %d is not sold", keyId);
    platformhooks::tipsByKey(kPayHeldTip);
    return true;
}

void PaymentManager::pay(int keyId, int payMethod) {
    PaymentCommodity* commodity = getCommodityByKeyId(keyId);
    StoreData* row = storeRowOf(commodity);
    if (!row) {
        engine::log("PaymentManager: no commodity %d to pay for", keyId);
        return;
    }
    // Asked again although the dialog openers ask too: the store's state can change while a dialog
    // is open, and pay can be called without one.
    if (refusedWhileSavesHeld(keyId)) return;
    showWaitingUI();
    engine::log("======pay keyId = %d", keyId);
    // Queued before the platform is called, because it may end the purchase within that call. The
    // waiting screen is up by then for the same reason: shown afterwards, it would outlast the
    // answer.
    _pendingKeyIds.push_back(keyId);
    _platform->pay(orderText(row->getCode(), payMethod, row->getName(), row->getCostCount()));
}

void PaymentManager::showRechargeConfirmUI(int keyId) {
    if (refusedWhileSavesHeld(keyId)) return;
    if (isWeChatGroup(keyId)) {
        pay(keyId, PayMethod_WeChat);
        return;
    }
    if (platformhooks::showRechargeConfirm) platformhooks::showRechargeConfirm(keyId, 2, true);
}

void PaymentManager::showRecharge3ConfirmUI(int keyId) {
    if (refusedWhileSavesHeld(keyId)) return;
    // For 19201 the hook gets 3 and false, for a key outside the WeChat group 3 and true.
    if (platformhooks::showRechargeConfirm) platformhooks::showRechargeConfirm(keyId, 3, !isWeChatGroup(keyId));
}

void PaymentManager::showRecharge4ConfirmUI(int keyId) {
    if (refusedWhileSavesHeld(keyId)) return;
    if (platformhooks::showRechargeConfirm) platformhooks::showRechargeConfirm(keyId, 4, false);
}

void PaymentManager::freePay(int keyId) {
    // Key 19201 gives free order 201.
    int freeId = keyId - kFreeOrderOffset;
    auto* journal = OrderDataManager::getInstance();
    // Both tests come before the journal is touched, so a refused call uses up no free order. An
    // id without an entry counts as 0.
    if (journal->getFreeOrderCount(freeId) <= 0 || !storeRowOf(getCommodityByKeyId(keyId))) {
        engine::log("PaymentManager: no free order %d of commodity %d, nothing delivered", freeId, keyId);
        hideWaitingUI();
        return;
    }
    // Settled in the journal before the delivery, so a kill before the next
    // game save re-delivers it instead of losing it.
    journal->settleFreeOrder(freeId, keyId);
    deliver(keyId, true);
}

void PaymentManager::onPaymentFinishCallBack(bool success, const std::string& code, const std::string& error) {
    // The oldest purchase of this code; a failure without a code fails the oldest purchase.
    auto it = _pendingKeyIds.begin();
    // With 19201 and 19202 waiting, a success carrying the code of 19202 takes the second entry
    // and leaves 19201 waiting.
    for (; it != _pendingKeyIds.end(); ++it) {
        PaymentCommodity* c = getCommodityByKeyId(*it);
        if ((c && c->getCommodityCode() == code) || (!success && code.empty())) break;
    }
    if (it == _pendingKeyIds.end()) {
        // A replayed or forged result: there is no purchase of this code to finish.
        engine::log("PaymentManager: result for code \"%s\" without a purchase of it in progress, ignored",
                    code.c_str());
        return;
    }
    // Removed before the delivery, so a repeated result finds no entry left for this purchase, and
    // a listener that starts another purchase cannot invalidate the iterator in use.
    _pendingKeyIds.erase(it);
    if (!success) {
        engine::log("Fail, error = %s", error.c_str());
        platformhooks::tipsByKey(kPayFailedTip);
        hideWaitingUI();
        return;
    }
    deliver(getKeyIdByCode(code), false);
}

void PaymentManager::deliver(int keyId, bool journalled) {
    PaymentCommodity* commodity = getCommodityByKeyId(keyId);
    const std::string code = commodity ? commodity->getCommodityCode() : std::string();
    engine::log("Success, code = %s", code.c_str());
    engine::log("CommodityKeyID = %d", keyId);
    StoreData* row = storeRowOf(commodity);
    if (commodity) {
        // A free order is already in the journal through settleFreeOrder, so its event is posted
        // here with the last argument set instead of through the commodity.
        if (journalled) postBuyStoreGoods(keyId, BuyStoreGoodsEvent::Type_Purchase, false, true);
        else commodity->sendCommodityBuyEvent();
        UMengStatistics::sendEventStatisticsByType("首次付费点", row ? row->getName() : std::string(), true);
        UMengStatistics::sendEventStatisticsByType(
            "首次付费任务", platformhooks::mainTaskName ? platformhooks::mainTaskName() : std::string(), true);
    }
    // Reached for an unknown key as well, so the waiting screen does not stay up when nothing was
    // delivered.
    hideWaitingUI();
}

void PaymentManager::showWaitingUI() {
    if (platformhooks::setEffectsEnabled) platformhooks::setEffectsEnabled(false);
    if (platformhooks::showWaiting) platformhooks::showWaiting();
}

void PaymentManager::hideWaitingUI() {
    if (platformhooks::hideWaiting) platformhooks::hideWaiting();
    if (platformhooks::setEffectsEnabled) platformhooks::setEffectsEnabled(true);
}

void PaymentManager::moreGames() { _platform->moreGames(); }
void PaymentManager::login() { _platform->login(); }

void PaymentManager::setUserName(const std::string& name) {
    // The name becomes part of the save files' names.
    bool safe = name.size() <= kMaxUserNameLength && name.find("..") == std::string::npos;
    // Read as unsigned char so that the bytes of UTF-8 names, 0x80 and above, pass the lower
    // bound; as signed values they would be negative and fail it. The length limit counts bytes
    // too: 128 hold 42 characters of three bytes each.
    for (unsigned char c : name) safe = safe && c >= 0x20 && c != 0x7f && c != '/' && c != '\\';
    if (!safe) {
        engine::log("PaymentManager: a user id unfit for a file name is refused");
        return;
    }
    if (auto* m = midas()) m->setUserName(name);
}

std::string PaymentManager::getUserName() const {
    auto* m = midas();
    return m ? m->getUserName() : std::string();
}

void PaymentManager::loginSuccess() {
    if (auto* m = midas()) m->loginSuccess();
}

void PaymentManager::loginFailed() {
    if (auto* m = midas()) m->loginFailed();
}

void PaymentManager::logout() {
    // Only the host's callback comes here; asking the host to log out again
    // would answer its own report and loop.
    if (auto* m = midas()) m->logoutReportedByHost();
}

void PaymentManager::isFirstGame() {
    if (auto* m = midas()) m->isFirstRunGame();
}
