/*
 * Runs the tutorial steps of a script, some of which hold the player to one action while others
 * only change a setting. A holding step puts up its overlay, turns off the touches below and waits
 * for process to get the right reply; its end takes the overlay down and gives the touches back.
 * The joystick lesson also needs the map stage, which it must start and stop in pairs. The setting
 * commands act and end within begin, or act in skip if they have not begun.
 */
#include "Control/Plot/Commands/PlotEventItemTeach.h"

#include "Base/Util/GameSetDataManager.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Control/Plot/PlotMapStage.h"
#include "Control/Plot/TeachManager.h"
#include "engine/Log.h"

namespace {
PlotEventUIDelegate* ui() { return PlotEventUIDelegate::getDelegate(); }
const int kControlJoystick = 1;

// The overlay is up: the screens below take the touches, no skip, the mini-game waits.
void holdForStep() {
    // Uses the layer without a test, so callers must have checked that there is one.
    ui()->setTouchEnable(false);
    ui()->refreshSkipButton(false);
    ui()->setMiniGamePaused(true);
}

// Leaves the skip button off; a later command turns it on when it allows skipping.
void releaseAfterStep() {
    ui()->setTouchEnable(true);
    ui()->setMiniGamePaused(false);
}
}  // namespace

void PlotEventItemTeachButton::begin() {
    PlotEventItem::begin();
    if (!ui()) return endWithLog("没有剧情层");
    // An answer that arrives while the overlay goes up can end the command and with it the script,
    // so the object is held until begin returns.
    engine::RefGuard keep(this);
    ui()->showTeachButtonUi(_data);
    // If the step has already ended, its release is over too; holding now would leave the touches
    // off with nothing to turn them on.
    if (_state == EventState_Running) holdForStep();
}

void PlotEventItemTeachButton::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

void PlotEventItemTeachButton::end() {
    if (ui()) {
        ui()->hideTeachButtonUi();
        // Released before the base end, so a hold set up by the next command is not undone.
        releaseAfterStep();
    }
    PlotEventItem::end();
}

void PlotEventItemTeachTapScreen::begin() {
    PlotEventItem::begin();
    if (!ui()) return endWithLog("没有剧情层");
    engine::RefGuard keep(this);
    ui()->showTeachTapScreenUi(_data);
    if (_state == EventState_Running) holdForStep();
}

void PlotEventItemTeachTapScreen::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

void PlotEventItemTeachTapScreen::end() {
    if (ui()) {
        ui()->hideTeachTapScreenUi();
        releaseAfterStep();
    }
    PlotEventItem::end();
}

void PlotEventItemTeachJoystick::begin() {
    PlotEventItem::begin();
    _lesson = false;
    if (GameSetDataManager::getInstance()->getControlType() != kControlJoystick) return end();
    PlotMapStage* stage = PlotMapStage::getStage();
    engine::Vec2 tile(float(_data->getParameter("x")), float(_data->getParameter("y")));
    // The stage is asked last, so its lesson does not start when there is no layer to show it.
    if (!ui() || !stage || !stage->teachJoystickBegin(tile)) return endWithLog("没有地图或剧情层教摇杆");
    // Set before the overlay goes up, so that an immediate reply makes end clear the lesson away.
    _lesson = true;
    engine::RefGuard keep(this);
    ui()->showTeachJoystickUi(_data);
    if (_state != EventState_Running) return;
    ui()->setTouchEnable(false);
    ui()->refreshSkipButton(false);
}

void PlotEventItemTeachJoystick::process(std::string type, std::vector<int> params) {
    if (!compareType(type) || _state != EventState_Running || params.size() < 2) return;
    // For the tile (12, 8) a reply {12, 8} ends the lesson and {12, 7} is ignored.
    if (params[0] == _data->getParameter("x") && params[1] == _data->getParameter("y")) end();
}

void PlotEventItemTeachJoystick::end() {
    // When the lesson was passed at once there is nothing to take down, and the touches are left
    // as they were.
    if (_lesson) {
        _lesson = false;
        if (ui()) {
            ui()->hideTeachJoystickUi();
            ui()->setTouchEnable(true);
        }
        // Outside the layer test, so the stage is told to stop even if the layer has gone
        // meanwhile.
        if (PlotMapStage* stage = PlotMapStage::getStage()) stage->teachJoystickEnd();
    }
    PlotEventItem::end();
}

namespace {
void setMainUi(const PlotEventItemData* d) {
    if (PlotEventUIDelegate* layer = ui()) layer->setMainUILayerVisible(d->getParameter("visible") != 0);
    else engine::log("没有剧情层，主界面显示未改:%s", d->getDescription().c_str());
}

void addTeachNode(const PlotEventItemData* d) {
    PlotMapStage* stage = PlotMapStage::getStage();
    // Logs in both cases: no stage, or a stage that did not place or remove the marker.
    if (!stage || !stage->addTeachNode(d->getParameter("state"), d->getNodeKey(), d->getParameter("x"),
                                       d->getParameter("y")))
        engine::log("没有地图放教学标记:%s", d->getDescription().c_str());
}

void setTeachKeyId(const PlotEventItemData* d) { TeachManager::getInstance()->setTeachKeyId(d->getParameter("id")); }
}  // namespace

void PlotEventItemTeachMainUiVisible::begin() {
    PlotEventItem::begin();
    setMainUi(_data);
    end();
}

bool PlotEventItemTeachMainUiVisible::skip() {
    // A skipped script must leave the display as a played one does, so the setting is still made.
    if (_state == EventState_NotBegun) setMainUi(_data);
    return PlotEventItem::skip();
}

void PlotEventItemTeachAddTeachNode::begin() {
    PlotEventItem::begin();
    addTeachNode(_data);
    end();
}

bool PlotEventItemTeachAddTeachNode::skip() {
    if (_state == EventState_NotBegun) addTeachNode(_data);
    return PlotEventItem::skip();
}

void PlotEventItemTeachAddTeachKeyId::begin() {
    PlotEventItem::begin();
    setTeachKeyId(_data);
    end();
}

bool PlotEventItemTeachAddTeachKeyId::skip() {
    if (_state == EventState_NotBegun) setTeachKeyId(_data);
    return PlotEventItem::skip();
}
