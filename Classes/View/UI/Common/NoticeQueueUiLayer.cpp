/*
 * Runs the display loop that queues of notices share, while derived classes hold the entries. A
 * derived class queues an entry and calls openRoot(); only when that builds the root does it show
 * the entry itself. Each showNotice() ends in next(), which shows the following entry or closes
 * the root.
 */
#include "View/UI/Common/NoticeQueueUiLayer.h"

#include "Base/Event/PlotEvents.h"
#include "Base/Util/RichTextEx.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace {
constexpr float kShown = 1.0f;
constexpr float kFade = 1.0f;
const engine::Size kPlatePadding(34, 25);

engine::Node* overlay() {
    auto* director = engine::Director::getInstance();
    if (auto* n = director->getNotificationNode()) return n;
    engine::log("notice queue: no notification node, the notice goes to the running scene");
    return director->getRunningScene();
}
}  // namespace

NoticeQueueUiLayer::NoticeQueueUiLayer() { GAME_EVENT_LISTEN(PlotEventRunningEvent, this, eventRunningProcess); }

NoticeQueueUiLayer::~NoticeQueueUiLayer() {
    GameEvent::removeAllGameEventListener(this);
    if (_layer) _layer->removeFromParentAndCleanup(true);
}

engine::Node* NoticeQueueUiLayer::createUiLayer() {
    if (!_layer) setLayer(BaseUI::createUiLayer(TipsUiLayer::kLayoutFile), true);
    // Lets an opacity set on the root reach its children.
    if (_layer) _layer->setCascadeOpacityEnabled(true);
    return _layer;
}

bool NoticeQueueUiLayer::openRoot() {
    // False tells the caller that a notice is already running and its end will reach the new
    // entry.
    if (_layer) return false;
    engine::Node* root = createUiLayer();
    if (engine::Node* parent = overlay()) parent->addChild(root, kLayerZOrder);
    return true;
}

void NoticeQueueUiLayer::showNotice(const std::string& text, const engine::Vec2& position) {
    engine::Node* root = _layer;
    if (!root) return;
    root->setOpacity(255);
    root->removeChildByTag(kNoticeTag, true);
    root->setPosition(position);
    auto* rich = TipsUiLayer::createTipText(findWidget<engine::ui::Text>(TipsUiLayer::kTipText), text);
    rich->setPosition(engine::Vec2(0, 0));
    // next() comes 2 s after the start: 1 s shown and 1 s fading. The flag is tested first because
    // the layer may be gone by then.
    rich->runAction(engine::Sequence::create(engine::DelayTime::create(kShown), engine::FadeOut::create(kFade),
                                             engine::CallFunc::create([this, alive = _alive] {
                                                 if (*alive) next();
                                             })));
    root->addChild(rich, kNoticeZOrder, kNoticeTag);
    if (engine::Node* bg = uilookup::seekWidget(root, TipsUiLayer::kPlate)) {
        const auto& size = rich->getContentSize();
        // A text of 200 by 30 gets a plate of 234 by 55.
        bg->setContentSize(engine::Size(size.width + kPlatePadding.width, size.height + kPlatePadding.height));
    }
}

void NoticeQueueUiLayer::closeRoot() {
    // The waiting entries go with the root, so the next openRoot() starts from an empty queue.
    dropQueue();
    remove();
}

void NoticeQueueUiLayer::eventRunningProcess(PlotEventRunningEvent* event) {
    // Only a story's start closes the notices; the event for its end changes nothing.
    if (event->getIsRunning()) closeRoot();
}
