// A gift-code service answer: the body as it arrives, and a body whose Base64 carries the bytes,
// through the client's answer handler for each kind of request.
#include "Data/Prototype/PrototypeDataManager.h"
#include "FuzzTarget.h"
#include "Platform/NetworkManager.h"
#include "engine/HostHooks.h"

SM_FUZZ_TARGET(giftcode) {
    fuzz::freshRuntime();
    // The sample tables once: rewards are checked against their rows.
    static const bool tables = [] {
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        return true;
    }();
    (void)tables;
    std::string body = fuzz::text(data, size);
    std::string encoded = body;
    NetworkManager::base64Encode(encoded);
    auto* net = NetworkManager::getInstance();
    for (const char* tag : {"tag101", "tag201", "tag202"}) {
        net->handleRequest(NetworkManager::Result_Ok, tag, body);
        net->handleRequest(NetworkManager::Result_Ok, tag, encoded);
    }
    NetworkManager::destroyInstance();
    // The posted events are autoreleased: the frame's pool lets them go.
    engine::host::step();
    return 0;
}
