/*
 * Gives the member choice its event identity; the handler is empty, so listeners act on the uid.
 */
#include "Base/Event/SelectRoleUISelectedEvent.h"

SelectRoleUISelectedEvent::SelectRoleUISelectedEvent() : GameEvent(typeid(SelectRoleUISelectedEvent)) {}
SelectRoleUISelectedEvent::~SelectRoleUISelectedEvent() = default;
void SelectRoleUISelectedEvent::handle() {}
