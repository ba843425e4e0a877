/*
 * Shows two splash pictures in turn and then opens the title. Each stage puts up a white sheet
 * with a picture and runs a timer on that sheet, whose end calls the next stage: showSPLogo,
 * showCPLogo, CPLogoActionOver. The first-run check is slipped in while the second picture is up.
 */
#include "View/Scene/LogoLayer.h"

#include "Platform/PaymentManager.h"
#include "Base/Util/SoundPlayer.h"
#include "View/Scene/CoverScene.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"

engine::Scene* LogoLayer::createScene() {
    auto* scene = engine::Scene::create();
    scene->setName("LogoLayer");
    scene->addChild(create());
    return scene;
}

LogoLayer* LogoLayer::create() {
    auto* layer = new LogoLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LogoLayer::init() {
    if (!engine::Layer::init()) return false;
    showLogo();
    return true;
}

void LogoLayer::showLogo() { showSPLogo(); }

namespace {
// A white layer of the visible size and a picture centred above it.
engine::Node* addSplash(engine::Node* parent, const char* file, int z) {
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    auto* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), size.width, size.height);
    parent->addChild(white, z);
    // The picture's reader tells one that is missing or damaged, once: an empty node stands in.
    if (auto* picture = engine::Sprite::create(file)) {
        picture->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        parent->addChild(picture, z + 1);
    } else {
        // Keeps the splash sequence going without a picture: the white sheet still shows for its
        // full time.
        auto* empty = engine::Node::create();
        empty->setContentSize(size);
        parent->addChild(empty, z + 1);
    }
    // The sheet is returned rather than the picture because it exists in either case, and the
    // callers hang their timers on it.
    return white;
}
}  // namespace

void LogoLayer::showSPLogo() {
    engine::Node* white = addSplash(this, kSPLogoFile, 1);
    white->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                              engine::CallFunc::create([this] { SPLogoActionOver(); })));
}

void LogoLayer::SPLogoActionOver() { showCPLogo(); }

void LogoLayer::showCPLogo() {
    // Layers 11 and 12 cover the first splash at 1 and 2, which stays underneath until the scene
    // is replaced.
    engine::Node* white = addSplash(this, kCPLogoFile, 11);
    white->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                              engine::CallFunc::create([this] { CPLogoActionOver(); })));
    // Runs beside the one-second timer, so the check falls 0.1 s into the second splash.
    white->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                              engine::CallFunc::create([] { firstGameCheck(); })));
}

// The channel platform's first-run test shows the notice and marks it.
void LogoLayer::firstGameCheck() { PaymentManager::getInstance()->isFirstGame(); }

void LogoLayer::CPLogoActionOver() {
    // Started before the scene change, so the title opens with its music already requested.
    SoundPlayer::getInstance()->playBgMusic(kBgmFile, true);
    engine::Director::getInstance()->replaceScene(CoverScene::createScene());
}
