#include "Control/Plot/Commands/PlotEventItemSave.h"

#include "Base/Event/SaveGameEvent.h"
#include "Control/Plot/PlotEvent.h"
#include "Control/Plot/PlotEventManager.h"

void PlotEventItemSave::save() {
    postGameEvent<SaveGameEvent>();
}

void PlotEventItemSave::begin() {
    PlotEventItem::begin();
    end();
}

void PlotEventItemSave::end() {
    // The base end steps on first: the save must see the script past this
    // command, and as the last one, ended with its happened mark set. Inside a
    // running step the base end only asks for the step, so the save waits for it.
    PlotEvent* script = PlotEventManager::isInstance() ? PlotEventManager::getInstance()->getPlotEvent() : nullptr;
    const bool waits = script && script->afterNextStep(&PlotEventItemSave::save);
    // The base end may end and release the script; the running script keeps
    // this command alive until its begin has returned.
    PlotEventItem::end();
    if (!waits) save();
}
