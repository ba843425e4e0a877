#include "Base/Event/SelectMapUISelectedEvent.h"

SelectMapUISelectedEvent::SelectMapUISelectedEvent() : GameEvent(typeid(SelectMapUISelectedEvent)) {}
SelectMapUISelectedEvent::~SelectMapUISelectedEvent() = default;
void SelectMapUISelectedEvent::handle() {}
int SelectMapUISelectedEvent::getToExitId() const { return _toExitId; }
void SelectMapUISelectedEvent::setToExitId(int id) { _toExitId = id; }
int SelectMapUISelectedEvent::getExitId() const { return _exitId; }
void SelectMapUISelectedEvent::setExitId(int id) { _exitId = id; }
