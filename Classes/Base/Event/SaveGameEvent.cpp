#include "Base/Event/SaveGameEvent.h"

SaveGameEvent::SaveGameEvent() : GameEvent(typeid(SaveGameEvent)) {}
SaveGameEvent::~SaveGameEvent() = default;
// The save itself belongs to the action events; until then the notice alone goes out.
void SaveGameEvent::handle() {}
bool SaveGameEvent::getIsAutomatic() const { return _isAutomatic; }
void SaveGameEvent::setIsAutomatic(bool automatic) { _isAutomatic = automatic; }
bool SaveGameEvent::getIsShowTip() const { return _isShowTip; }
void SaveGameEvent::setIsShowTip(bool show) { _isShowTip = show; }
