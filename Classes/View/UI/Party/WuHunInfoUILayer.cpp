/*
 * Shows one "Wuhun" record as a pop-up: picture, name, stars, description and the list of soul
 * spirits that DataManager returns for it. The kid drives the build: it selects the record, then
 * the picture and the list. Building sets the kid and record first, then binds the widgets and
 * fills the list.
 */
#include "View/UI/Party/WuHunInfoUILayer.h"

#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Director.h"
#include "engine/Log.h"

void WuHunInfoUILayer::show(int wuhunKid, int zOrder) {
    // Takes down the previous pop-up first, so repeated calls do not stack copies.
    remove();
    engine::Node* root = createUiLayer(wuhunKid);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, zOrder);
}

// Builds the bare layout only; the overload with a kid also binds the close button and fills in
// the data.
engine::Node* WuHunInfoUILayer::createUiLayer() {
    resetLayer();
    _listView = nullptr;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* WuHunInfoUILayer::createUiLayer(int wuhunKid) {
    resetLayer();
    // The old list belonged to the layer just reset, so its pointer must not outlive it.
    _listView = nullptr;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _wuhunKid = wuhunKid;
    auto* store = PrototypeDataManager::isInstance() ? PrototypeDataManager::getInstance() : nullptr;
    // Set even when null, so that a record from an earlier call is not shown for this kid.
    setWuHunData(store ? store->getDataEntity<WuhunData>("Wuhun", wuhunKid) : nullptr);
    if (!_wuhunData) engine::log("WuHunInfoUILayer: no \"Wuhun\" row %d, the pop-up stays empty", wuhunKid);
    initData();
    runPopupAction(nullptr);
    return _layer;
}

void WuHunInfoUILayer::initData() {
    bindButton("close_Button", [this] { closeButtonRespond(); }, partywidgets::kCloseSound);
    _listView = findWidget<engine::ui::ListView>(kList);
    // Runs outside the record check because the list depends on the kid alone; the close button is
    // likewise bound without a record.
    itemListViewInit();
    if (_wuhunData) {
        partywidgets::loadImage(findWidget<engine::ui::ImageView>("head_Image"),
                                DataManager::getInstance()->getWuHunHeadTexture(_wuhunKid));
        partywidgets::setStarName(findWidget<engine::ui::Text>("name_Text"), _wuhunData->getName(), _wuhunData->getStar());
        partywidgets::showStars(findWidget<engine::Node>("star_Panel"), _wuhunData->getStar());
        partywidgets::setText(findWidget<engine::ui::Text>("info_Text"), _wuhunData->getDes());
    }
    partywidgets::addScrollBar(_listView, 8);
}

engine::ui::Widget* WuHunInfoUILayer::getHunLingItemLayout() { return partywidgets::loadRowTemplate(kRowFile); }

void WuHunInfoUILayer::itemListViewInit() {
    if (!_listView) return;
    _listView->removeAllItems();
    std::vector<int> ids = DataManager::getInstance()->getCanRongHeHunLingListByWuHunKid(_wuhunKid);
    // The template is loaded only when there is something to show. If it fails to load, the loop
    // stops at once and the list stays empty.
    engine::ui::Widget* model = ids.empty() ? nullptr : getHunLingItemLayout();
    auto* store = PrototypeDataManager::getInstance();
    for (int id : ids) {
        if (!model) break;
        engine::ui::Widget* row = model->clone();
        // The tag keeps the spirit's id on the row for its touch handler.
        row->setTag(id);
        _listView->pushBackCustomItem(row);
        partywidgets::loadImage(uilookup::seekWidget(row, "icon_Image"),
                                DataManager::getInstance()->getHunLingHeadTexture(id));
        if (auto* spirit = store->getDataEntity<HunlingData>("Hunling", id))
            partywidgets::setText(uilookup::seekWidget(row, "itemName_Text"), spirit->getName());
        else
            engine::log("WuHunInfoUILayer: no \"Hunling\" row %d, its name stays as it was", id);
        partywidgets::onTouchEnd(row, _alive, [this, row] { listViewItemRespond(row); });
    }
    _listView->doLayout();
}

// A soul spirit of the list is only shown: its touch changes nothing.
void WuHunInfoUILayer::listViewItemRespond(engine::ui::Widget* row) { (void)row->getTag(); }
