#include "View/UI/Hud/MainUILayer.h"

#include "Base/Event/SceneEvents.h"

engine::Node* MainUILayer::createUiLayer() {
    remove();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindTagButtons(_layer);
    return _layer;
}

void MainUILayer::bindTagButtons(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(child)) {
            int tag = button->getTag();
            button->addTouchEventListener([alive = _alive, tag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (!*alive) return;
                postGameEvent<ButtonTouchEvent>([&](ButtonTouchEvent* e) {
                    e->setButtonTag(tag);
                    e->setTouchType(int(type));
                });
            });
        }
        bindTagButtons(child);
    }
}

void MainUILayer::setUIVisible(bool visible) {
    if (_layer) _layer->setVisible(visible);
}
void MainUILayer::uiAppear(int) { setUIVisible(true); }
void MainUILayer::uiDisappear(int) { setUIVisible(false); }
