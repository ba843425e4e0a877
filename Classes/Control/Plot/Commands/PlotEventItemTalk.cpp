/*
 * Shows a dialogue line on the plot layer and holds the script until taps end it, with end and
 * skip both taking the panel down.
 */
#include "Control/Plot/Commands/PlotEventItemTalk.h"

#include "Control/Plot/PlotEventUIDelegate.h"
#include "engine/Log.h"

void PlotEventItemTalk::begin() {
    PlotEventItem::begin();
    PlotEventUIDelegate* ui = PlotEventUIDelegate::getDelegate();
    if (!ui) {
        // Nobody can tap a panel nobody shows: waiting would stall the script.
        engine::log("没有剧情层，对话直接结束:%s", getDescription().c_str());
        end();
        return;
    }
    if (_data->getTextCount() == 0) return endWithLog("没有对话文字");
    ui->showDialogPanel(_data);
    ui->refreshSkipButton(true);
}

void PlotEventItemTalk::process(std::string type, std::vector<int>) {
    if (!compareType(type) || _state != EventState_Running) return;
    PlotEventUIDelegate* ui = PlotEventUIDelegate::getDelegate();
    // Stopping the writing leaves the state running, so one more tap is needed. Without a layer
    // the first tap ends the line.
    if (ui && !ui->isDialogTextActionOver()) {
        ui->stopDialogTextAction();
        return;
    }
    end();
}

void PlotEventItemTalk::end() {
    // Hidden before the base end runs, so a panel put up by a following line is not hidden with
    // this one.
    if (PlotEventUIDelegate* ui = PlotEventUIDelegate::getDelegate()) ui->hideDialogPanel();
    PlotEventItem::end();
}

bool PlotEventItemTalk::skip() {
    if (_state == EventState_Running)
        if (PlotEventUIDelegate* ui = PlotEventUIDelegate::getDelegate()) ui->hideDialogPanel();
    return PlotEventItem::skip();
}
