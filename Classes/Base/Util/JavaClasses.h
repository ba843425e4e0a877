#pragma once

// Java classes of the host activity, as the bridge names them.
constexpr const char* kAppActivityClass = "org/soulmasters/game/AppActivity";
constexpr const char* kNativeCallBacksClass = "org/soulmasters/game/NativeCallBacks";
