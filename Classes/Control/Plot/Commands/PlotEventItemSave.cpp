#include "Control/Plot/Commands/PlotEventItemSave.h"

#include "Base/Event/SaveGameEvent.h"

void PlotEventItemSave::save() {
    postGameEvent<SaveGameEvent>();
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
