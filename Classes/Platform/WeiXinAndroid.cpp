/*
 * Logs the host's answer as 1 or 0.
 */
#include "Platform/WeiXinAndroid.h"

#include "engine/Log.h"

void WeiXinAndroid::sendMsgRespondFromHost(bool ok) { engine::log("WeixinAndroid sendMsgRespond %d", ok ? 1 : 0); }
