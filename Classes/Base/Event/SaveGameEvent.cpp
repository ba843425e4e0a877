#include "Base/Event/SaveGameEvent.h"

SaveGameEvent::SaveGameEvent() : GameEvent(typeid(SaveGameEvent)) {}
SaveGameEvent::~SaveGameEvent() = default;
// The save itself belongs to the action events; until then the notice alone goes out.
void SaveGameEvent::handle() {}
