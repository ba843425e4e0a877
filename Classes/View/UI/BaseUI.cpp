#include "View/UI/BaseUI.h"

#include "Base/Event/GameEvent.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/VillageEvents.h"
#include "View/UI/TouchFilterUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/ui/Widget.h"

namespace {
const char* const kIdleTimerKey = "refreshLOLCatAction";

void postPlotReply(const std::string& type, const int* parameter) {
    postGameEvent<PlotEventProcessEvent>([&](PlotEventProcessEvent* e) {
        e->setType(type);
        if (parameter) e->addParameter(*parameter);
    });
}
}  // namespace

BaseUI::BaseUI() = default;

void BaseUI::logMissingWidget(const std::string& name, const engine::Node* from) const {
    const ScreenLayout* screen = getScreenLayout();
    // A row or an included layout names its own file.
    const std::string& above = from ? from->layoutFileAbove() : std::string();
    if (!above.empty() && !(screen && above == screen->layoutFile)) {
        uilookup::tellMissingName(from, name);
        return;
    }
    const std::string line = engine::formatLine("%s: \"%s\" has no \"%s\"", screen ? screen->screen : "screen",
                                                screen ? screen->layoutFile : "?", name.c_str());
    engine::log("%s", line.c_str());
    // The sample layouts hold every widget their screens name: one that is there and lacks it is damaged.
    if (screen && !engine::FileUtils::getInstance()->fullPathForFilename(screen->layoutFile).empty())
        engine::reportDamagedFile(screen->layoutFile, line);
}

engine::ui::Button* BaseUI::bindButton(const std::string& name, std::function<void()> onTouchEnd, int clickSound,
                                       engine::Node* root) {
    auto* button = findWidget<engine::ui::Button>(name, root);
    if (!button) return nullptr;
    button->setClickSound(clickSound);
    // The button may outlive the screen: the callback checks the screen is still there.
    button->addTouchEventListener([alive = _alive, onTouchEnd](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && *alive && onTouchEnd) onTouchEnd();
    });
    return button;
}

BaseUI::~BaseUI() {
    // The scheduler does not hold its targets.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    *_alive = false;
    if (_layer) _layer->stopAllActionsByTag(kIdleClipTag);
    engine::safeRelease(_layer);
}

void BaseUI::setLayer(engine::Node* node, bool fit) {
    if (node == _layer) return;
    engine::safeRetain(node);
    engine::safeRelease(_layer);
    _layer = node;
    if (fit && _layer) {
        _layer->setContentSize(engine::Director::getInstance()->getVisibleSize());
        engine::ui::Helper::doLayout(_layer);
    }
}

void BaseUI::resetLayer() {
    if (!_layer) return;
    engine::log("_layer must be nullptr!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
    _layer->removeFromParentAndCleanup(true);
    engine::safeRelease(_layer);
}

engine::Node* BaseUI::createUiLayer(const std::string& fileName) {
    // The loader tells a layout that is missing or damaged, once: an empty screen stands in.
    engine::Node* node = engine::CSLoader::createNode(fileName);
    if (!node) {
        node = engine::Node::create();
        node->setName(kMissingLayoutName);
    }
    node->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::Helper::doLayout(node);
    return node;
}

void BaseUI::remove() {
    if (!_layer) return;
    removeExe();
    _layer->removeFromParentAndCleanup(true);
    engine::safeRelease(_layer);
}

void BaseUI::removeExe() {
    if (_isLOLCatScheduled) stopLOLCatScheduler();
    if (_isLOLCatRunning) stopLOLCatAction();
}

void BaseUI::removeListener() { GameEvent::removeAllGameEventListener(this); }

void BaseUI::runPopupAction(engine::Node* node) {
    engine::Node* root = node ? node : _layer;
    // The stand-in of a missing layout (an empty node, told by the loader; a parent may have renamed
    // it) has no entrance and gives no replies.
    if (!root || (root->getLayoutFile().empty() && root->getChildrenCount() == 0)) return;
    engine::Node* panel = uilookup::seekWidget(root, kPopupPanelName);
    if (!panel) {
        // Told: the screen opens without its entrance, as if it had ended, so a story waiting on it goes on.
        root->runAction(engine::CallFunc::create([this, alive = _alive] {
            if (*alive) popUpActionCallBack();
        }));
        return;
    }
    addTouchFilterUILayer();
    panel->setScale(0);
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                              engine::ScaleTo::create(0.1f, 1.0f),
                                              engine::CallFunc::create([this, alive = _alive] {
                                                  if (*alive) popUpActionCallBack();
                                              })));
}

void BaseUI::popUpActionCallBack() {
    removeTouchFilterUILayer();
    pushOpenUiEvent();
    pushWaitEvent(2);
}

void BaseUI::addTouchFilterUILayer() {
    if (!_layer) return;
    if (auto* filter = TouchFilterUILayer::create()) _layer->addChild(filter, 0, kTouchFilterName);
}

void BaseUI::removeTouchFilterUILayer() {
    if (_layer) _layer->removeChildByName(kTouchFilterName, true);
}

void BaseUI::runLOLCatAction() {
    float interval = float(engine::random(1, 3));
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float dt) { refreshLOLCatAction(dt); }, this, interval, false, kIdleTimerKey);
    _isLOLCatScheduled = true;
}

void BaseUI::refreshLOLCatAction(float) {
    stopLOLCatScheduler();
    if (!_layer) return;
    auto* clip = engine::CSLoader::createTimeline(kIdleClipFile);
    if (!clip) {
        engine::log("BaseUI: idle clips \"%s\" are missing", kIdleClipFile);
        return;
    }
    // A finished clip stays on its node; drop it before the next one.
    _layer->stopAllActionsByTag(kIdleClipTag);
    clip->setTag(kIdleClipTag);
    _layer->runAction(clip);
    int n = engine::random(0, 2);
    clip->play("animation" + std::to_string(n), false);
    clip->setLastFrameCallFunc([this, alive = _alive] {
        if (*alive) runLOLCatAction();
    });
    _isLOLCatRunning = true;
}

void BaseUI::stopLOLCatScheduler() {
    engine::Director::getInstance()->getScheduler()->unschedule(kIdleTimerKey, this);
}

void BaseUI::stopLOLCatAction() {
    if (_layer) _layer->stopAllActionsByTag(kIdleClipTag);
}

void BaseUI::pushVillagePauseEvent(int state) {
    postGameEvent<VillagePauseEvent>([&](VillagePauseEvent* e) { e->setState(state); });
}

void BaseUI::pushOpenUiEvent() { postPlotReply("openui", nullptr); }

void BaseUI::pushCloseUiEvent(int result) { postPlotReply("closeui", &result); }

void BaseUI::pushWaitEvent(int kind) { postPlotReply("wait", &kind); }
