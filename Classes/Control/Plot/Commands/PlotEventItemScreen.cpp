/*
 * Puts narration, fades, flashes and a cover on the plot layer and keeps the script at a command
 * until the matching reply arrives. A command's begin asks the layer for its display, process ends
 * it only while it is running, and skip clears the display itself instead of going through end.
 * The cover needs no reply and ends inside its own begin. The signal wait shows nothing and ends
 * on a reply that carries its own number.
 */
#include "Control/Plot/Commands/PlotEventItemScreen.h"

#include "Control/Plot/PlotEventManager.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "engine/Log.h"

namespace {
PlotEventUIDelegate* ui() { return PlotEventUIDelegate::getDelegate(); }
}  // namespace

void PlotEventItemAside::begin() {
    PlotEventItem::begin();
    if (!ui()) return endWithLog("没有剧情层");
    if (_data->getTextCount() == 0) return endWithLog("没有旁白文字");
    ui()->showAsidePanel(_data);
    ui()->refreshSkipButton(true);
}

// A tap during the writing only stops the text action and leaves the state running, so the next
// tap ends the command. Without a layer the first tap ends it.
void PlotEventItemAside::process(std::string type, std::vector<int>) {
    if (!compareType(type) || _state != EventState_Running) return;
    if (ui() && !ui()->isAsideTextActionOver()) {
        ui()->stopAsideTextAction();
        return;
    }
    end();
}

void PlotEventItemAside::end() {
    if (ui()) ui()->hideAsidePanel();
    PlotEventItem::end();
}

bool PlotEventItemAside::skip() {
    if (_state == EventState_Running && ui()) ui()->hideAsidePanel();
    return PlotEventItem::skip();
}

void PlotEventItemScreen::begin() {
    PlotEventItem::begin();
    if (!ui()) return endWithLog("没有剧情层");
    ui()->refreshSkipButton(true);
    ui()->showScreenSwitch(_data->getParameter("type"));
}

void PlotEventItemScreen::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

bool PlotEventItemScreen::skip() {
    if (_state == EventState_Running && ui()) ui()->hideScreenSwitch();
    return PlotEventItem::skip();
}

void PlotEventItemScreenFlash::begin() {
    PlotEventItem::begin();
    if (!ui()) return endWithLog("没有剧情层");
    ui()->refreshSkipButton(true);
    ui()->showScreenFlash();
}

void PlotEventItemScreenFlash::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

bool PlotEventItemScreenFlash::skip() {
    if (_state == EventState_Running && ui()) ui()->hideScreenFlash();
    return PlotEventItem::skip();
}

void PlotEventItemScreenClose::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->showScreenClose();
    end();
}

// Sets the done state and asks for the next step here, in place of the base end.
void PlotEventItemScreenClose::end() {
    setEventState(EventState_Done);
    engine::log("事件项结束:id=%d", _data->getId());
    // Steps on after the cover, so no script waits behind it. Begun early by
    // its script, the request is dropped and the first step goes on instead.
    PlotEventManager::getInstance()->eventNextItem();
}

bool PlotEventItemScreenClose::skip() {
    if (_state == EventState_Running && ui()) ui()->hideScreenClose();
    return PlotEventItem::skip();
}

void PlotEventItemWait::begin() {
    if (_state == EventState_Running) return;  // the skip begins a running wait again
    PlotEventItem::begin();
    if (!isPostedSignal(_data->getParameter("type"))) endWithLog("没有界面发出这个等待信号");
}

// With "type" 2, a reply {2} ends the wait, while {1} or an empty list leaves it running.
void PlotEventItemWait::process(std::string type, std::vector<int> params) {
    if (!compareType(type) || _state != EventState_Running) return;
    if (!params.empty() && params[0] == _data->getParameter("type")) end();
}
