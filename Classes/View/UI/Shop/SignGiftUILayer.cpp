/*
 * Shows a popup with a grid of gifts and a field for typing a gift code. createUiLayer looks up
 * the widgets, zeroes the grid height and then sends the rewards request; the grid stays empty
 * until handleExchangeCodeRewardsResponseEvent has checked the answer and passed its list to
 * itemScrollViewInit. That method creates the cells in one pass and places them in a second, once
 * the total height is known. Typed codes take a separate path, from the exchange button through
 * giftcode::exchange to the network manager.
 */
#include "View/UI/Shop/SignGiftUILayer.h"

#include <algorithm>
#include <vector>

#include "Base/Event/ExchangeCodeEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "Base/Util/VisibleRect.h"
#include "Data/Hub/DataManager.h"
#include "Platform/NetworkManager.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/ScrollBar.h"
#include "View/UI/Shop/GiftExchangeUILayer.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "engine/Log.h"

namespace {
constexpr float kScrollBarGap = 4;

// The element's integer member, or false when it lacks one.
bool intMember(const rapidjson::Value& e, const char* name, int& out) {
    // FindMember may only be called on a JSON object, so callers test IsObject first.
    auto it = e.FindMember(name);
    // IsInt turns down strings, fractions and numbers beyond 32 bits; out then keeps the value it
    // had.
    if (it == e.MemberEnd() || !it->value.IsInt()) return false;
    out = it->value.GetInt();
    return true;
}
}  // namespace

// The listener is registered with a plain pointer to this object, so it has to be removed before
// the object is gone.
SignGiftUILayer::SignGiftUILayer() {
    GAME_EVENT_LISTEN(ExchangeCodeRewardsResponseEvent, this, handleExchangeCodeRewardsResponseEvent);
}
SignGiftUILayer::~SignGiftUILayer() { GameEvent::removeAllGameEventListener(this); }

// Keys 1 to 30 are single days and -1 to -3 name groups of days. A day such as 0 or 31 has no
// entry, and itemScrollViewInit then leaves that cell's day label as the layout has it.
void SignGiftUILayer::fillDayLabels() {
    static const char* const kDays[] = {
        "第一天",     "第二天",     "第三天",     "第四天",     "第五天",     "第六天",     "第七天",     "第八天",
        "第九天",     "第十天",     "第十一天",   "第十二天",   "第十三天",   "第十四天",   "第十五天",   "第十六天",
        "第十七天",   "第十八天",   "第十九天",   "第二十天",   "第二十一天", "第二十二天", "第二十三天", "第二十四天",
        "第二十五天", "第二十六天", "第二十七天", "第二十八天", "第二十九天", "第三十天"};
    _dayLabels.clear();
    // The table counts from 0 and the days from 1, so day 30 reads kDays[29], the last entry; a
    // higher bound needs a longer table.
    for (int day = 1; day <= 30; ++day) _dayLabels[day] = kDays[day - 1];
    _dayLabels[-1] = "其他天数";
    _dayLabels[-2] = "最后五天";
    _dayLabels[-3] = "最后六天";
}

engine::Node* SignGiftUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    fillDayLabels();
    bindButton("exchange_Button", [this] { exchangeButtonRespond(); }, giftcode::kExchangeSound);
    bindButton("close_Button", [this] { closeButtonRespond(); }, giftcode::kCloseSound);
    _codeTextField = findWidget<engine::ui::TextField>("codeInput_TextField");
    // The callback holds its own copy of _alive and tests it before touching this, so an event
    // that comes after the screen object has gone does nothing.
    if (_codeTextField)
        _codeTextField->addEventListener([this, alive = _alive](engine::Ref* sender, engine::ui::TextField::EventType t) {
            if (*alive) textFieldEvent(sender, t);
        });
    _rootPanel = findWidget<engine::Node>(kPopupPanelName);
    // The resting position is taken before the popup action runs and before a keyboard event can
    // move the panel; textFieldEvent passes it on each time.
    if (_rootPanel) _rootPanelPos = _rootPanel->getPosition();
    _itemScrollView = findWidget<engine::ui::ScrollView>("item_ScrollView");
    // itemScrollViewInit only adds to this height, so a rebuilt screen has to start again from 0
    // or its container would come out too tall.
    _gridHeight = 0;
    runPopupAction(nullptr);
    if (_itemScrollView && _itemScrollView->getParent()) {
        if (auto* bar = ScrollBar::create("scrollbar/vr_slider_bg.png", "scrollbar/vr_slider.png", _itemScrollView,
                                          SclBarDirection::VERTICAL)) {
            const engine::Vec2 p = _itemScrollView->getPosition();
            const engine::Size s = _itemScrollView->getContentSize();
            // Takes the view's position as its lower left corner: with x 100 and width 300 the bar
            // stands at x 404, level with the middle of the view.
            bar->setPosition(engine::Vec2(p.x + s.width + kScrollBarGap, p.y + s.height / 2));
            // The bar joins the view's parent. As a child of the view it would be given a grid
            // place by the last loop of itemScrollViewInit.
            _itemScrollView->getParent()->addChild(bar, shoprow::kScrollBarZOrder);
            bar->addTouchEventListener([](ScrollBar*, ScrollBar::TouchEventType type) {
                static const char* const kNames[] = {"BEGAN", "MOVED", "ENDED"};
                engine::log("%s", kNames[int(type)]);
            });
        }
    }
    // Sent last, when the scroll view that the answer fills has been looked up and the height
    // reset.
    NetworkManager::getInstance()->sendExchangeCodeRewardsRequest();
    return _layer;
}

void SignGiftUILayer::exchangeButtonRespond() {
    giftcode::exchange(_codeTextField, findWidget<engine::ui::Button>("exchange_Button"),
                       [](std::string code) { NetworkManager::getInstance()->sendExchangeCodeKovoRequest(code); });
}

void SignGiftUILayer::textFieldEvent(engine::Ref*, engine::ui::TextField::EventType type) {
    const float h = VisibleRect::getVisibleSize().height;
    // The third argument is two thirds of the visible height, for example 640 of 960.
    giftcode::keyboardMoved(_rootPanel, type, (h + h) / 3, _rootPanelPos);
}

void SignGiftUILayer::handleExchangeCodeRewardsResponseEvent(ExchangeCodeRewardsResponseEvent* event) {
    if (event->getCode() != 1) return;  // the client has shown the network's tip
    // The answer is outside input: a wrong type anywhere is an empty grid, not a crash.
    const rapidjson::Document& json = event->getResJson();
    int result = 0;
    if (!json.IsObject() || !intMember(json, "resultCode", result)) {
        engine::log("SignGiftUILayer: the rewards answer has no integer \"resultCode\", no gifts shown");
        return;
    }
    // Another result is still a well-formed answer, so it ends here without a log line.
    if (result != 1) return;
    auto list = json.FindMember("codeRewards");
    if (list == json.MemberEnd() || !list->value.IsArray()) {
        engine::log("SignGiftUILayer: the rewards answer has no list \"codeRewards\", no gifts shown");
        return;
    }
    itemScrollViewInit(list->value);
}

// Expects a view without cells and a _gridHeight of 0, as createUiLayer leaves them, because cell
// numbering starts at 0 on each call.
void SignGiftUILayer::itemScrollViewInit(const rapidjson::Value& rewards) {
    if (!_itemScrollView || !rewards.IsArray()) return;
    shoprow::RowTemplate tmpl(kItemLayoutFile);
    // The probe is only measured and never joins the view; the column count must be known before
    // the first real cell is counted into a row.
    engine::ui::Widget* probe = tmpl.newRow(0);
    if (!probe) return;
    const engine::Size cell = probe->getContentSize();
    const float innerWidth = _itemScrollView->getInnerContainerSize().width;
    // A view narrower than one cell still shows one column.
    const int columns = cell.width > 0 ? std::max(1, int(innerWidth / cell.width)) : 1;
    // Without a DataManager the cells are still made; only the drop's texture and name are not
    // set.
    DataManager* hub = DataManager::isInstance() ? DataManager::getInstance() : nullptr;
    int i = 0;
    for (rapidjson::SizeType k = 0; k < rewards.Size(); ++k) {
        const rapidjson::Value& e = rewards[k];
        int keyId = 0, day = 0, value = 0;
        // An element that is no object gets an empty iterator. The condition below tests IsObject
        // first, so that iterator is never compared and MemberEnd is never called on a non-object.
        auto rewardsText = e.IsObject() ? e.FindMember("rewards") : rapidjson::Value::ConstMemberIterator();
        std::vector<int> numbers;
        if (!e.IsObject() || !intMember(e, "keyId", keyId) || !intMember(e, "day", day) ||
            !intMember(e, "value", value) || rewardsText == e.MemberEnd() || !rewardsText->value.IsString()) {
            engine::log("SignGiftUILayer: gift %u lacks a member or has one of the wrong type, left out", unsigned(k));
            continue;
        }
        getIntListSeparateFromString(numbers, rewardsText->value.GetString());
        // The first number is the reward id and the second the count; further numbers are ignored.
        if (numbers.size() < 2) {
            engine::log("SignGiftUILayer: gift %u has rewards \"%s\", not an id and a count, left out", unsigned(k),
                        rewardsText->value.GetString());
            continue;
        }
        const int rewardId = numbers[0], count = numbers[1];
        engine::ui::Widget* cellNode = tmpl.newRow(keyId);
        if (!cellNode) break;
        // The rising z-order keeps the children in the order of the list, which the placing loop
        // relies on when it numbers them again.
        _itemScrollView->addChild(cellNode, i, keyId);
        const bool light = value >= kHighlightValue;
        if (auto* n = shoprow::child<engine::Node>(cellNode, "selected_Image", kItemLayoutFile)) n->setVisible(light);
        if (auto* n = shoprow::child<engine::Node>(cellNode, "light_Image", kItemLayoutFile)) n->setVisible(light);
        if (auto* icon = shoprow::child<engine::ui::ImageView>(cellNode, "icon_Image", kItemLayoutFile)) {
            if (hub) icon->loadTexture(hub->getDropItemIconTexture(rewardId));
            itemicon::decorate(icon, rewardId, itemicon::kRowIconScale);
        }
        if (auto* name = shoprow::child<engine::ui::Text>(cellNode, "itemName_Text", kItemLayoutFile); name && hub)
            name->setString(hub->getDropItemName(rewardId));
        if (auto* c = shoprow::child<engine::ui::TextBMFont>(cellNode, "itemCount_BitmapFontLabel", kItemLayoutFile))
            c->setString("+" + std::to_string(count));
        if (auto* price = shoprow::child<engine::ui::TextBMFont>(cellNode, "price_BitmapFontLabel", kItemLayoutFile)) {
            // The text's one "%d" takes the value; the text is never used as a format of its own.
            if (value > 0) {
                std::string text = TextUtil::getInstance()->getText("ExchangeCodeUITip2");
                const size_t at = text.find("%d");
                if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
                price->setString(text);
            }
            price->setVisible(value > 0);
        }
        if (auto it = _dayLabels.find(day); it != _dayLabels.end())
            if (auto* d = shoprow::child<engine::ui::TextBMFont>(cellNode, "day_BitmapFontLabel", kItemLayoutFile))
                d->setString(it->second);
        cellNode->addTouchEventListener([](engine::Ref*, engine::ui::Widget::TouchEventType) {});
        // Only the first cell of each row adds height: 7 cells in 3 columns add it at i = 0, 3 and
        // 6, so cells 120 high make 360.
        if (i % columns == 0) _gridHeight += cellNode->getContentSize().height;
        // Counts placed cells, not list elements, so an element left out above leaves no gap in
        // the grid.
        ++i;
    }
    _itemScrollView->setInnerContainerSize(engine::Size(innerWidth, _gridHeight));
    // The size is read back because the cells hang from the top edge of the size the view really
    // has, which need not be the one just asked for.
    const engine::Size inner = _itemScrollView->getInnerContainerSize();
    int j = 0;
    for (engine::Node* child : _itemScrollView->getChildren()) {
        const engine::Size s = child->getContentSize();
        // Rows fill from the top while y grows upwards. With an inner size of 900 by 360, 3
        // columns and cells 120 high, j = 4 is column 1 of row 1 and lands at x 300, y 360 - 240 =
        // 120.
        child->setPosition(engine::Vec2(inner.width / columns * (j % columns), inner.height - s.height * (j / columns + 1)));
        ++j;
    }
}
