#include "Control/Plot/Commands/PlotEventItemSave.h"

#include "Base/Event/SaveGameEvent.h"

void PlotEventItemSave::save() {
    auto* e = new SaveGameEvent();
    e->autorelease();
    e->happen();
}

void PlotEventItemSave::begin() {
    PlotEventItem::begin();
    end();
}

void PlotEventItemSave::end() {
    // The base end may end and release the script; the running script keeps
    // this command alive until its begin has returned.
    PlotEventItem::end();
    save();
}
