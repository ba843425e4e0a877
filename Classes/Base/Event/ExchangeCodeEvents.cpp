/*
 * Starts from an empty object and returns to it after a bad answer, so readers can always treat
 * the document as an object.
 */
#include "Base/Event/ExchangeCodeEvents.h"

#include "engine/Log.h"

void ExchangeCodeResponseEventBase::handle() {
    _resJson.SetObject();
    if (_code != 1) return;
    _resJson.Parse(_resStr.c_str(), _resStr.size());
    if (_resJson.HasParseError() || !_resJson.IsObject()) {
        engine::log("%s: the answer is not a JSON object", GameEvent::eventNameOf(typeid(*this)).c_str());
        _resJson.SetObject();
    }
}
