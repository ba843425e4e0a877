/*
 * Builds a list of spirit items to choose from and reports the choice by event. One entry lists
 * the items that fit a given wuhun, followed by greyed rows for fitting spirits the player has no
 * item for; the other lists the player's items of one type. Both fill _owned and _notOwned first
 * and then share itemListViewInit. Each row's tag carries its id, and a tap reads that tag to
 * decide between posting the selection and showing a tip. Closing without a choice posts
 * kClosedKid instead.
 */
#include "View/UI/Soul/HunLingSelectUILayer.h"

#include <algorithm>
#include <cstdio>

#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/Sprite/ColorUtil.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Soul/SoulRows.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"

namespace {
constexpr const char* kWho = "HunLingSelectUILayer";
constexpr int kItemKindDivisor = 100000;
constexpr int kItemKind = 1;
constexpr int kSoulSpiritItemType = 3;

// Gives 0 for a null item or one without its table row.
int itemKid(ItemDataManager* item) { return item && item->getItemData() ? item->getItemData()->getKeyId() : 0; }

// An item without a spirit row counts as year 0 and so sorts to the front.
int yearOf(ItemDataManager* item) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunlingItemData>("HunlingItem", itemKid(item));
    return row ? row->getYear() : 0;
}
}  // namespace

HunLingSelectUILayer::~HunLingSelectUILayer() {
    // Gives back the one retain taken for each entry when the list was filled.
    for (auto* item : _owned) item->release();
}

void HunLingSelectUILayer::onDestroyInstance() {
    // The close can start inside a touch callback of a widget in this very layer. Retain followed
    // by autorelease puts off the final release of the object and its node tree, so the callback
    // can return before they go.
    retain();
    autorelease();
    if (_layer) {
        _layer->retain();
        _layer->autorelease();
    }
    remove();
}

void HunLingSelectUILayer::show(int wuhunKid, HunLingSelectUIType mode) {
    engine::Node* root = createUiLayer(wuhunKid, mode);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

void HunLingSelectUILayer::show(HunLingSelectUIType mode) {
    engine::Node* root = createUiLayer(mode);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* HunLingSelectUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { closeButtonRespond(); }, soulrows::kCloseSound);
    _itemListView = findWidget<engine::ui::ListView>("item_ListView");
    runPopupAction(nullptr);
    partywidgets::addScrollBar(_itemListView, 8);
    return _layer;
}

// The shared start of both filled variants. It leaves the pop-up action and the scroll bar to the
// callers, which run them once the rows are in the list.
engine::Node* HunLingSelectUILayer::build(HunLingSelectUIType mode) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { closeButtonRespond(); }, soulrows::kCloseSound);
    _itemListView = findWidget<engine::ui::ListView>("item_ListView");
    _mode = mode;
    return _layer;
}

engine::Node* HunLingSelectUILayer::createUiLayer(int wuhunKid, HunLingSelectUIType mode) {
    build(mode);
    // The old entries are released before the vector is cleared, as their pointers would be lost
    // afterwards; the new ones are retained because the rows and their sorting use them from here
    // on.
    for (auto* item : _owned) item->release();
    _owned.clear();
    PlayerDataManager* player = DataManager::getInstance()->getPlayerDataManager();
    if (player)
        for (auto* item : player->getCanRongHeHunLingItemListByWuHunKid(wuhunKid)) {
            item->retain();
            _owned.push_back(item);
        }
    _notOwned = DataManager::getInstance()->getCanRongHeHunLingListByWuHunKid(wuhunKid);
    // The owned entries are items while _notOwned holds spirit ids, so each item is matched
    // through its row's getHunlingId. With {201, 202, 203} and two items of spirit 202, the first
    // removes 202, the second finds nothing, and {201, 203} stay as grey rows.
    for (auto* item : _owned) {
        auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunlingItemData>("HunlingItem", itemKid(item));
        if (!row) continue;
        auto at = std::find(_notOwned.begin(), _notOwned.end(), row->getHunlingId());
        if (at != _notOwned.end()) _notOwned.erase(at);
    }
    itemListViewInit();
    runPopupAction(nullptr);
    partywidgets::addScrollBar(_itemListView, 8);
    return _layer;
}

engine::Node* HunLingSelectUILayer::createUiLayer(HunLingSelectUIType mode) {
    build(mode);
    for (auto* item : _owned) item->release();
    _owned.clear();
    // This variant has no grey rows, so ids left by an earlier build must go.
    _notOwned.clear();
    if (PlayerDataManager* player = DataManager::getInstance()->getPlayerDataManager())
        for (auto* item : player->getItemListByType(kSoulSpiritItemType)) {
            item->retain();
            _owned.push_back(item);
        }
    itemListViewInit();
    runPopupAction(nullptr);
    partywidgets::addScrollBar(_itemListView, 8);
    return _layer;
}

void HunLingSelectUILayer::destroyUiLayer() {
    // The picker is gone before the post, so a listener can open another screen at once. The
    // deferred release in onDestroyInstance keeps this object valid for the call below.
    destroyInstance();
    sendSelectHunLingUISelectedEvent(kClosedKid);
}

void HunLingSelectUILayer::itemListViewInit() {
    if (!_itemListView) return;
    _itemListView->removeAllItems();
    // Lowest year first; the stable sort keeps items of equal year in the order the player's list
    // gave them.
    std::stable_sort(_owned.begin(), _owned.end(),
                     [](ItemDataManager* a, ItemDataManager* b) { return yearOf(a) < yearOf(b); });
    if (auto* none = findWidget<engine::Node>("noneTip_Text")) none->setVisible(false);
    if (!_owned.empty()) {
        engine::ui::Widget* model = partywidgets::loadRowTemplate(kOwnedItemFile);
        // Without the ring template the rows still appear, just with no ring icons.
        engine::ui::Widget* ringModel = model ? partywidgets::loadRowTemplate(partywidgets::kHunHuanIconLayout) : nullptr;
        for (auto* item : _owned) {
            if (!model) break;
            const int kid = itemKid(item);
            engine::ui::Widget* row = model->clone();
            row->setTag(kid);
            _itemListView->pushBackCustomItem(row);
            HunlingItemData* hunlingItem = soulrows::hunlingItem(kid, kWho);
            const int level = hunlingItem ? yearToLevel(hunlingItem->getYear()) : 0;
            partywidgets::loadImage(uilookup::seekWidget(row, "icon_Image"), item->getItemData()->getTexture());
            if (hunlingItem)
                partywidgets::setStarName(uilookup::seekWidget(row, "name_Text"), hunlingItem->getName(), level);
            // A negative cost means none was found and shows as "-", while a real cost of 0 still
            // shows "0".
            const int cost = soulrows::spiritCost(kid, kWho);
            partywidgets::setText(uilookup::seekWidget(row, "jingShen_BitmapFontLabel"),
                                  cost >= 0 ? std::to_string(cost) : "-");
            if (auto* rings = uilookup::seekWidget<engine::ui::ListView>(row, "hunHuan_ListView")) {
                // Empties the list cloned from the template, so that only this spirit's rings are
                // counted. A missing look ends the loop before its first icon.
                rings->removeAllItems();
                HunhuanData* look = hunlingItem ? soulrows::ringLook(level, kWho) : nullptr;
                const int count = hunlingItem ? soulrows::ringCount(level, kWho) : 0;
                for (int i = 0; look && ringModel && i < count; ++i) {
                    engine::ui::Widget* icon = ringModel->clone();
                    icon->setTag(i);
                    rings->pushBackCustomItem(icon);
                    partywidgets::loadImage(uilookup::seekWidget(icon, "icon_Image"), look->getIconTexture());
                }
            }
            // The ring icons show the spirit's rings; a tap on them picks the row.
            partywidgets::rowTakesTaps(row);
            partywidgets::onTouchEnd(row, _alive, [this, row] { listViewItemRespond(row); });
            // An id of 100023 gives "hunlingItem_100023". The prefix has 12 characters and an int
            // at most 11, so with the terminator 24 of the 32 bytes are enough.
            char name[32];
            std::snprintf(name, sizeof name, "hunlingItem_%d", kid);
            row->setName(name);
            TeachManager::getInstance()->addTeachNode(name, row);
        }
    }
    if (!_notOwned.empty()) {
        engine::ui::Widget* model = partywidgets::loadRowTemplate(kNotOwnedItemFile);
        for (int hunlingKid : _notOwned) {
            if (!model) break;
            engine::ui::Widget* row = model->clone();
            // The tag here is a spirit id, not an item id; listViewItemRespond tells the two kinds
            // of row apart by its range.
            row->setTag(hunlingKid);
            _itemListView->pushBackCustomItem(row);
            if (auto* icon = uilookup::seekWidget<engine::ui::ImageView>(row, "icon_Image")) {
                icon->loadTexture(DataManager::getInstance()->getHunLingHeadTexture(hunlingKid));
                ColorUtil::setGrayState(icon);
            }
            if (HunlingData* spirit = soulrows::hunling(hunlingKid, kWho))
                partywidgets::setText(uilookup::seekWidget(row, "itemName_Text"), spirit->getName());
            partywidgets::rowTakesTaps(row);
            partywidgets::onTouchEnd(row, _alive, [this, row] { listViewItemRespond(row); });
        }
    }
    // Places the rows now instead of on a later frame, so the scroll bar the callers add next
    // meets a finished list.
    _itemListView->forceDoLayout();
}

void HunLingSelectUILayer::listViewItemRespond(engine::ui::Widget* row) {
    const int tag = row->getTag();
    // Integer division picks out the item ids: 123456 / 100000 is 1 and gets posted, while a tag
    // outside 100000 to 199999 only brings up the tip and leaves the picker open.
    if (tag / kItemKindDivisor == kItemKind) {
        // May close this picker: nothing of it is touched after the post.
        sendSelectHunLingUISelectedEvent(tag);
        return;
    }
    TipsUiLayer::getInstance()->showTips(TextUtil::getInstance()->getText("rongheTip"), soulrows::kTipSeconds);
}

void HunLingSelectUILayer::sendSelectHunLingUISelectedEvent(int kid) {
    postGameEvent<SelectHunLingUISelectedEvent>([kid](SelectHunLingUISelectedEvent* e) { e->setHunLingItemKid(kid); });
}
