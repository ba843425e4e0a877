#pragma once
#include <string>

#include <rapidjson/document.h>

#include "Base/Event/GameEvent.h"

// An answer of the gift-code service. Code 1 carries the decoded answer text,
// which the client has already checked; any other code is a failure whose
// toast the client has shown.
class ExchangeCodeResponseEventBase : public GameEvent {
public:
    explicit ExchangeCodeResponseEventBase(const std::type_info& type) : GameEvent(type) {}
    void handle() override;
    GAME_EVENT_FIELD(int, Code, _code, 0);
    GAME_EVENT_FIELD(std::string, ResStr, _resStr, "");
    // Parsed from the answer text when the code is 1; an empty object otherwise.
    const rapidjson::Document& getResJson() const { return _resJson; }

private:
    rapidjson::Document _resJson;
};

class ExchangeCodeResponseEvent : public ExchangeCodeResponseEventBase {
public:
    ExchangeCodeResponseEvent() : ExchangeCodeResponseEventBase(typeid(ExchangeCodeResponseEvent)) {}
};

class ExchangeCodeKovoResponseEvent : public ExchangeCodeResponseEventBase {
public:
    ExchangeCodeKovoResponseEvent() : ExchangeCodeResponseEventBase(typeid(ExchangeCodeKovoResponseEvent)) {}
};

class ExchangeCodeRewardsResponseEvent : public ExchangeCodeResponseEventBase {
public:
    ExchangeCodeRewardsResponseEvent() : ExchangeCodeResponseEventBase(typeid(ExchangeCodeRewardsResponseEvent)) {}
};
