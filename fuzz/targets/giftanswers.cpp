// The gift-code and sign-in answers as the HTTP stand-in delivers them to the screens of a new game:
// the code entry's request and the sign-in screen's gift list answered with the input Base64-encoded,
// the sign-in screen's own code entry with the input as it arrives; each answer is taken in a pass,
// then the sign-in grid is tapped.
#include <string>

#include "FuzzTarget.h"
#include "Platform/NetworkManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Shop/GiftExchangeUILayer.h"
#include "View/UI/Shop/SignGiftUILayer.h"
#include "engine/Base64.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/HttpClient.h"

using engine::network::HttpClient;

SM_FUZZ_TARGET(giftanswers) {
    fuzz::freshRuntime();
    fuzz::startNewGame();
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::host::step();

    const std::string body = fuzz::text(data, size);
    const std::string encoded = engine::base64Encode(body, engine::kStandardBase64Alphabet);
    auto* http = HttpClient::getInstance();
    auto answer = [&](const char* tag, const std::string& text) {
        HttpClient::Answer a;
        a.body = text;
        http->answerPending(tag, a);
        engine::host::stepFrames(3);
    };

    GiftExchangeUILayer::getInstance()->show();
    engine::host::stepFrames(20);
    NetworkManager::getInstance()->sendExchangeCodeRequest("fuzz");
    answer("tag101", encoded);

    scene->addChild(SignGiftUILayer::getInstance()->createUiLayer(), 26);
    engine::host::stepFrames(20);
    answer("tag201", encoded);
    NetworkManager::getInstance()->sendExchangeCodeKovoRequest("fuzz");
    answer("tag202", body);
    if (auto* grid = SignGiftUILayer::getInstance()->getItemScrollView()) {
        const engine::Rect r = grid->getWorldRect();
        for (float fx : {0.2f, 0.5f, 0.8f}) {
            engine::host::tap(r.getMinX() + r.size.width * fx, r.getMidY());
            engine::host::stepFrames(2);
        }
    }

    SignGiftUILayer::destroyInstance();
    GiftExchangeUILayer::destroyInstance();
    TipsUiLayer::destroyInstance();
    NetworkManager::destroyInstance();
    HttpClient::destroyInstance();
    fuzz::endGame();
    return 0;
}
