#include "Base/Event/CalendarEvents.h"

// The records act as listeners of the first two, the screens of all four.
TopUpEvent::TopUpEvent() : GameEvent(typeid(TopUpEvent)) {}
TopUpEvent::~TopUpEvent() = default;
void TopUpEvent::handle() {}

// LuckyDrawEvent's draw is an action: ActionEvents.cpp.

LoginRewardReceivedEvent::LoginRewardReceivedEvent() : GameEvent(typeid(LoginRewardReceivedEvent)) {}
LoginRewardReceivedEvent::~LoginRewardReceivedEvent() = default;
void LoginRewardReceivedEvent::handle() {}

TopUpRewardReceivedEvent::TopUpRewardReceivedEvent() : GameEvent(typeid(TopUpRewardReceivedEvent)) {}
TopUpRewardReceivedEvent::~TopUpRewardReceivedEvent() = default;
void TopUpRewardReceivedEvent::handle() {}
