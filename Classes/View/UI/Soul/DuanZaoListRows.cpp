/*
 * Keeps the list helpers that work on a row's child widgets by name and on its tag. A screen puts
 * a record's key into each row's tag, and tagAt reads it back for the chosen index, so the
 * selection needs no second table. None of the functions holds state: list, index and level come
 * in as arguments, and forgingLevel asks the player data anew at each call.
 */
#include "View/UI/Soul/DuanZaoListRows.h"

#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "View/UI/ScrollBar.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

namespace duanzaorows {

void replaceScrollBar(engine::ui::ListView* list, float offset) {
    if (!list || !list->getParent()) return;
    engine::Node* parent = list->getParent();
    parent->removeChildByTag(kScrollBarTag, true);
    auto* bar = ScrollBar::create("scrollbar/vr_slider_bg.png", "scrollbar/vr_slider.png", list,
                                  SclBarDirection::VERTICAL);
    if (!bar) return;
    const engine::Size& size = list->getContentSize();
    // The bar is centred on half the list's height: a list at x 100, 300 wide, with offset 8, puts
    // it at x 408.
    bar->setPosition(engine::Vec2(list->getPositionX() + size.width + offset, list->getPositionY() + size.height / 2));
    bar->addTouchEventListener([](ScrollBar*, ScrollBar::TouchEventType type) {
        static const char* const kNames[] = {"BEGAN", "MOVED", "ENDED"};
        engine::log("%s", kNames[int(type)]);
    });
    parent->addChild(bar, kScrollBarTag, kScrollBarTag);
}

// An index that matches no row, such as -1, hides the mark on each row that has one.
void markSelected(engine::ui::ListView* list, ssize_t index) {
    if (!list) return;
    engine::Vector<engine::ui::Widget*> rows = list->getItems();
    for (size_t i = 0; i < rows.size(); ++i)
        if (engine::Node* mark = uilookup::seekWidget(rows.at(i), "selected_Image"))
            mark->setVisible(ssize_t(i) == index);
}

void tintByLevel(engine::Node* row, int level, int forgingLevel) {
    if (engine::Node* bg = uilookup::seekWidget(row, "bg_Image"))
        bg->setColor(level > forgingLevel ? engine::Color3B(136, 136, 136) : engine::Color3B(255, 255, 255));
}

int tagAt(engine::ui::ListView* list, ssize_t index) {
    // The index is tested first because callers may pass -1 for "nothing selected".
    engine::ui::Widget* row = list && index >= 0 ? list->getItem(index) : nullptr;
    return row ? row->getTag() : 0;
}

int forgingLevel() {
    PlayerDataManager* p = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    return p ? p->getDuanzaoshiLevel() : 0;
}

}  // namespace duanzaorows
