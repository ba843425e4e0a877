#include "Base/Event/SceneEvents.h"

ButtonTouchEvent::ButtonTouchEvent() : GameEvent(typeid(ButtonTouchEvent)) {}
ButtonTouchEvent::~ButtonTouchEvent() = default;
void ButtonTouchEvent::handle() {}

ShowBattleStartEffectEvent::ShowBattleStartEffectEvent() : GameEvent(typeid(ShowBattleStartEffectEvent)) {}
ShowBattleStartEffectEvent::~ShowBattleStartEffectEvent() = default;
void ShowBattleStartEffectEvent::handle() {}
