#include "View/UI/Shop/AuctionHouseBuyConfirmUILayer.h"

#include "Base/Event/PurchaseEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/AuctionHouseDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

namespace {
constexpr int kConfirmSound = 6007;
constexpr int kCancelSound = 6008;
constexpr const char* kMinusKey = "minusBuyCount";
constexpr const char* kPlusKey = "plusBuyCount";

PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
}  // namespace

AuctionHouseBuyConfirmUILayer::~AuctionHouseBuyConfirmUILayer() { engine::safeRelease(_auctionHouse); }

void AuctionHouseBuyConfirmUILayer::setAuctionHouseDM(AuctionHouseDataManager* house) {
    engine::safeRetain(house);
    engine::safeRelease(_auctionHouse);
    _auctionHouse = house;
}

engine::Node* AuctionHouseBuyConfirmUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(BuyConfirmUILayer::kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* AuctionHouseBuyConfirmUILayer::createUiLayer(int auctionHouseKid, int auctionItemKid) {
    using B = BuyConfirmUILayer;
    resetLayer();
    setLayer(BaseUI::createUiLayer(B::kLayoutFile), true);
    bindCountButton(*this, _layer, B::kLeftButton, [this, alive = _alive](engine::ui::Widget::TouchEventType t) {
        if (*alive) leftButtonRespond(t);
    });
    bindCountButton(*this, _layer, B::kRightButton, [this, alive = _alive](engine::ui::Widget::TouchEventType t) {
        if (*alive) rightButtonRespond(t);
    });
    // One good, bought once: the count stays at one.
    for (const char* name : {B::kLeftButton, B::kRightButton})
        if (auto* button = findWidget<engine::ui::Widget>(name)) button->setTouchEnabled(false);
    bindButton(B::kCancelButton, [this] { cancelButtonRespond(); }, kCancelSound);
    bindButton(B::kConfirmButton, [this] { confirmButtonRespond(); }, kConfirmSound);
    _countLabel = findWidget<engine::ui::TextBMFont>(B::kCountLabel);
    _costLabel = findWidget<engine::ui::TextBMFont>(B::kCostLabel);
    _nameText = findWidget<engine::ui::Text>(B::kNameText);
    _moneyIcon = findWidget<engine::Node>(B::kMoneyIcon);

    _auctionHouseKid = auctionHouseKid;
    _auctionItemKid = auctionItemKid;
    PlayerDataManager* p = player();
    setAuctionHouseDM(p ? p->getAuctionHouseData(auctionHouseKid) : nullptr);
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<AuctionHouseItemData>("AuctionHouseItem", auctionItemKid);
    if (row) {
        _itemId = row->getItemId();
        _moneyType = row->getMoneyType();
    } else {
        engine::log("AuctionHouseBuyConfirmUILayer: no \"AuctionHouseItem\" row %d", auctionItemKid);
    }
    const std::map<int, int> stock = _auctionHouse ? _auctionHouse->getCurrentItems() : std::map<int, int>();
    auto price = stock.find(auctionItemKid);
    _price = price != stock.end() ? price->second : 0;
    _count.count = 1;
    setItemContent();
    refreshContent();
    runPopupAction(nullptr);
    return _layer;
}

void AuctionHouseBuyConfirmUILayer::setItemContent() {
    auto* item = PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", _itemId);
    if (auto* icon = findWidget<engine::ui::ImageView>(BuyConfirmUILayer::kIcon); icon && item) {
        icon->loadTexture(item->getTexture());
        shoprow::decorateItemIcon(icon, _itemId);
    }
    if (_costLabel) _costLabel->setString(formatMoney(int64_t(_price) * _count.count));
    if (_nameText && item) _nameText->setString(item->getName());
    if (auto* money = dynamic_cast<engine::Sprite*>(_moneyIcon); money && DataManager::isInstance())
        money->setTexture(DataManager::getInstance()->getMoneyLittleIconTexture(_moneyType));
}

void AuctionHouseBuyConfirmUILayer::refreshContent() {
    if (_countLabel) _countLabel->setString(std::to_string(_count.count));
    if (_costLabel) _costLabel->setString(formatMoney(int64_t(_price) * _count.count));
}

void AuctionHouseBuyConfirmUILayer::countButtonRespond(engine::ui::Widget::TouchEventType type, int by) {
    using T = engine::ui::Widget::TouchEventType;
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    const char* key = by < 0 ? kMinusKey : kPlusKey;
    switch (type) {
        case T::BEGAN:
            scheduler->schedule([this, by](float dt) { by < 0 ? minusBuyCount(dt) : plusBuyCount(dt); }, this,
                                BuyCount::kTick, false, key);
            break;
        case T::ENDED:
            _count.step(by);
            refreshContent();
            [[fallthrough]];
        case T::CANCELED:
            scheduler->unschedule(key, this);
            _count.hold = 0.0f;
            break;
        case T::MOVED: break;
    }
}

void AuctionHouseBuyConfirmUILayer::leftButtonRespond(engine::ui::Widget::TouchEventType t) { countButtonRespond(t, -1); }
void AuctionHouseBuyConfirmUILayer::rightButtonRespond(engine::ui::Widget::TouchEventType t) { countButtonRespond(t, +1); }

void AuctionHouseBuyConfirmUILayer::minusBuyCount(float) {
    if (_count.tick(-1)) refreshContent();
}

void AuctionHouseBuyConfirmUILayer::plusBuyCount(float) {
    if (_count.tick(+1)) refreshContent();
}

void AuctionHouseBuyConfirmUILayer::cancelButtonRespond() { destroyInstance(); }

void AuctionHouseBuyConfirmUILayer::confirmButtonRespond() {
    PlayerDataManager* p = player();
    if (p && p->isMoneyEnough(_moneyType, _count.count * _price)) {
        sendBuyAuctionHouseItemEvent();
        destroyInstance();
        return;
    }
    engine::log("钱不够");
    showMoneyNotEnoughUILayer(_moneyType);
}

void AuctionHouseBuyConfirmUILayer::showMoneyNotEnoughUILayer(int moneyType) {
    MoneyNotEnoughUILayer::showBeside(_layer, moneyType, 1);
}

void AuctionHouseBuyConfirmUILayer::sendBuyAuctionHouseItemEvent() {
    const int house = _auctionHouseKid, item = _auctionItemKid;
    postGameEvent<BuyAuctionHouseItemEvent>([house, item](BuyAuctionHouseItemEvent* e) {
        e->setAhKid(house);
        e->setAhItemKid(item);
        e->setCount(1);
    });
}
