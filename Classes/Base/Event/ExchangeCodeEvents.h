#pragma once
#include <string>

#include <rapidjson/document.h>

#include "Base/Event/GameEvent.h"

// An answer of the gift-code service. Code 1 carries the decoded answer text;
// any other code is a failure whose toast the client has shown. The text is
// outside input: handle() checks it before anything is granted.
class ExchangeCodeResponseEventBase : public GameEvent {
public:
    explicit ExchangeCodeResponseEventBase(const std::type_info& type) : GameEvent(type) {}
    void handle() override;
    GAME_EVENT_FIELD(int, Code, _code, 0);
    GAME_EVENT_FIELD(std::string, ResStr, _resStr, "");
    // Parsed from the answer text when the code is 1 and it is an object; an
    // empty object otherwise.
    virtual const rapidjson::Document& getResJson() const { return _resJson; }

protected:
    // Parses the answer; false (with a log line) unless it is an object.
    bool parseAnswer();
    // Exchange answers: grants at most maxPairs rewards, or shows the tip of the refusal.
    void grantExchange(int maxPairs);

private:
    rapidjson::Document _resJson;
};

// "tag101": every reward pair of an accepted code.
class ExchangeCodeResponseEvent : public ExchangeCodeResponseEventBase {
public:
    ExchangeCodeResponseEvent() : ExchangeCodeResponseEventBase(typeid(ExchangeCodeResponseEvent)) {}
    void handle() override;
};

// "tag202": the channel's exchange, its first reward pair only.
class ExchangeCodeKovoResponseEvent : public ExchangeCodeResponseEventBase {
public:
    ExchangeCodeKovoResponseEvent() : ExchangeCodeResponseEventBase(typeid(ExchangeCodeKovoResponseEvent)) {}
    void handle() override;
};

// "tag201": the sign-gift screen reads the parsed list.
class ExchangeCodeRewardsResponseEvent : public ExchangeCodeResponseEventBase {
public:
    ExchangeCodeRewardsResponseEvent() : ExchangeCodeResponseEventBase(typeid(ExchangeCodeRewardsResponseEvent)) {}
};
