/*
 * Gives the map choice its event identity; the handler moves nobody, that is left to listeners.
 */
#include "Base/Event/SelectMapUISelectedEvent.h"

SelectMapUISelectedEvent::SelectMapUISelectedEvent() : GameEvent(typeid(SelectMapUISelectedEvent)) {}
SelectMapUISelectedEvent::~SelectMapUISelectedEvent() = default;
void SelectMapUISelectedEvent::handle() {}
