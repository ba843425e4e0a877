/*
 * Keeps one tree of story widgets that appears when a script starts running and goes when it
 * stops. The running event drives createUiLayer and removeUiLayer, while the battle and mini-game
 * handlers carry the living tree from scene to scene through moveTree instead of building it
 * again. The layer itself is the delegate installed in PlotEventUIDelegate; its root and its
 * widget lookups go through the PlotScreen it holds. Widgets it must reach outside the tree's own
 * lifetime are retained, and shutdown silences the listeners before it takes the tree down.
 */
#include "View/UI/Plot/PlotEventUILayer.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/BattleEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Util/RichTextEx.h"
#include "Control/Battle/BattleScreens.h"
#include "View/UI/Plot/MultipleChoiceHunShiUILayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace {

// A function-local static exists from its first use, so the finder can be set during start-up. It
// is handed out by reference because setFieldSceneFinder assigns through it.
std::function<engine::Node*()>& fieldSceneFinder() {
    static std::function<engine::Node*()> finder;
    return finder;
}

// The field scene lies at the bottom of the scene stack, under a battle or a mini-game.
engine::Node* fieldScene() {
    // An unset finder, or one that answers null, falls through to the scene stack.
    if (fieldSceneFinder()) {
        if (engine::Node* n = fieldSceneFinder()()) return n;
    }
    auto* director = engine::Director::getInstance();
    const auto& stack = director->getSceneStack();
    return stack.empty() ? director->getRunningScene() : stack.front();
}

// The scene asked for last: the stack changes at once, the running scene a pass later.
engine::Node* topScene() {
    auto* director = engine::Director::getInstance();
    const auto& stack = director->getSceneStack();
    // With a battle pushed over the field the stack is [field, battle]: back() gives the battle,
    // where fieldScene takes front().
    return stack.empty() ? director->getRunningScene() : stack.back();
}

}  // namespace

void PlotEventUILayer::setFieldSceneFinder(std::function<engine::Node*()> finder) {
    fieldSceneFinder() = std::move(finder);
}

PlotEventUILayer* PlotEventUILayer::getInstance() {
    // The cast fails for an empty slot and for a delegate of another type; in both cases a new
    // layer takes the slot.
    if (auto* layer = dynamic_cast<PlotEventUILayer*>(PlotEventUIDelegate::getDelegate())) return layer;
    auto* layer = new PlotEventUILayer();
    // The creation reference is given up here, so the delegate slot is what keeps the layer alive.
    layer->autorelease();
    PlotEventUIDelegate::setDelegate(layer);
    return layer;
}

bool PlotEventUILayer::isInstance() { return dynamic_cast<PlotEventUILayer*>(PlotEventUIDelegate::getDelegate()); }

void PlotEventUILayer::destroyInstance() {
    auto* layer = dynamic_cast<PlotEventUILayer*>(PlotEventUIDelegate::getDelegate());
    if (layer) PlotEventUIDelegate::setDelegate(nullptr);
}

PlotEventUILayer::PlotEventUILayer() : _screen(new PlotScreen()) {
    // Missing widgets are reported against this layout unless bind or find lends another one for a
    // lookup.
    _screen->_own = &kScreen;
    GAME_EVENT_LISTEN(PlotEventRunningEvent, this, eventRunningProcess);
    GAME_EVENT_LISTEN(MultipleChoiceHunShiSelectedEvent, this, choiceHunShiUiProcess);
    // The battle's handlers move the layer through the battle screens; the mini-game
    // events' own handlers have run by now: their scene is pushed, or popped.
    GameEvent::addGameEventListener(typeid(MiniGame1BeginEvent), this, [this](engine::EventCustom*) {
        miniGame1BeginProcess();
    });
    GameEvent::addGameEventListener(typeid(MiniGame1DoneEvent), this, [this](engine::EventCustom*) {
        miniGame1EndProcess();
    });
}

PlotEventUILayer::~PlotEventUILayer() {
    *_alive = false;
    // This may be the second run, after uninstalled(): by then the teach node is null and there is
    // no root left to remove.
    shutdown();
    for (auto& kv : _functionButtonMap) kv.second->release();
    _functionButtonMap.clear();
    engine::safeRelease(_screen);
}

void PlotEventUILayer::shutdown() {
    GameEvent::removeAllGameEventListener(this);
    cancelTeachWait();
    // Shown again while the pointer is still held; after the next step the layer has nothing left
    // to restore it through.
    if (_teachNode) _teachNode->setVisible(true);
    setTeachNode(nullptr);
    removeUiLayer();
}

BaseUI* PlotEventUILayer::getScreen() const { return _screen; }

engine::ui::Button* PlotEventUILayer::bind(const ScreenLayout& layout, const std::string& name,
                                           std::function<void()> onTouchEnd, int clickSound, engine::Node* root) {
    // Lent for this one lookup: getScreenLayout prefers _reporting, and null afterwards brings
    // _own back.
    _screen->_reporting = &layout;
    engine::ui::Button* button = _screen->bindButton(name, std::move(onTouchEnd), clickSound, root);
    _screen->_reporting = nullptr;
    return button;
}

void PlotEventUILayer::setTeachNode(engine::ui::Widget* node) {
    if (node == _teachNode) return;
    // The new node is retained before the old one is released, in case the old one was what kept
    // it alive. Null is accepted and just clears the field.
    engine::safeRetain(node);
    engine::safeRelease(_teachNode);
    _teachNode = node;
}

void PlotEventUILayer::setSkipButton(engine::ui::Button* button) {
    if (button == _skipButton) return;
    engine::safeRetain(button);
    engine::safeRelease(_skipButton);
    _skipButton = button;
}

void PlotEventUILayer::eventRunningProcess(PlotEventRunningEvent* event) {
    if (event->getIsRunning()) {
        engine::Node* root = createUiLayer();
        if (engine::Node* scene = fieldScene()) scene->addChild(root, kSceneZ);
        else engine::log("PlotEventUILayer: no scene to stand on");
    } else {
        removeUiLayer();
    }
}

engine::Node* PlotEventUILayer::createUiLayer() {
    // A second start without a stop in between replaces the old tree, together with any choice
    // open on it.
    removeUiLayer();
    _screen->setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    engine::Node* root = _screen->getLayer();
    if (auto* bg = _screen->findWidget<engine::ui::Widget>(kBgPanel)) {
        bg->addTouchEventListener([](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) engine::log("bgPanelRespond");
        });
    }
    auto* skip = _screen->bindButton(kSkipButton, [this] {
        engine::Node* confirm = BaseUI::createUiLayer(kSkipScreen.layoutFile);
        engine::Node* top = getLayer();
        if (!top) return;
        // Another tap on skip replaces the open confirmation instead of stacking a second one.
        top->removeChildByName(kSkipScreen.screen, true);
        top->addChild(confirm, kSkipConfirmZ, kSkipScreen.screen);
        bind(
            kSkipScreen, "confirm_Button",
            [this] {
                if (engine::Node* r = getLayer()) {
                    // The confirmation and any screen cover go before the event is posted, so a
                    // skipped script leaves no black screen, and the root is not touched after
                    // handlers have run.
                    r->removeChildByName(kSkipScreen.screen, true);
                    r->removeChildByTag(kCoverTag, true);
                }
                postGameEvent<PlotEventSkipEvent>();
            },
            engine::ui::Button::kDefaultClickSound, confirm);
        bind(
            kSkipScreen, "cancel_Button",
            [this] {
                if (engine::Node* r = getLayer()) r->removeChildByName(kSkipScreen.screen, true);
            },
            engine::ui::Button::kDefaultClickSound, confirm);
    });
    setSkipButton(skip);
    _skipButtonBlocked = false;
    return root;
}

void PlotEventUILayer::removeUiLayer() {
    // An open choice goes with the tree, unanswered: the script it answered is over.
    if (_choosing) {
        // Clears _choosing first, so an answer arriving while the choice screen is torn down is
        // ignored by choiceHunShiUiProcess.
        hideChoiceHunShiUi();
        MultipleChoiceHunShiUILayer::destroyInstance();
    }
    setSkipButton(nullptr);
    // The text and the bubbles are unretained pointers into the tree, so they are dropped before
    // it is destroyed.
    _currentText = nullptr;
    _bubbleNodes.clear();
    if (engine::Node* root = _screen->getLayer()) {
        root->removeFromParentAndCleanup(true);
        _screen->remove();
    }
}

void PlotEventUILayer::refreshSkipButton(bool show) {
    engine::Node* root = getLayer();
    if (!_skipButton || !root) return;
    // The block wins over the request: refreshSkipButton(true) during a battle still hides the
    // button, and closes an open confirmation with it.
    if (_skipButtonBlocked || !show) {
        _skipButton->setVisible(false);
        _skipButton->setEnabled(false);
        root->removeChildByName(kSkipScreen.screen, true);
        return;
    }
    // Detaching drops the parent's reference, so the guard holds the button until it is added
    // again. At kSkipZ 110 it sorts above the toasts at 107 and below its own confirmation at 111.
    engine::RefGuard keep(_skipButton);
    _skipButton->removeFromParentAndCleanup(false);
    root->addChild(_skipButton, kSkipZ);
    _skipButton->setVisible(true);
    _skipButton->setEnabled(true);
}

void PlotEventUILayer::setTouchEnable(bool enable) {
    if (!getLayer()) return;
    if (auto* bg = _screen->findWidget<engine::ui::Widget>(kBgPanel)) bg->setTouchEnabled(enable);
}

void PlotEventUILayer::moveTree(bool away, engine::Node* to) {
    engine::Node* root = getLayer();
    if (!root) return;
    engine::RefGuard keep(root);
    // Detached without cleanup, so running actions and touch callbacks survive the move and a
    // toast chain goes on in the next scene.
    root->removeFromParentAndCleanup(false);
    if (!to) to = away ? topScene() : fieldScene();
    if (to) to->addChild(root, kSceneZ);
    // Set before the refresh, which reads it.
    _skipButtonBlocked = away;
    refreshSkipButton(!away);
}

// A null battle scene makes moveTree fall back to the top of the stack.
void PlotEventUILayer::battleOccurProcess() { moveTree(true, battleScreens()->getBattleScene()); }
void PlotEventUILayer::battleEndProcess() { moveTree(false); }
void PlotEventUILayer::miniGame1BeginProcess() { moveTree(true); }
void PlotEventUILayer::miniGame1EndProcess() { moveTree(false); }

void PlotEventUILayer::addButonToFunctionButtonMap(int functionType, engine::ui::Widget* button) {
    // The old entry goes first, so passing a null button simply unregisters the function.
    removeButonToFunctionButtonMap(functionType);
    if (!button) return;
    // The map holds raw pointers, so this reference is given back by hand: on removal, after the
    // button's flight, or in the destructor.
    button->retain();
    _functionButtonMap[functionType] = button;
}

void PlotEventUILayer::removeButonToFunctionButtonMap(int functionType) {
    auto it = _functionButtonMap.find(functionType);
    if (it == _functionButtonMap.end()) return;
    it->second->release();
    _functionButtonMap.erase(it);
}
