/*
 * Gives the button touch its event identity; the handler itself changes nothing.
 */
#include "Base/Event/SceneEvents.h"

ButtonTouchEvent::ButtonTouchEvent() : GameEvent(typeid(ButtonTouchEvent)) {}
ButtonTouchEvent::~ButtonTouchEvent() = default;
void ButtonTouchEvent::handle() {}

