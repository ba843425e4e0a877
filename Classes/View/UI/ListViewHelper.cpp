/*
 * Polls the registered lists and tells each item object how close its item lies to the visible
 * part, so that the object can show or hide itself. addListView() fills the registry and starts
 * the timer, update() walks it and drops lists that have no parent, and listViewUpdate() does the
 * measuring. The timer stops once the registry is empty and starts again with the next list added.
 */
#include "View/UI/ListViewHelper.h"

#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace {
const char* const kUpdateKey = "ListViewHelper::update";
engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
}  // namespace

ListViewHelper::~ListViewHelper() { scheduler()->unscheduleAllForTarget(this); }

void ListViewHelper::addListView(engine::ui::ListView* listView) {
    if (!listView) return;
    _listViews.pushBack(listView);
    // Key and target together name one timer, so a second list joins the one already running. A
    // list still without a parent at the next tick is dropped, so attach it before then.
    if (!scheduler()->isScheduled(kUpdateKey, this))
        scheduler()->schedule([this](float dt) { update(dt); }, this, 0.1f, false, kUpdateKey);
}

void ListViewHelper::update(float) {
    std::vector<engine::ui::ListView*> gone;
    auto lists = _listViews;  // a list's items may touch the registry
    for (auto* list : lists) {
        if (list->getParent())
            listViewUpdate(list);
        else
            gone.push_back(list);
    }
    for (auto* list : gone) _listViews.eraseObject(list, true);
    if (_listViews.empty()) scheduler()->unschedule(kUpdateKey, this);
}

void ListViewHelper::listViewUpdate(engine::ui::ListView* listView) {
    using Direction = engine::ui::ScrollView::Direction;
    bool verticalList = listView->getDirection() == Direction::VERTICAL;
    if (!verticalList && listView->getDirection() != Direction::HORIZONTAL) return;
    float w = verticalList ? listView->getContentSize().height : listView->getContentSize().width;
    engine::Vec2 inner = listView->getInnerContainerPosition();
    auto items = listView->getItems();
    for (int i = 0; i < int(items.size()); ++i) {
        auto* item = items.at(size_t(i));
        auto* object = dynamic_cast<ListItemWindowObject*>(item->getUserObject());
        if (!object) continue;
        float v = verticalList ? item->getPositionY() + inner.y : item->getPositionX() + inner.x;
        // v is the item's place relative to the view, and one view length of margin on either side
        // still counts as near: with w = 400 that is -400 to 800 inclusive.
        bool near = v >= -w && v <= 2 * w;
        if (near)
            object->showItem();
        else
            object->hideItem();
        if (verticalList) engine::log(near ? "i=%d显示" : "i=%d隐藏", i);
    }
}
