/*
 * Shows one gift-bag offer, chosen by number, and sells it. createUiLayer turns the number into a
 * Store kid, picks the layout, fills in the goods and binds the buttons; confirmButtonRespond
 * later reads the row again by that kid and pays, posts the purchase or opens the shortage prompt.
 * The screen stays open after a request and closes when BuySaleBagEvent arrives or the player
 * presses close. The two ways of closing post different events.
 */
#include "View/UI/Shop/SaleBagUILayer.h"

#include <cstdio>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/StoreEvents.h"
#include "Base/Util/CustomAction.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunshiDataManager.h"
#include "Platform/PaymentManager.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"

namespace {
constexpr int kRmb = 900003;
// Equal to MoneyNotEnoughUILayer::kSaleBagOffer, which makes a gold shortage offer row 19107
// instead of 19102.
constexpr int kOfferKind = 2;
constexpr float kParticleScale = 0.42f;
constexpr float kParticleLap = 5.0f;

void setIcon(engine::ui::ImageView* icon, int rewardId) {
    if (!icon || !DataManager::isInstance()) return;
    icon->loadTexture(DataManager::getInstance()->getDropItemIconTexture(rewardId));
    itemicon::decorate(icon, rewardId, itemicon::kRowIconScale);
}

std::string nameOf(int rewardId) {
    return DataManager::isInstance() ? DataManager::getInstance()->getDropItemName(rewardId) : std::string();
}
}  // namespace

SaleBagUILayer::SaleBagUILayer() { GAME_EVENT_LISTEN(BuySaleBagEvent, this, handleBuySaleBagEvent); }
SaleBagUILayer::~SaleBagUILayer() { GameEvent::removeAllGameEventListener(this); }

// The kid is the index into the table: 19203 - 19201 = 2 gives "giftBag_3_title.png". The range
// and the table have to grow together. Outside the range the null result leaves the layout's own
// title in place.
const char* SaleBagUILayer::titlePicture(int storeKid) {
    static const char* const kTitles[] = {"giftBag_title.png",   "giftBag_2_title.png", "giftBag_3_title.png",
                                          "giftBag_4_title.png", "giftBag_5_title.png", "giftBag_6_title.png"};
    return storeKid >= 19201 && storeKid <= 19206 ? kTitles[storeKid - 19201] : nullptr;
}

// Shows the plain layout only: no Store row is chosen, no text filled and no button bound.
engine::Node* SaleBagUILayer::createUiLayer() {
    resetLayer();
    _isRide = false;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* SaleBagUILayer::createUiLayer(int n) {
    resetLayer();
    _storeKid = n + kStoreBase;
    auto* store = PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", _storeKid);
    // Has to be known before the layout is loaded, since ride bags use another one and skip the
    // title and item rows below.
    _isRide = isRideBag(_storeKid);
    setLayer(BaseUI::createUiLayer(_isRide ? kRideLayoutFile : kLayoutFile), true);
    if (!store) engine::log("SaleBagUILayer: no Store row %d, the offer shows its layout only", _storeKid);
    if (!_isRide) {
        if (auto* title = findWidget<engine::Sprite>("title_Sprite"); title && titlePicture(_storeKid))
            title->setTexture(titlePicture(_storeKid));
        if (store) fillItems(store);
    }
    if (auto* info = findWidget<engine::ui::Text>("itemInfo_Text")) info->setString(store ? store->getDes() : "");
    if (auto* tip = findWidget<engine::ui::Text>("costTip_Text")) tip->setString(store ? store->getDes2() : "");
    bindButton("buy_Button", [this] { confirmButtonRespond(); }, kBuySound);
    bindButton("close_Button", [this] { closeButtonRespond(); }, kCloseSound);
    // A missing row does not count as free, so it shows the buy caption, not the receive one.
    const bool free = store && store->getCostCount() == 0;
    if (auto* buy = findWidget<engine::Node>("buyText_Image")) buy->setVisible(!free);
    if (auto* receive = findWidget<engine::Node>("receiveText_Image")) receive->setVisible(free);
    runBuyParticle();
    runPopupAction(nullptr);
    return _layer;
}

// Item 0 fills the large main slot; items 1, 2 and so on go to the numbered nodes. The count is
// shown for the numbered ones only.
void SaleBagUILayer::fillItems(StoreData* store) {
    const rapidjson::Value& items = store->getItems();
    if (!items.IsArray()) return;
    for (rapidjson::SizeType i = 0; i < items.Size(); ++i) {
        const rapidjson::Value& pair = items[i];
        // Checked before GetInt, which asserts on a value that is no int. A bad pair is skipped
        // but keeps its index, so the items after it stay in their own nodes.
        if (!pair.IsArray() || pair.Size() < 2 || !pair[0].IsInt() || !pair[1].IsInt()) {
            engine::log("SaleBagUILayer: Store row %d, item %u is no [id, count] pair, left out", _storeKid, unsigned(i));
            continue;
        }
        const int id = pair[0].GetInt(), count = pair[1].GetInt();
        if (i == 0) {
            setIcon(findWidget<engine::ui::ImageView>("itemIcon_Image"), id);
            if (auto* name = findWidget<engine::ui::Text>("itemName_Text")) {
                name->setString(nameOf(id));
                // Whole division picks the ids 600000 to 699999: 612345 / 100000 is 6. Such a
                // reward is a hunshi, and its name takes the colour of its star.
                if (id / 100000 == 6 && DataManager::isInstance())
                    if (HunshiDataManager* member = DataManager::getInstance()->createHunshi(id))
                        name->setTextColor(engine::Color4B(DataManager::getStarColor(member->getStar())));
            }
            continue;
        }
        char nodeName[32];
        std::snprintf(nodeName, sizeof nodeName, kItemNode, int(i));
        // The rows are meant to fit their layout; one more item than it holds is left out (logged below).
        auto* node = uilookup::seekOptionalWidget(_layer, nodeName);
        if (!node) {
            engine::log("SaleBagUILayer: %s has no %s for item %u of Store row %d", kLayoutFile, nodeName, unsigned(i),
                        _storeKid);
            continue;
        }
        // The lookups start at the item's node because every item row uses the same child names.
        setIcon(findWidget<engine::ui::ImageView>("icon_Image", node), id);
        if (auto* name = findWidget<engine::ui::Text>("name_Text", node)) name->setString(nameOf(id));
        if (auto* label = findWidget<engine::ui::TextBMFont>("count_BitmapFontLabel", node))
            label->setString("+" + formatMoney(count));
    }
}

void SaleBagUILayer::runBuyParticle() {
    auto* particle = findWidget<engine::ParticleSystem>("buy_Particle");
    auto* button = findWidget<engine::ui::Button>("buy_Button");
    if (!particle || !button) return;
    particle->setScale(kParticleScale);
    // With FREE, particles already emitted stay where they are while the emitter moves, which
    // leaves a trail around the button.
    particle->setPositionType(engine::ParticleSystem::PositionType::FREE);
    // Read before the action starts to move the emitter; the layout's position is the lower left
    // corner of the path.
    const engine::Vec2 p = particle->getPosition();
    const engine::Size b = button->getContentSize();
    // For a button of 200 by 80 and an emitter at (2, 4) the path is 196 wide and 80 - 8 - 4 = 68
    // high. Its top is then 4 + 68 = 72, which is 8 below the button's top whatever the starting
    // height.
    particle->runAction(CustomAction::createWithLeftBottomPos(
        engine::Rect(p.x, p.y, b.width - 4, (b.height - 8) - p.y), kParticleLap, 1, 1.0f, 0));
}

// The player's own close: it posts SaleBagUICloseEvent and a close event with 0, while a finished
// purchase posts only the close event, with 1.
void SaleBagUILayer::destroyUiLayer() {
    destroyInstance();
    pushSaleBagUICloseEvent(0);
    pushCloseUiEvent(0);
}

void SaleBagUILayer::closeButtonRespond() { destroyUiLayer(); }

void SaleBagUILayer::confirmButtonRespond() {
    auto* store = PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", _storeKid);
    if (!store) return;
    const int currency = store->getCostMoneyType();
    // Real money goes to the payment front without a look at the player's balance.
    if (currency == kRmb) {
        PaymentManager::getInstance()->pay(_storeKid);
        return;
    }
    PlayerDataManager* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    // Currency 0 needs no player data. With any other currency, missing player data counts as a
    // shortage and leads to the prompt.
    if (currency == 0 || (player && player->isMoneyEnough(currency, store->getCostCount()))) {
        sendBuyStoreGoodsEvent(_storeKid);
        return;
    }
    engine::log("钱不够");
    showMoneyNotEnoughUILayer(currency, kOfferKind);
}

void SaleBagUILayer::sendBuyStoreGoodsEvent(int storeKid) {
    postGameEvent<BuyStoreGoodsEvent>([storeKid](BuyStoreGoodsEvent* e) { e->setGoodsKid(storeKid); });
}

void SaleBagUILayer::showMoneyNotEnoughUILayer(int moneyType, int offerKind) {
    MoneyNotEnoughUILayer::showBeside(_layer, moneyType, offerKind);
}

void SaleBagUILayer::pushSaleBagUICloseEvent(int closeType) {
    postGameEvent<SaleBagUICloseEvent>([closeType](SaleBagUICloseEvent* e) { e->setCloseType(closeType); });
}

// Does not go through destroyUiLayer, so listeners of SaleBagUICloseEvent hear nothing when the
// bag was bought.
void SaleBagUILayer::handleBuySaleBagEvent(BuySaleBagEvent*) {
    // The purchase's own answer is still running: closing uses nothing of the screen after this.
    destroyInstance();
    pushCloseUiEvent(1);
}
