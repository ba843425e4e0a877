/*
 * Carries the chosen id to listeners only; handle() changes nothing itself.
 */
#include "Base/Event/ChooseItemDoneEvent.h"

ChooseItemDoneEvent::ChooseItemDoneEvent() : GameEvent(typeid(ChooseItemDoneEvent)) {}
ChooseItemDoneEvent::~ChooseItemDoneEvent() = default;
void ChooseItemDoneEvent::handle() {}
