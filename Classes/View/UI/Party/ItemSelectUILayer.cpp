/*
 * Lists the items that can be used on a member and announces a touched one once the player's rules
 * accept it. ItemChooserUI::openChooser() is the common opening sequence: load the layout, find or
 * make a list, then have itemListViewInit() fill it. A choice posts SelectItemUISelectedEvent with
 * the item id, and the listener does the rest, since the item is not consumed here.
 * refreshItemListView() later brings the existing rows in line with the stacks that remain.
 */
#include "View/UI/Party/ItemSelectUILayer.h"

#include <algorithm>
#include <vector>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/SelectItemUISelectedEvent.h"
#include "Base/Event/StoreEvents.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"

namespace {
constexpr int kMemberItemType = 1;
constexpr int kBattleOnly = 3;

PlayerDataManager* savedPlayer() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
}  // namespace

ItemSelectUILayer::ItemSelectUILayer() {
    GAME_EVENT_LISTEN(UseItemEvent, this, handleUseItemEvent);
    GAME_EVENT_LISTEN(BuyStoreGoodsEvent, this, handleBuyStoreGoodsEvent);
}

// Stops event delivery to this object and gives back the reference taken in setMember().
ItemSelectUILayer::~ItemSelectUILayer() {
    GameEvent::removeAllGameEventListener(this);
    engine::safeRelease(_member);
}

// Retaining before releasing keeps the swap sound for null on either side; setting the same member
// again changes nothing.
void ItemSelectUILayer::setMember(HunshiDataManager* member) {
    if (member == _member) return;
    engine::safeRetain(member);
    engine::safeRelease(_member);
    _member = member;
}

int ItemSelectUILayer::getShownUid() const { return _member ? _member->getUId() : 0; }

void ItemSelectUILayer::show(HunshiDataManager* member) {
    // Holds the member across remove() until createUiLayer() has retained it through setMember(),
    // in case the old layer had the last reference.
    engine::RefGuard keep(member);
    remove();
    engine::Node* root = createUiLayer(member);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

engine::Node* ItemChooserUI::openChooser(const char* layoutFile) {
    resetLayer();
    _listView = nullptr;
    setLayer(BaseUI::createUiLayer(layoutFile), true);
    bindButton("close_Button", [this] { closeButtonRespond(); }, partywidgets::kCloseSound);
    // Told as the layout's own miss whichever chooser opens it.
    _listView = uilookup::seekWidget<engine::ui::ListView>(_layer, ItemSelectUILayer::kList);
    if (!_listView) _listView = standInList();
    itemListViewInit();
    partywidgets::addScrollBar(_listView, 8);
    runPopupAction(nullptr);
    return _layer;
}

engine::ui::ListView* ItemChooserUI::standInList() {
    // The layout lacks its list (told): the list it holds under another name, or a plain one over
    // the panel, keeps the items choosable.
    if (!_layer) return nullptr;
    // Used as a queue, so lists nearer the root are found before deeper ones. The loop goes by
    // index because push_back() may reallocate the vector and invalidate iterators.
    std::vector<engine::Node*> below = _layer->getChildren();
    for (size_t i = 0; i < below.size(); ++i) {
        if (auto* list = dynamic_cast<engine::ui::ListView*>(below[i])) return list;
        for (engine::Node* child : below[i]->getChildren()) below.push_back(child);
    }
    engine::Node* panel = uilookup::seekOptionalWidget(_layer, kPopupPanelName);
    engine::Node* parent = panel ? panel : _layer;
    auto* list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // Takes the size of its parent, so the list covers the panel, or the whole layer if there is
    // no panel.
    list->setContentSize(parent->getContentSize());
    parent->addChild(list);
    return list;
}

// Item id -1 tells listeners that the chooser closed without a choice. It is sent after closing.
void ItemChooserUI::destroyUiLayer() {
    closeChooser();
    ItemSelectUILayer::sendSelectItemUISelectedEvent(-1);
}

engine::Node* ItemSelectUILayer::createUiLayer() { return openChooser(kLayoutFile); }

engine::Node* ItemSelectUILayer::createUiLayer(HunshiDataManager* member) {
    setMember(member);
    return openChooser(kLayoutFile);
}

void ItemSelectUILayer::sendSelectItemUISelectedEvent(int kid) {
    postGameEvent<SelectItemUISelectedEvent>([kid](SelectItemUISelectedEvent* e) { e->setItemKid(kid); });
}

// Both conditions must hold: type 1 with use type 2 is listed, type 1 with use type 3 is not. A
// null item is refused, so stacks without a table row never reach the list.
bool ItemSelectUILayer::isThisItemCanUse(ItemData* item) {
    return item && item->getType() == kMemberItemType && item->getUseType() != kBattleOnly;
}

engine::ui::Widget* ItemSelectUILayer::getItemItemLayout() { return partywidgets::loadRowTemplate(kRowFile); }

void ItemSelectUILayer::showNoneTip() {
    // The tip also appears when there is no list at all.
    if (auto* tip = findWidget<engine::Node>(kNoneTip)) tip->setVisible(!_listView || _listView->getItems().empty());
}

void ItemSelectUILayer::itemListViewInit() {
    if (!_listView) return;
    _listView->removeAllItems();
    std::vector<ItemDataManager*> stacks;
    if (PlayerDataManager* player = savedPlayer())
        for (const auto& kv : player->getItemMap())
            if (kv.second && isThisItemCanUse(kv.second->getItemData())) stacks.push_back(kv.second);
    // Ordered by item id, so rows do not depend on the map's iteration order.
    std::sort(stacks.begin(), stacks.end(),
              [](ItemDataManager* a, ItemDataManager* b) { return a->getItemId() < b->getItemId(); });
    engine::ui::Widget* model = stacks.empty() ? nullptr : getItemItemLayout();
    int n = 0;
    for (ItemDataManager* stack : stacks) {
        if (!model) break;
        engine::ui::Widget* row = model->clone();
        row->setTag(stack->getItemId());
        // Numbered by position from 1, while the tag holds the item id. Removing rows later does
        // not renumber the names, so they reflect the order at the time of filling.
        row->setName("itemSelectItem_" + std::to_string(++n));
        _listView->pushBackCustomItem(row);
        setListViewItemData(row, stack, true);
        TeachManager::getInstance()->addTeachNode(row->getName(), row);
        partywidgets::onTouchEnd(row, _alive, [this, row] { listViewItemRespond(row); });
    }
    _listView->doLayout();
    showNoneTip();
}

// Serves both the first fill and later refills, so everything it does must bear repeating on the
// same row.
void ItemSelectUILayer::setListViewItemData(engine::ui::Widget* row, ItemDataManager* stack, bool withParticle) {
    if (!row || !stack) return;
    ItemData* item = stack->getItemData();
    if (!item) {
        engine::log("ItemSelectUILayer: no \"Item\" row %d, its row stays as it was", stack->getItemId());
        return;
    }
    partywidgets::setText(uilookup::seekWidget(row, "itemName_Text"), item->getName());
    partywidgets::setNumber(uilookup::seekWidget(row, "itemCount_BitmapFontLabel"), stack->getCount());
    engine::Node* icon = uilookup::seekWidget(row, "icon_Image");
    partywidgets::loadImage(icon, DataManager::getInstance()->getDropItemIconTexture(item->getKeyId()));
    partywidgets::setText(uilookup::seekWidget(row, "info_Text"), item->getDes());
    if (!withParticle || !icon) return;
    // The particle is added at 1, so 2 keeps the icon in front of it where both sit under the
    // frame.
    icon->setLocalZOrder(2);
    engine::Node* frame = uilookup::seekWidget(row, "icon_bg_Image");
    // A refill keeps the one particle it has.
    if (!frame || frame->getChildByName(kParticleFile)) return;
    if (auto* particle = engine::ParticleSystemQuad::create(kParticleFile)) {
        // The check above finds the particle by this name; without it each refill would add
        // another.
        particle->setName(kParticleFile);
        particle->setScaleX(0.4f);
        particle->setScaleY(0.3f);
        particle->setPosition(engine::Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
        frame->addChild(particle, 1);
    }
}

// Checks before announcing: there must be a player and a member, and isRoleItemCanUse() must
// agree. On refusal its text is shown as a tip and no event is sent.
void ItemSelectUILayer::listViewItemRespond(engine::ui::Widget* row) {
    const int kid = row->getTag();
    PlayerDataManager* player = savedPlayer();
    if (!player || !_member) {
        engine::log("ItemSelectUILayer: no member to use item %d on", kid);
        return;
    }
    std::string refusal;
    if (!player->isRoleItemCanUse(kid, _member, refusal)) {
        TipsUiLayer::getInstance()->showTips(refusal, kTipSeconds);
        return;
    }
    sendSelectItemUISelectedEvent(kid);
}

// Updates or removes the rows already there. An item gained since the last fill gets no row until
// itemListViewInit() runs again.
void ItemSelectUILayer::refreshItemListView() {
    if (!_listView) return;
    PlayerDataManager* player = savedPlayer();
    // The index advances only past rows that stay. If the second of three rows is removed at i =
    // 1, the third moves to 1 and is examined next.
    for (size_t i = 0; i < _listView->getItems().size();) {
        engine::ui::Widget* row = _listView->getItems().at(i);
        // With no player each lookup gives null, so the list empties.
        ItemDataManager* stack = player ? player->getItem(row->getTag()) : nullptr;
        if (stack && stack->getCount() > 0) {
            setListViewItemData(row, stack, true);
            ++i;
        } else {
            _listView->removeItem(ssize_t(i));
        }
    }
    // Comes after the loop because the tip depends on whether any row is left.
    showNoneTip();
}
