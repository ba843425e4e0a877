// Tutorial overlays: the pointer at one widget, the tap anywhere, the joystick hint.
#include "Base/Event/PlotEvents.h"
#include "Base/Util/RichTextEx.h"
#include "Control/Plot/PlotEventItemData.h"
#include "Control/Plot/TeachManager.h"
#include "View/Scene/BattleScene.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/Soul/MiniGame1UILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/CSLoader.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/ui/Widgets.h"

namespace {
constexpr const char* kTeachName = "teachUi";
constexpr const char* kTeachBgName = "teachBGPanel";
constexpr float kBounceStep = 0.5f;

engine::Size designSize() {
    auto* view = engine::Director::getInstance()->getOpenGLView();
    // Without a view the fallback is the 1280 by 720 that the scaling in pointAtTeachButton is
    // based on, so offsets then stay unscaled.
    return view ? view->getDesignResolutionSize() : engine::Size(1280, 720);
}

// Some of its box is on the screen, where a finger can reach it.
bool onScreen(engine::Node* widget) {
    const engine::Rect box = widget->getWorldRect();
    const engine::Size screen = designSize();
    // Overlap is enough, touching edges included: a box from x -50 to 20 passes, one from -50 to
    // -5 does not.
    return box.getMaxX() >= 0 && box.getMaxY() >= 0 && box.getMinX() <= screen.width &&
           box.getMinY() <= screen.height;
}

// A timed action runs on the widget or on a node it stands on: it has not reached its place yet.
// Endless ones (a glow, a bounce, a looped timeline) are no slide.
bool sliding(engine::Node* widget) {
    auto* actions = engine::Director::getInstance()->getActionManager();
    // The parents are searched too, because a panel sliding in carries its buttons along while the
    // buttons themselves run no action.
    for (engine::Node* n = widget; n; n = n->getParent())
        for (engine::Action* a : actions->actionsFor(n))
            if (dynamic_cast<engine::FiniteTimeAction*>(a) && !dynamic_cast<engine::RepeatForever*>(a)) return true;
    return false;
}
}  // namespace

// Builds the overlay with its text box but does not attach it; the caller adds it to the layer
// once the pointer is set. The record must not be null. The offsets move the box from its place in
// the layout, and textOffsetX shifts only the text inside.
engine::Node* PlotEventUILayer::buildTeachBox(PlotEventItemData* record, int offx, int offy, float textOffsetX) {
    engine::Node* overlay = BaseUI::createUiLayer(kTeachScreen.layoutFile);
    engine::Node* box = uilookup::seekWidget(overlay, "dialog_Panel");
    if (box) box->setPosition(box->getPosition() + engine::Vec2(float(offx), float(offy)));
    if (auto* text = find<engine::ui::Text>(kTeachScreen, "dialog_Text", overlay)) {
        auto* rich = RichTextEx::create(text->getFontSize(), text->getFontName(), 0, 0, 1);
        rich->ignoreContentAdaptWithSize(false);
        const engine::Size size = text->getContentSize();
        rich->setContentSize(size);
        text->setString("");
        rich->setTextEx(record->getText());
        rich->setPosition(engine::Vec2(size.width / 2 + textOffsetX, size.height / 2 + 8));
        text->addChild(rich, 10);
    }
    return overlay;
}

// Puts a copy of the widget on the overlay's background and a bouncing arrow beside it. The
// original is then hidden, or, for type 2, shown through a hole in the background. hideTeach
// undoes both, which relies on the caller having passed the widget to setTeachNode before.
void PlotEventUILayer::showTeachPointer(engine::ui::Widget* widget, engine::Node* overlay, int dir, int type,
                                        bool forButton) {
    auto* bg = find<engine::ui::Widget>(kTeachScreen, "bg_Panel", overlay);
    engine::ui::Widget* copy = widget->clone();
    // Leaving here happens before the original is touched, so the widget stays as it was.
    if (!bg || !copy) return;
    engine::Node* parent = widget->getParent();
    // The original's position is relative to its parent, while the copy hangs elsewhere. With an
    // unscaled parent whose origin is at (100, 50), a widget at (20, 10) gets its copy at (120,
    // 60).
    copy->setPosition(parent ? parent->convertToWorldSpace(widget->getPosition()) : widget->getPosition());
    copy->setVisible(true);
    bg->addChild(copy, 0);
    if (forButton) {
        // For a button step the copy is tied to its original. Otherwise it is only a picture, and
        // is disabled so that it takes no tap meant for the background.
        copy->setTeachNode(widget);
    } else {
        copy->setEnabled(false);
        copy->setTouchEnabled(false);
    }

    if (engine::Node* arrow = uilookup::seekWidget(overlay, "arrow_Image")) {
        const engine::Size a = arrow->getContentSize();
        const engine::Size c = copy->getContentSize();
        engine::Vec2 offset, step;
        // The arrow stands below the widget for 1, above for 2, to the right for 3 and to the left
        // for 4, and its step leads towards the widget. The distance is half the sum of both
        // sizes: with heights 60 and 100, direction 1 puts it 80 below the centre. Another value
        // leaves it unturned on the centre, without movement.
        switch (dir) {
            case 1: arrow->setRotation(270); offset = {0, -(a.height + c.height) / 2}; step = {0, 8}; break;
            case 2: arrow->setRotation(90); offset = {0, (a.height + c.height) / 2}; step = {0, -8}; break;
            case 3: arrow->setRotation(180); offset = {(a.width + c.width) / 2, 0}; step = {-8, 0}; break;
            case 4: offset = {-(a.width + c.width) / 2, 0}; step = {8, 0}; break;
            default: break;
        }
        const engine::Vec2 anchor = copy->getAnchorPoint();
        // The position marks the anchor, not the middle. A copy at (300, 200) with anchor (0, 0)
        // and size 100 by 40 has its centre at (350, 220).
        const engine::Vec2 centre =
            copy->getPosition() + engine::Vec2((0.5f - anchor.x) * c.width, (0.5f - anchor.y) * c.height);
        arrow->setPosition(centre + offset);
        // Each step is followed by its reverse, so the arrow is back in place after every second
        // and does not drift.
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(kBounceStep, step), engine::MoveBy::create(kBounceStep, -step))));
    }

    engine::Node* root = getLayer();
    if (type == 2 && root) {
        // The copy's outline serves as the stencil, and the inversion draws the background
        // everywhere except inside it, so the original shows through.
        auto* clip = engine::ClippingNode::create(copy->clone());
        clip->setInverted(true);
        // Taking the background off the overlay may release its last reference before the clipping
        // node holds it; the guard bridges that gap.
        engine::RefGuard keep(bg);
        bg->removeFromParentAndCleanup(false);
        clip->addChild(bg);
        // The background now hangs on the layer beside the overlay, so removing the overlay does
        // not remove it. hideTeach finds it by this name.
        root->addChild(clip, kTeachBgZ, kTeachBgName);
    } else {
        widget->setVisible(false);
    }
}

// Makes the record's widget the current teaching target and points at it, at once if it stands
// still or after waiting if it slides. When there is no such widget the step is passed by posting
// "button", so the tutorial cannot stall here.
void PlotEventUILayer::showTeachButtonUi(PlotEventItemData* record) {
    engine::Node* root = getLayer();
    if (!record || !root) {
        postPlotEventProcess("button");
        return;
    }
    auto* guide = TeachManager::getInstance();
    auto* widget = dynamic_cast<engine::ui::Widget*>(guide->setCurrentTeachNode(record->getNodeKey()));
    if (!widget) {
        postPlotEventProcess("button");
        return;
    }
    // An earlier step may still be waiting; its tick must not put up the old pointer over the new
    // one.
    cancelTeachWait();
    // Where a widget of the display stands mid-slide says nothing of where it stops.
    if (sliding(widget)) waitForTeachWidget(record);
    else pointAtTeachButton(record, widget);
}

void PlotEventUILayer::waitForTeachWidget(PlotEventItemData* record) {
    // The new record is retained before the old one is released, so passing the same record again
    // cannot destroy it in between.
    engine::safeRetain(record);
    engine::safeRelease(_teachWaitRecord);
    _teachWaitRecord = record;
    _teachWaitSeconds = 0;
    // An interval of 0 means a tick every frame. The key and target are those cancelTeachWait uses
    // to unschedule it.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { teachWaitTick(dt); }, this, 0,
                                                              false, kTeachWaitKey);
}

// Checks each frame whether the wait can end. It stops silently if the step is no longer current,
// goes on while the widget slides, passes the step if the widget has vanished, and otherwise
// points at it.
void PlotEventUILayer::teachWaitTick(float dt) {
    if (!_teachWaitRecord) return;
    _teachWaitSeconds += dt;
    auto* guide = TeachManager::getInstance();
    const std::string key = _teachWaitRecord->getNodeKey();
    // The widget's own touch has answered the step meanwhile, or the story's tree has gone.
    if (guide->getCurrentTeachName() != key || !getLayer()) {
        cancelTeachWait();
        return;
    }
    auto* widget = dynamic_cast<engine::ui::Widget*>(guide->getTeachNode(key));
    // The time limit bounds the wait: once it is reached the widget is pointed at even if it is
    // still moving.
    if (widget && sliding(widget) && _teachWaitSeconds < kTeachWaitLimitSeconds) return;
    // cancelTeachWait releases the record and clears the member, yet the record is needed
    // afterwards. The guard and the local copy carry it through to pointAtTeachButton.
    engine::RefGuard keep(_teachWaitRecord);
    PlotEventItemData* record = _teachWaitRecord;
    cancelTeachWait();
    if (!widget) {
        guide->setCurrentTeachNode("");
        postPlotEventProcess("button");
        return;
    }
    pointAtTeachButton(record, widget);
}

// A set _teachWaitRecord is the sign that a tick is scheduled, so the two are always ended
// together. Without a wait the call does nothing.
void PlotEventUILayer::cancelTeachWait() {
    if (!_teachWaitRecord) return;
    if (engine::Director::isInstance()) engine::Director::getInstance()->getScheduler()->unschedule(kTeachWaitKey, this);
    engine::safeRelease(_teachWaitRecord);
    _teachWaitRecord = nullptr;
}

void PlotEventUILayer::pointAtTeachButton(PlotEventItemData* record, engine::ui::Widget* widget) {
    engine::Node* root = getLayer();
    if (!root) {
        postPlotEventProcess("button");
        return;
    }
    auto* guide = TeachManager::getInstance();
    // A widget no finger can reach (hidden, disabled, or a map marker off the screen, as when a save
    // taken mid-tutorial is continued far from it) is passed at once.
    if (!widget->isVisible() || !widget->isEnabled() || !onScreen(widget)) {
        // The current name is cleared before the event goes out, so the passed step no longer
        // counts as the one being taught.
        guide->setCurrentTeachNode("");
        postPlotEventProcess("button");
        return;
    }
    // The previous step has to be undone before the new widget is stored: hideTeach shows the
    // widget in _teachNode again and then clears that member.
    hideTeach();
    setTeachNode(widget);
    const engine::Size design = designSize();
    // The record's offsets are meant for 1280 by 720 and scaled to the design size: on a width of
    // 1600 an offx of 100 becomes 125. Fractions are cut off.
    const int offx = int(record->getParameter("offx") * (design.width / 1280.0f));
    const int offy = int(record->getParameter("offy") * (design.height / 720.0f));
    // Without a "type" the step uses 1, which hides the original behind its copy.
    const int type = record->hasParameter("type") ? record->getParameter("type") : 1;
    engine::Node* overlay = buildTeachBox(record, offx, offy, 3);
    showTeachPointer(widget, overlay, record->getParameter("dir"), type, true);
    if (record->hasParameter("par1") || record->hasParameter("par2")) {
        std::map<std::string, int> parameters;
        for (const char* key : {"par1", "par2"})
            if (record->hasParameter(key)) parameters[key] = record->getParameter(key);
        if (auto* bg = uilookup::seekWidget(overlay, "bg_Panel")) {
            if (auto* copy = dynamic_cast<engine::ui::Widget*>(bg->getChildByName(widget->getName())))
                copy->setTeachParameters(parameters);
        }
    }
    root->addChild(overlay, kTeachZ, kTeachName);
}

// Shows a text that a tap anywhere dismisses, with a pointer only when the record names a widget.
// If the named widget cannot be found the step is passed at once; an empty key is no failure and
// just means text without an arrow.
void PlotEventUILayer::showTeachTapScreenUi(PlotEventItemData* record) {
    engine::Node* root = getLayer();
    if (!record || !root) {
        postPlotEventProcess("tapscreen");
        return;
    }
    engine::ui::Widget* widget = nullptr;
    if (!record->getNodeKey().empty()) {
        widget = dynamic_cast<engine::ui::Widget*>(TeachManager::getInstance()->getTeachNode(record->getNodeKey()));
        if (!widget) {
            postPlotEventProcess("tapscreen");
            return;
        }
    }
    hideTeach();
    setTeachNode(widget);
    const int type = record->hasParameter("type") ? record->getParameter("type") : 1;
    engine::Node* overlay = buildTeachBox(record, record->getParameter("offx"), record->getParameter("offy"), 8);
    if (auto* bg = find<engine::ui::Widget>(kTeachScreen, "bg_Panel", overlay)) {
        // The listener sits on the background itself, so it still works when showTeachPointer
        // moves that background under a clipping node.
        bg->setTouchEnabled(true);
        bg->addTouchEventListener([](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (t != engine::ui::Widget::TouchEventType::ENDED) return;
            engine::log("tapScreenBGPanelRespond");
            postPlotEventProcess("tapscreen");
        });
    }
    if (widget) {
        showTeachPointer(widget, overlay, record->getParameter("dir"), type, false);
    } else if (auto* arrow = uilookup::seekWidget(overlay, "arrow_Image")) {
        arrow->setVisible(false);
    }
    root->addChild(overlay, kTeachZ, kTeachName);
}

// Only displays the hint: nothing here listens for a touch or posts an event, so taking it down is
// left to hideTeach. It uses the same overlay name as the other teaching steps, which is why they
// replace one another.
void PlotEventUILayer::showTeachJoystickUi(PlotEventItemData* record) {
    engine::Node* root = getLayer();
    if (!record || !root) return;
    hideTeach();
    engine::Node* overlay = BaseUI::createUiLayer(kTeachMoveScreen.layoutFile);
    if (auto* timeline = engine::CSLoader::createTimeline(kTeachMoveScreen.layoutFile)) {
        overlay->runAction(timeline);
        timeline->play("animation0", true);
    }
    if (auto* text = find<engine::ui::Text>(kTeachMoveScreen, "tip_Text", overlay)) {
        auto* rich = RichTextEx::create(text->getFontSize(), text->getFontName(), 0, 0, 1);
        rich->ignoreContentAdaptWithSize(false);
        const engine::Size size = text->getContentSize();
        rich->setContentSize(size);
        text->setString("");
        rich->setTextEx(record->getText());
        rich->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        text->addChild(rich, 10);
    }
    root->addChild(overlay, kTeachZ, kTeachName);
}

// Returns the screen to its state before the teaching step, and can be called when none is shown.
// A pending wait is dropped first, or its tick could put up a pointer afterwards.
void PlotEventUILayer::hideTeach() {
    cancelTeachWait();
    engine::Node* root = getLayer();
    if (root) {
        if (auto* clip = dynamic_cast<engine::ClippingNode*>(root->getChildByName(kTeachBgName))) {
            clip->setStencil(nullptr);
            clip->removeFromParentAndCleanup(true);
        }
    }
    // This has to come before the member is cleared, or the hidden original would have no one left
    // to show it again. It happens even without a layer.
    if (_teachNode) _teachNode->setVisible(true);
    setTeachNode(nullptr);
    if (root) root->removeChildByName(kTeachName, true);
}

// Without a running mini game there is nothing to pause, and the call is ignored.
void PlotEventUILayer::setMiniGamePaused(bool paused) {
    if (!MiniGame1UILayer::isInstance()) return;
    if (paused) MiniGame1UILayer::getInstance()->gamePause();
    else MiniGame1UILayer::getInstance()->gameResume();
}

// The tutorial's show or hide of the heads-up display: the battle's during a battle, else the field's.
void PlotEventUILayer::setMainUILayerVisible(bool visible) {
    auto* director = engine::Director::getInstance();
    const auto& stack = director->getSceneStack();
    // The top of the scene stack is taken as the current scene, and the running scene only when
    // the stack is empty.
    engine::Node* top = stack.empty() ? director->getRunningScene() : stack.back();
    // An existing battle scene is not enough; it must also be the top one. In every other case the
    // village's display is switched, provided that scene exists.
    if (BattleScene::isInstance() && top == BattleScene::getInstance()) BattleScene::getInstance()->setMainUILayerVisible(visible, 1);
    else if (VillageScene::isInstance()) VillageScene::getInstance()->setMainUILayerVisible(visible, 1);
}
