/*
 * Builds the buy dialog, in which the player sets a count, sees the total cost and confirms or
 * cancels. openDialog() makes the layout and binds the buttons. setItemKid() then reads the good's
 * row for its price and money type and fills the labels, so it has to come after createUiLayer().
 * The count buttons change _count, and the count and cost labels are rewritten from it. Confirming
 * compares the total with the player's money, then either posts the purchase and closes or opens
 * the shortage prompt.
 */
#include "View/UI/Shop/BuyConfirmUILayer.h"

#include "Base/Event/GameIds.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/DataManager.h"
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
// Each direction schedules under its own key, so unscheduling one button's repeat leaves the
// other's alone.
constexpr const char* kMinusKey = "minusBuyCount";
constexpr const char* kPlusKey = "plusBuyCount";
constexpr const char* kIconFolder = "ItemIcon/";

// A null result means the table has no such row; each caller below tests for it before reading
// fields.
template <class T>
T* shopRow(const char* table, int kid) {
    return PrototypeDataManager::getInstance()->getDataEntity<T>(table, kid);
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
}  // namespace

// Passes on every touch phase and not just the finished tap, because a hold has to start on BEGAN
// and stop on ENDED or CANCELED. A layout without the button is left as it is.
void bindCountButton(BaseUI& owner, engine::Node* root, const char* name,
                     std::function<void(engine::ui::Widget::TouchEventType)> respond) {
    auto* button = owner.findWidget<engine::ui::Button>(name, root);
    if (!button) return;
    button->addTouchEventListener([respond](engine::Ref*, engine::ui::Widget::TouchEventType type) { respond(type); });
}

// ---- the count dialog

void BuyCountDialog::openDialog() {
    resetLayer();
    // The layer has to be set before the binding below, which looks the count buttons up under
    // _layer.
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // The dialog may close while a count button is still held: the callbacks check it is there.
    bindCountButton(*this, _layer, kLeftButton, [this, alive = _alive](engine::ui::Widget::TouchEventType t) {
        if (*alive) leftButtonRespond(t);
    });
    bindCountButton(*this, _layer, kRightButton, [this, alive = _alive](engine::ui::Widget::TouchEventType t) {
        if (*alive) rightButtonRespond(t);
    });
    bindButton(kCancelButton, [this] { cancelButtonRespond(); }, kCancelSound);
    bindButton(kConfirmButton, [this] { confirmButtonRespond(); }, kConfirmSound);
    _countLabel = findWidget<engine::ui::TextBMFont>(kCountLabel);
    _costLabel = findWidget<engine::ui::TextBMFont>(kCostLabel);
    _nameText = findWidget<engine::ui::Text>(kNameText);
    _moneyIcon = findWidget<engine::Node>(kMoneyIcon);
}

// With named false the name text keeps what the layout put there.
void BuyCountDialog::showGoods(bool named, const std::string& name) {
    // The product is taken in 64 bits: 99 pieces at 30000000 come to 2970000000, more than a
    // 32-bit int holds.
    if (_costLabel) _costLabel->setString(formatMoney(int64_t(_price) * _count.count));
    if (_nameText && named) _nameText->setString(name);
    if (auto* money = dynamic_cast<engine::Sprite*>(_moneyIcon); money && DataManager::isInstance())
        money->setTexture(DataManager::getInstance()->getMoneyLittleIconTexture(_moneyType));
}

// Rewrites just the two labels that depend on the count; the name and the money icon change with
// the good alone.
void BuyCountDialog::refreshContent() {
    if (_countLabel) _countLabel->setString(std::to_string(_count.count));
    if (_costLabel) _costLabel->setString(formatMoney(int64_t(_price) * _count.count));
}

// A short tap gives one step, on release. A button held for 15 ticks steps on ticks 11 to 15 and
// once more on release, so a count of 1 ends at 7.
void BuyCountDialog::countButtonRespond(engine::ui::Widget::TouchEventType type, int by) {
    using T = engine::ui::Widget::TouchEventType;
    const char* key = by < 0 ? kMinusKey : kPlusKey;
    switch (type) {
        case T::BEGAN:
            scheduler()->schedule(
                [this, by](float dt) { by < 0 ? minusBuyCount(dt) : plusBuyCount(dt); }, this, BuyCount::kTick, false,
                key);
            break;
        case T::ENDED:
            // The release steps even after a long hold. A cancelled touch skips this and keeps the
            // count reached so far.
            _count.step(by);
            refreshContent();
            [[fallthrough]];
        case T::CANCELED:
            scheduler()->unschedule(key, this);
            // Back to zero, so that the next press has to pass the hold threshold again.
            _count.hold = 0.0f;
            break;
        case T::MOVED: break;
    }
}

void BuyCountDialog::leftButtonRespond(engine::ui::Widget::TouchEventType type) { countButtonRespond(type, -1); }
void BuyCountDialog::rightButtonRespond(engine::ui::Widget::TouchEventType type) { countButtonRespond(type, +1); }

// The elapsed time is ignored: tick() adds its fixed 0.01 for each call, and the labels are
// rewritten only when the count moved.
void BuyCountDialog::minusBuyCount(float) {
    if (_count.tick(-1)) refreshContent();
}

void BuyCountDialog::plusBuyCount(float) {
    if (_count.tick(+1)) refreshContent();
}

void BuyCountDialog::confirmButtonRespond() {
    PlayerDataManager* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    // Without player data this fails too, and the shortage prompt opens.
    if (player && player->isMoneyEnough(_moneyType, _count.count * _price)) {
        // The purchase's answer may already have closed the dialog.
        auto alive = _alive;
        sendPurchase();
        // The flag is read through the local copy, because the member goes away with the dialog.
        if (*alive) closeDialog();
        return;
    }
    engine::log("钱不够");
    showMoneyNotEnoughUILayer(_moneyType);
}

void BuyCountDialog::showMoneyNotEnoughUILayer(int moneyType) { MoneyNotEnoughUILayer::showBeside(_layer, moneyType, 1); }

// ---- the shops' goods

engine::Node* BuyConfirmUILayer::createUiLayer() {
    openDialog();
    runPopupAction(nullptr);
    return _layer;
}

// The content comes first: it reads the price that refreshContent() multiplies by the count.
void BuyConfirmUILayer::setItemKid(int kid) {
    _itemKid = kid;
    setItemContent();
    refreshContent();
}

// Integer division picks the table while the whole key id finds the row: 305 / 100 is 3, so row
// 305 of "HunjiShop". pictured and named tell whether the row supplies an icon and a name; when
// false, the layout's own stay.
void BuyConfirmUILayer::setItemContent() {
    auto* icon = findWidget<engine::ui::ImageView>(kIcon);
    std::string texture, name;
    bool named = true, pictured = true;
    int goodsKid = 0;
    bool found = true;
    switch (_itemKid / 100) {
        case 1:
            if (auto* r = shopRow<ShopData>("Shop", _itemKid)) {
                texture = r->getTexture(), name = r->getName(), goodsKid = r->getGoodsKid();
                _price = r->getPrice(), _moneyType = r->getMoneyType();
            } else found = false;
            break;
        case 2:
            if (auto* r = shopRow<BattleShopData>("BattleShop", _itemKid)) {
                texture = r->getTexture(), name = r->getName();
                _price = r->getPrice(), _moneyType = r->getMoneyType();
            } else found = false;
            break;
        case 3:
            if (auto* r = shopRow<HunjiShopData>("HunjiShop", _itemKid)) {
                texture = r->getTexture(), name = r->getName();
                _price = r->getPrice(), _moneyType = r->getMoneyType();
            } else found = false;
            break;
        case 4:
            if (auto* r = shopRow<HunlingShopData>("HunlingShop", _itemKid)) {
                // These rows give their description as the name and load no picture.
                pictured = false, name = r->getDes();
                _price = r->getPrice(), _moneyType = r->getMoneyType();
            } else found = false;
            break;
        case 5:
            if (auto* r = shopRow<HunshiShopData>("HunshiShop", _itemKid)) {
                pictured = false, named = false;
                _price = r->getPrice(), _moneyType = r->getMoneyType();
                // An offer sold as store goods takes the store row's price.
                if (r->getStoreId() != 0) {
                    // Store id 7 looks up row 19007. If that row is missing, the offer's own price
                    // and money type stay.
                    if (auto* store = shopRow<StoreData>("Store", 19000 + r->getStoreId())) {
                        _price = store->getCostCount(), _moneyType = store->getCostMoneyType();
                    }
                }
            } else found = false;
            break;
        case 6:
            if (auto* r = shopRow<CaiLiaoShopData>("CaiLiaoShop", _itemKid)) {
                texture = r->getTexture(), name = r->getName(), goodsKid = r->getGoodsKid();
                _price = r->getPrice(), _moneyType = r->getMoneyType();
            } else found = false;
            break;
        default: pictured = named = false; break;
    }
    if (!found) {
        engine::log("BuyConfirmUILayer: no shop row %d, nothing to price", _itemKid);
        pictured = named = false;
    }
    if (icon && pictured) {
        icon->loadTexture(kIconFolder + texture);
        // Only "Shop" and "CaiLiaoShop" rows set goodsKid; for the others it stays 0 and the icon
        // gets no decoration.
        if (goodsKid != 0) shoprow::decorateItemIcon(icon, goodsKid);
    }
    showGoods(named, name);
}

// The event carries the key id and the count but no price. Both are copied to locals, so the
// callback does not reach into the dialog.
void BuyConfirmUILayer::sendBuyItemEvent() {
    const int kid = _itemKid, count = _count.count;
    postGameEvent<BuyItemEvent>([kid, count](BuyItemEvent* e) {
        e->setItemKid(kid);
        e->setCount(count);
    });
}
