/*
 * Connects the engine's widget hooks to the installed tutorial delegate. Widgets reach the broker
 * through the hooks, and it passes their calls on; with no delegate, touches are free, lookups
 * give null and the rest does nothing.
 */
#include "Control/Plot/TeachMedium.h"

#include "engine/ui/Widget.h"

TeachMedium* TeachMedium::getInstance() {
    static TeachMedium* medium = new TeachMedium();
    // Every access checks the gate and puts the hooks back if they have been cleared.
    if (!engine::ui::widgetHooks().gate) installWidgetHooks();
    return medium;
}

TeachMedium::~TeachMedium() { engine::safeRelease(_delegate); }

void TeachMedium::installWidgetHooks() {
    auto& h = engine::ui::widgetHooks();
    h.gate = [](const std::string& name) { return TeachMedium::getInstance()->isTeachNodeTouchEnable(name); };
    h.teachEnd = [] { TeachMedium::getInstance()->teachNodeTouchEnd(); };
    h.widgetRemoved = [](engine::ui::Widget* w) { TeachMedium::getInstance()->removeTeachNode(w); };
}

TeachDelegate* TeachMedium::getTeachDelegate() const { return _delegate; }

// The hooks are renewed even when the delegate stays the same. The new delegate is retained before
// the old one is released.
void TeachMedium::setTeachDelegate(TeachDelegate* delegate) {
    installWidgetHooks();
    if (delegate == _delegate) return;
    if (delegate) delegate->retain();
    if (_delegate) _delegate->release();
    _delegate = delegate;
}

void TeachMedium::addTeachNode(const std::string& name, engine::Node* node) {
    if (_delegate) _delegate->addTeachNode(name, node);
}

void TeachMedium::removeTeachNode(engine::Node* node) {
    if (_delegate) _delegate->removeTeachNode(node);
}

engine::Node* TeachMedium::getTeachNode(const std::string& name) {
    return _delegate ? _delegate->getTeachNode(name) : nullptr;
}

engine::Node* TeachMedium::setCurrentTeachNode(const std::string& name) {
    return _delegate ? _delegate->setCurrentTeachNode(name) : nullptr;
}

int TeachMedium::isTeachNodeTouchEnable(const std::string& name) {
    return _delegate ? _delegate->isTeachNodeTouchEnable(name) : 1;
}

void TeachMedium::teachNodeTouchEnd() {
    if (_delegate) {
        // The call may lead to the delegate being replaced; the guard keeps it alive until it
        // returns.
        engine::RefGuard keep(_delegate);
        _delegate->teachNodeTouchEnd();
    }
}
