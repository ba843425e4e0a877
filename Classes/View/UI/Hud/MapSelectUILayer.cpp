/*
 * Fills a pop-up list with one row per destination exit and reports the row the player taps.
 * Opening by exit id looks the exit up on the current map and passes its destinations to the
 * overload that builds the screen. Each row carries its destination id as its tag, and a tap reads
 * that tag back, posts the selection and closes the screen. Opening pauses the field map and
 * closing resumes it, so the two have to stay paired.
 */
#include "View/UI/Hud/MapSelectUILayer.h"

#include <cstdio>

#include "Base/Event/SelectMapUISelectedEvent.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Village/VillageExitControler.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/RecordTables.h"
#include "View/UI/Soul/DuanZaoListRows.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

namespace {
constexpr float kScrollBarOffset = 8.0f;

// The map id is the exit id without its last two digits: exit 1203 gives 1203 / 100 = 12, and so
// do all ids from 1200 to 1299. A map without a row gives an empty name, so its list row still
// appears and can be chosen.
std::string mapName(int exitId) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<VillageMapData>("VillageMap", exitId / 100);
    if (!row) {
        engine::log("MapSelectUILayer: no \"VillageMap\" row %d for exit %d", exitId / 100, exitId);
        return "";
    }
    return row->getName();
}
}  // namespace

engine::Node* MapSelectUILayer::createUiLayer(int exitId) {
    // Stored before the lookup because the selection event reports it later. The overload taking a
    // list does not set it, so a list opened that way reports whatever id was there before, 0 at
    // first.
    _exitId = exitId;
    VillageMapControler* map = VillageMapControler::current();
    VillageExitControler* exit = map ? map->getExit(exitId) : nullptr;
    if (!exit) {
        engine::log("MapSelectUILayer: the current map %d has no exit %d", map ? map->getMapId() : 0, exitId);
        return nullptr;
    }
    return createUiLayer(exit->getToExits());
}

engine::Node* MapSelectUILayer::createUiLayer(const std::vector<int>& toExitIds) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton(kCloseButton, [this] { closeButtonRespond(); }, kCloseSound);
    _mapListView = findWidget<engine::ui::ListView>(kListView);
    // Has to be set before itemListViewInit(), which makes its rows from this member.
    _toExitIds = toExitIds;
    itemListViewInit();
    runPopupAction(_layer);
    if (_mapListView) duanzaorows::replaceScrollBar(_mapListView, kScrollBarOffset);
    pushVillagePauseEvent(1);
    return _layer;
}

void MapSelectUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

engine::ui::Widget* MapSelectUILayer::getMapItemLayout() {
    engine::Node* root = BaseUI::createUiLayer(kItemLayoutFile);
    return findWidget<engine::ui::Widget>(kPopupPanelName, root);
}

void MapSelectUILayer::itemListViewInit() {
    if (!_mapListView) return;
    _mapListView->removeAllItems();
    engine::ui::Widget* rowTemplate = getMapItemLayout();
    if (rowTemplate) {
        for (int toExitId : _toExitIds) {
            engine::ui::Widget* row = rowTemplate->clone();
            // The tag is how the id reaches listViewItemRespond(); changing it elsewhere would
            // send the player to another exit.
            row->setTag(toExitId);
            char name[32];
            std::snprintf(name, sizeof name, kRowName, toExitId);
            row->setName(name);
            _mapListView->pushBackCustomItem(row);
            if (auto* text = uilookup::seekWidget<engine::ui::Text>(row, "name_Text"))
                text->setString(mapName(toExitId));
            // The listener holds its own copy of _alive and tests it before touching this, because
            // a touch may still be delivered after the screen is gone. Only ENDED counts, so one
            // tap makes one choice.
            row->addTouchEventListener([this, alive = _alive](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                if (*alive && type == engine::ui::Widget::TouchEventType::ENDED)
                    listViewItemRespond(dynamic_cast<engine::ui::Widget*>(sender));
            });
            TeachManager::getInstance()->addTeachNode(row->getName(), row);
        }
    }
    _mapListView->addEventListener([](engine::Ref*, engine::ui::ScrollView::EventType) {});
    _mapListView->doLayout();
}

void MapSelectUILayer::listViewItemRespond(engine::ui::Widget* row) {
    if (!row) return;
    // The event goes out before the screen closes, since the row and _exitId belong to the screen.
    sendSelectMapUISelectedEvent(row->getTag());
    destroyUiLayer();
}

void MapSelectUILayer::sendSelectMapUISelectedEvent(int toExitId) {
    int exitId = _exitId;
    postGameEvent<SelectMapUISelectedEvent>([&](SelectMapUISelectedEvent* e) {
        e->setExitId(exitId);
        e->setToExitId(toExitId);
    });
}
