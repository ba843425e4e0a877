/*
 * Builds the message box on a fresh root and plays its popup action. Only the overload with a text
 * fills in the label and binds the confirm button, whose press destroys the instance.
 */
#include "View/UI/Common/TipConfirmUILayer.h"

#include "engine/ui/Widgets.h"

void TipConfirmUILayer::build() {
    // A box still open is replaced, not stacked.
    remove();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
}

engine::Node* TipConfirmUILayer::createUiLayer(const std::string& text) {
    build();
    bindButton(kConfirmButton, [this] { confirmButtonRespond(); }, kConfirmSound);
    if (auto* tip = findWidget<engine::ui::Text>(kTipText)) tip->setString(text);
    runPopupAction(_layer);
    return _layer;
}

engine::Node* TipConfirmUILayer::createUiLayer() {
    build();
    runPopupAction(_layer);
    return _layer;
}

void TipConfirmUILayer::confirmButtonRespond() { destroyInstance(); }
