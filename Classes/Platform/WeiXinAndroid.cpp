#include "Platform/WeiXinAndroid.h"

#include "engine/Log.h"

WeiXinAndroid* WeiXinAndroid::instance = nullptr;

WeiXinAndroid* WeiXinAndroid::getInstance() {
    if (!instance) instance = new WeiXinAndroid();
    return instance;
}

bool WeiXinAndroid::isInstance() { return instance != nullptr; }

void WeiXinAndroid::destroyInstance() {
    if (!instance) return;
    auto* p = instance;
    instance = nullptr;
    p->release();
}

void WeiXinAndroid::sendMsgRespondFromHost(bool ok) { engine::log("WeixinAndroid sendMsgRespond %d", ok ? 1 : 0); }
