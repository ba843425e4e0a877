/*
 * Asks for a yes or no and reports it through events: opening posts village pause 1, and both
 * answers destroy the screen, post pause 0 and then the close notice, 1 for confirm and 0 for
 * cancel. Confirm posts the save request before all that.
 */
#include "View/UI/System/SaveConfirmUILayer.h"

#include "Base/Event/SaveGameEvent.h"

engine::Node* SaveConfirmUILayer::createUiLayer() {
    remove();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton(kConfirmButton, [this] { confirmButtonRespond(); }, 6007);
    bindButton(kCancelButton, [this] { cancelButtonRespond(); }, 6008);
    runPopupAction(_layer);
    pushVillagePauseEvent(1);
    return _layer;
}

// The screen is gone before the notices go out: their handlers may open another.
void SaveConfirmUILayer::confirmButtonRespond() {
    pushSaveGameEvent();
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(1);
}

void SaveConfirmUILayer::cancelButtonRespond() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

void SaveConfirmUILayer::pushSaveGameEvent() { postGameEvent<SaveGameEvent>(); }
