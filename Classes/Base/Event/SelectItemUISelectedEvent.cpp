/*
 * Gives the item choice its event identity; handling changes nothing, so listeners act on it.
 */
#include "Base/Event/SelectItemUISelectedEvent.h"

SelectItemUISelectedEvent::SelectItemUISelectedEvent() : GameEvent(typeid(SelectItemUISelectedEvent)) {}
SelectItemUISelectedEvent::~SelectItemUISelectedEvent() = default;
void SelectItemUISelectedEvent::handle() {}
