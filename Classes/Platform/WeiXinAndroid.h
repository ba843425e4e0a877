#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

// Sharing a text through WeChat: nothing is sent in this build; the host's
// answer is only logged.
class WeiXinAndroid : public engine::Ref {
public:
    GAME_SINGLETON(WeiXinAndroid);

    void sendMsg(const std::string& text) { (void)text; }
    void sendMsgRespond(bool ok) { sendMsgRespondFromHost(ok); }
    // The host's thread: touches no object, only logs.
    static void sendMsgRespondFromHost(bool ok);

private:
    WeiXinAndroid() = default;
};
