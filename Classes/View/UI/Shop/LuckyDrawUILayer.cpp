/*
 * Runs the lucky-draw screen, with two tabs, numbered draw buttons and a free first draw on a
 * timer. A press passes the checks in drawButtonRespond and then either pays through
 * PaymentManager or posts a BuyStoreGoodsEvent. Results come back as a LuckyDrawEvent, are stored
 * by the current tab and are revealed one at a time, each effect's done event calling for the
 * next. _tab and _revealIndex are the state these steps share. Listeners last from constructor to
 * destructor, while the timer starts in createUiLayer.
 */
#include "View/UI/Shop/LuckyDrawUILayer.h"

#include <string>

#include "Base/Event/CalendarEvents.h"
#include "Base/Event/GameIds.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Event/StoreEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunshiDataManager.h"
#include "Platform/PaymentManager.h"
#include "View/UI/Battle/CatchedEffectUILayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Soul/HunLingGetEffectUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

namespace {
// The scheduler finds the timer by this key together with the target, so schedule and unschedule
// must use the same pair.
constexpr const char* kTimerKey = "LuckyDrawUILayer.freeTime";
constexpr float kTipSeconds = 2.0f;
constexpr int kCloseSound = 6008;

// Null when there is no DataManager instance; callers test the result before using it.
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// For example, "draw_", 2 and "_Button" give "draw_2_Button", the way the layout names its
// numbered nodes.
std::string numbered(const char* head, int n, const char* tail) { return head + std::to_string(n) + tail; }

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}
}  // namespace

// Listening starts here and not in createUiLayer, so rebuilding the layer does not register the
// handlers twice.
LuckyDrawUILayer::LuckyDrawUILayer() {
    GAME_EVENT_LISTEN(LuckyDrawEvent, this, handleLuckyDrawEvent);
    GAME_EVENT_LISTEN(HunLingGetEffectDoneEvent, this, handleHunLingGetEffectDoneEvent);
    GAME_EVENT_LISTEN(CatchEffectDoneEvent, this, handleCatchEffectDoneEvent);
}

// Both the listeners and the timer callback refer to this object, so they have to go before it
// does.
LuckyDrawUILayer::~LuckyDrawUILayer() {
    GameEvent::removeAllGameEventListener(this);
    engine::Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
}

// Draws are numbered from 1 and slots from 0, so draw 1 fills slot 0. A number outside 1 to kDraws
// is ignored.
void LuckyDrawUILayer::setStoreData(int draw, StoreData* row) {
    if (draw >= 1 && draw <= kDraws) _storeData[draw - 1] = row;
}

engine::Node* LuckyDrawUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { closeButtonRespond(); }, kCloseSound);
    if (auto* first = findWidget<engine::Node>("draw_1_Button")) TeachManager::getInstance()->addTeachNode("draw_1_Button", first);
    for (int n = 1; n <= kDraws; ++n) bindButton(numbered("draw_", n, "_Button"), [this, n] { drawButtonRespond(n); });
    for (int n = 1; n <= 2; ++n) {
        const std::string name = numbered("tag_", n, "_Button");
        // Of the two tabs only the second is registered with TeachManager.
        if (n == 2)
            if (auto* tab = findWidget<engine::Node>(name)) TeachManager::getInstance()->addTeachNode(name, tab);
        bindButton(name, [this, name] { tagButtonsRespond(findWidget<engine::Node>(name)); });
    }
    auto* store = PrototypeDataManager::getInstance();
    for (int n = 1; n <= kDraws; ++n) {
        // The draws' rows must have consecutive key ids: draw 3 reads kFirstStoreKid + 2.
        StoreData* row = store->getDataEntity<StoreData>("Store", kFirstStoreKid + n - 1);
        if (!row) engine::log("LuckyDrawUILayer: no \"Store\" row %d", kFirstStoreKid + n - 1);
        setStoreData(n, row);
        // Comes after setStoreData because it reads the row back. For draw 1, refreshTimeState()
        // below may hide the price again when the draw is free.
        showDrawPrice(n, true);
    }
    refreshTimeState();
    // Calls updateFreeTime once a second; the false means the timer does not start paused.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { updateFreeTime(dt); }, this, 1.0f,
                                                              false, kTimerKey);
    setShown(findWidget<engine::Node>("hunShi_Panel"), true);
    setShown(findWidget<engine::Node>("hunLing_Panel"), false);
    // Overrides the two panel settings above when _tab is 2, so a rebuilt screen keeps its tab.
    selectTagButton(_tab);
    // Brings the day's count up to date before refreshLuckyTimesState() reads it.
    if (PlayerDataManager* p = player()) p->updateLuckyDrawTimesState();
    refreshLuckyTimesState();
    runLOLCatAction();
    runPopupAction(nullptr);
    pushVillagePauseEvent(1);
    return _layer;
}

void LuckyDrawUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

// A draw's price area: its currency's icon and price, or the picture of a channel price.
void LuckyDrawUILayer::showDrawPrice(int draw, bool shown) {
    auto* icon = findWidget<engine::ui::ImageView>(numbered("moneyIcon_", draw, "_Image"));
    auto* cost = findWidget<engine::ui::TextBMFont>(numbered("cost_", draw, "_BitmapFontLabel"));
    auto* picture = findWidget<engine::Node>(numbered("price_", draw, "_Image"));
    StoreData* row = getStoreData(draw);
    const bool channel = row && row->getCostMoneyType() == MoneyTypeKid_RMB;
    // A costless row has no currency to show the icon of.
    if (icon && row && !channel && shown && row->getCostMoneyType() != MoneyTypeKid_None) {
        icon->loadTexture(DataManager::getInstance()->getMoneyLittleIconTexture(row->getCostMoneyType()));
        icon->ignoreContentAdaptWithSize(true);
    }
    // The text is set even while hidden, so it is right as soon as the label is shown.
    if (cost && row) cost->setString(formatMoney(row->getCostCount()));
    setShown(icon, shown && !channel);
    setShown(cost, shown && !channel);
    // The picture and the icon with its price exclude each other: a channel price shows only the
    // picture, another price only the other two, and shown == false hides all three.
    setShown(picture, shown && channel);
}

void LuckyDrawUILayer::tagButtonsRespond(engine::Node* button) {
    if (!button) return;
    const std::string& name = button->getName();
    // The fifth character is the tab number: "tag_2_Button" has '2' at index 4, giving 2. This
    // holds for single digits only, and the size test keeps the index inside the name.
    if (name.size() > 4) selectTagButton(name[4] - '0');
}

void LuckyDrawUILayer::selectTagButton(int tab) {
    // Must run before _tab changes, because it compares the new tab with the old one to decide
    // whether to reorder the buttons.
    runTagButtonsAction(tab);
    _tab = tab;
    setShown(findWidget<engine::Node>("title_Sprite"), tab == 1);
    setShown(findWidget<engine::Node>("title2_Sprite"), tab == 2);
    for (int n = 1; n <= 2; ++n) {
        auto* panel = findWidget<engine::ui::Widget>(n == 1 ? "hunShi_Panel" : "hunLing_Panel");
        if (!panel) continue;
        panel->setVisible(tab == n);
        // Touch follows visibility, so the hidden panel does not take touches meant for the
        // visible one.
        panel->setTouchEnabled(tab == n);
    }
}

void LuckyDrawUILayer::runTagButtonsAction(int tab) {
    auto* bg = findWidget<engine::Node>("bg_ProjectNode");
    for (int n = 1; n <= 2; ++n) {
        auto* button = findWidget<engine::ui::Button>(numbered("tag_", n, "_Button"));
        if (!button) continue;
        setShown(uilookup::seekWidget(button, numbered("select_Image_", n, "")), n != tab);
        setShown(uilookup::seekWidget(button, numbered("selected_Image_", n, "")), n == tab);
        button->setBright(n == tab);
        // With the background at order 5, the chosen button goes to 6 and the other to 4, behind
        // it. Choosing the current tab again, as createUiLayer does, leaves the order as it was.
        if (tab != _tab && bg) button->setLocalZOrder(bg->getLocalZOrder() + (n == tab ? 1 : -1));
    }
}

void LuckyDrawUILayer::refreshTimeState() {
    PlayerDataManager* p = player();
    // Zero means the draw is free now; it is also the value used when there is no player data.
    const int64_t left = p ? p->getLuckyDrawFreeTime() : 0;
    if (auto* label = findWidget<engine::ui::TextBMFont>("surplusTime_BitmapFontLabel")) label->setString(timeFormat(left));
    // Draw 1 shows either its price or the free picture, never both; the same zero test drives all
    // three calls.
    showDrawPrice(1, left != 0);
    setShown(findWidget<engine::Node>("free_Image"), left == 0);
    setShown(findWidget<engine::Node>("freeBg_Image"), left != 0);
}

void LuckyDrawUILayer::refreshLuckyTimesState() {
    PlayerDataManager* p = player();
    const int today = p ? p->getLuckyDrawTimesToday() : 0;
    // At or past the limit counts as out, so the label never shows zero or a negative number.
    // Three draws short of kDailyDraws, it reads 3.
    const bool out = today >= kDailyDraws;
    setShown(findWidget<engine::Node>("timesOut_Sprite"), out);
    setShown(findWidget<engine::Node>("timesRemain_Sprite"), !out);
    if (!out)
        if (auto* label = findWidget<engine::ui::TextBMFont>("times_BitmapFontLabel"))
            label->setString(std::to_string(kDailyDraws - today));
}

bool LuckyDrawUILayer::checkFreeBox(int places) {
    PlayerDataManager* p = player();
    // Missing player data is treated like a full bag: the tip appears and the draw is refused.
    if (p && p->getHunshiBagFreeCount() >= places) return true;
    TipsUiLayer::getInstance()->showTipsByTextUtilName("hunshiBagMaxCountAndFull", kTipSeconds);
    return false;
}

void LuckyDrawUILayer::drawButtonRespond(int draw) {
    PlayerDataManager* p = player();
    StoreData* row = getStoreData(draw);
    if (!p || !row) return;
    // A screen left open past midnight (UTC+8) starts the new day's count first.
    p->updateLuckyDrawTimesState();
    // Tested ahead of the free draw, so the daily limit holds for free and paid draws alike.
    if (!p->isCanLuckyDraw()) {
        TipsUiLayer::getInstance()->showTips(TextUtil::getInstance()->getText("LuckyDrawTip1"), kTipSeconds);
        return;
    }
    // Draws 1 and 2 need one free place and draw 3 needs three; later draws skip the test. It
    // comes before any payment, so a full bag costs the player nothing.
    if (draw <= 3 && !checkFreeBox(draw == 3 ? 3 : 1)) return;
    if (draw == 1 && p->getLuckyDrawFreeTime() == 0) {
        auto* free = PrototypeDataManager::getInstance()->getDataEntity<LuckyDrawData>("LuckyDraw", kFreeRow);
        if (!free) engine::log("LuckyDrawUILayer: no \"LuckyDraw\" row %d", kFreeRow);
        // The wait restarts before the event is posted, so with a nonzero free time in the row a
        // quick second press takes the paid path.
        p->setLuckyDrawFreeTime(free ? int64_t(free->getFreeTime()) : 0);
        postGameEvent<BuyStoreGoodsEvent>([](BuyStoreGoodsEvent* e) {
            e->setGoodsKid(kFirstStoreKid);
            // The key id is the same as for a paid first draw, so this flag is what tells the two
            // apart.
            e->setIsFree(true);
        });
        return;
    }
    const int currency = row->getCostMoneyType();
    // Channel-paid rows leave here, before the game-money balance is looked at.
    if (currency == MoneyTypeKid_RMB) {
        PaymentManager::getInstance()->pay(row->getKeyId());
        return;
    }
    // A row without a currency is bought at once; isMoneyEnough is not even asked.
    if (currency == MoneyTypeKid_None || p->isMoneyEnough(currency, row->getCostCount())) sendBuyStoreGoodsEvent(row->getKeyId());
    else showMoneyNotEnoughUILayer(currency);
}

void LuckyDrawUILayer::sendBuyStoreGoodsEvent(int kid) {
    postGameEvent<BuyStoreGoodsEvent>([kid](BuyStoreGoodsEvent* e) { e->setGoodsKid(kid); });
}

void LuckyDrawUILayer::showMoneyNotEnoughUILayer(int moneyType) { MoneyNotEnoughUILayer::showBeside(_layer, moneyType, 1); }

void LuckyDrawUILayer::handleLuckyDrawEvent(LuckyDrawEvent* event) {
    // The tab open when the event arrives decides which of its lists is read and which effect is
    // played.
    if (_tab == 1) {
        _hunShiDatas = event->getHunshiDatas();
        // Starts at _revealIndex, which is not reset here; it relies on the previous sequence
        // having put it back to 0.
        showHunShiGetEffect();
    } else if (_tab == 2) {
        _hunLingItemIds = event->getHunLingItemIds();
        showHunLingGetEffect();
    }
    refreshLuckyTimesState();
}

// Each call reveals one entry and moves the index on. With three entries, calls at index 0, 1 and
// 2 show them, and the fourth finds 3 and resets to 0. An empty list shows nothing and leaves 0.
void LuckyDrawUILayer::showHunShiGetEffect() {
    if (_revealIndex < int(_hunShiDatas.size())) showCatchedEffectUILayer(_hunShiDatas.at(size_t(_revealIndex++)));
    else _revealIndex = 0;
}

// Shares _revealIndex with showHunShiGetEffect, so the two sequences must not overlap.
void LuckyDrawUILayer::showHunLingGetEffect() {
    if (_revealIndex < int(_hunLingItemIds.size())) showHunLingGetEffectUILayer(_hunLingItemIds[size_t(_revealIndex++)]);
    else _revealIndex = 0;
}

void LuckyDrawUILayer::showCatchedEffectUILayer(HunshiDataManager* member) { CatchedEffectUILayer::getInstance()->show(member); }
void LuckyDrawUILayer::showHunLingGetEffectUILayer(int itemKid) { HunLingGetEffectUILayer::getInstance()->show(itemKid); }

// The done events drive the sequence: the one after the last entry is what resets the index for
// the next draw.
void LuckyDrawUILayer::handleHunLingGetEffectDoneEvent(HunLingGetEffectDoneEvent*) { showHunLingGetEffect(); }
void LuckyDrawUILayer::handleCatchEffectDoneEvent(CatchEffectDoneEvent*) { showHunShiGetEffect(); }
