/*
 * Starts the game and takes it down again. Launching sets up the view, resolution and search
 * paths, then installs the services and hooks, and only then runs the logo scene. The hooks are
 * lambdas that look up their screen when called, so they can be installed before that screen
 * exists. shutDown destroys the scenes and screens first and clears the hooks afterwards, so that
 * a later launch in the same process starts afresh.
 */
#include "View/AppDelegate.h"

#include "Base/Util/HelperFunc.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Session/GameSession.h"
#include "Control/Task/TaskManager.h"
#include "View/GameServices.h"
#include "View/Scene/BattleScene.h"
#include "View/Scene/CoverScene.h"
#include "View/Scene/LogoLayer.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Battle/BattleStartEffectUILayer.h"
#include "View/UI/Common/TipConfirmUILayer.h"
#include "View/UI/Hud/MainUILayer.h"
#include "View/UI/Hud/WorldMapUILayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/Shop/ContinuousLoginUILayer.h"
#include "View/UI/Shop/ContinuousTopUpUILayer.h"
#include "View/UI/Shop/GiftExchangeUILayer.h"
#include "View/UI/Shop/RechargeConfirmUILayers.h"
#include "View/UI/Shop/SaleBagUILayer.h"
#include "View/UI/Shop/SignGiftUILayer.h"
#include "View/UI/Soul/MiniGame1UILayer.h"
#include "View/Scene/MiniGameScene.h"
#include "View/UI/Soul/DuanZaoCalculationUILayer.h"
#include "View/UI/Soul/DuanZaoInfoUILayer.h"
#include "View/UI/Soul/DuanZaoListUILayer.h"
#include "View/UI/Soul/DuanZaoTaskUILayer.h"
#include "View/UI/System/PublicNoticeUILayer.h"
#include "View/UI/System/SaveConfirmUILayer.h"
#include "View/UI/System/SystemSetUILayer.h"
#include "View/UI/System/WaitingUILayer.h"
#include "Platform/PlatformHooks.h"
#include "View/Scene/LoadingScene.h"
#include "View/UI/Battle/GameBattleScreens.h"
#include "View/UI/System/LoginWayChooseUI.h"
#include "engine/AnalyticsSdk.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#ifndef SM_ANALYTICS_APP_KEY
// A fallback only: a build that defines the macro itself keeps its own value.
#define SM_ANALYTICS_APP_KEY "d11f5e61c89c4ce499f05e83"
#endif

// shutDown is public and static and may already have run by now, so each step in it has to bear
// being run twice.
AppDelegate::~AppDelegate() { shutDown(); }

void AppDelegate::shutDown() {
    VillageScene::destroyInstance();
    // Every screen singleton made in this lifetime: a screen kept into the next would hear with
    // listeners and widgets of a game that is gone.
    singleton::destroyListed();
    MiniGameScene::destroyInstance();
    destroyBattleScreens();
    // Clears endRunningBattle too, which installGameServices sets; that is why the hook is missing
    // from the list below.
    removeGameServices();
    // These five share the type std::function<void()>, so one list of pointers can hold them. A
    // hook with parameters or a result doesn't fit in it and needs a line of its own.
    for (auto* hook : {&platformhooks::showWaiting, &platformhooks::hideWaiting, &platformhooks::loginSuccess,
                       &platformhooks::loginFailed, &platformhooks::startLogoutLoading})
        *hook = nullptr;
    platformhooks::setEffectsEnabled = nullptr;
    platformhooks::showRechargeConfirm = nullptr;
    platformhooks::mainTaskName = nullptr;
    platformhooks::resetGameData = nullptr;
    PlotEventUILayer::setFieldSceneFinder(nullptr);
}

// What the platform services reach of the scenes: the waiting layer, the
// title's login answers and the log-out loading.
void AppDelegate::installPlatformHooks() {
    platformhooks::showWaiting = [] { WaitingUILayer::getInstance()->show(); };
    platformhooks::hideWaiting = [] { WaitingUILayer::getInstance()->hide(); };
    // A success that named no usable user keeps the title and its login choice.
    platformhooks::loginSuccess = [] {
        // An answer can come when the title is gone; it is then dropped, and no title is made just
        // to receive it.
        if (!CoverScene::isInstance()) return;
        if (channellogin::hasUser()) {
            CoverScene::getInstance()->loginSuccess();
        } else {
            engine::log("login: a success without a usable user id stays on the title");
            CoverScene::getInstance()->loginFailed();
        }
    };
    platformhooks::loginFailed = [] {
        if (CoverScene::isInstance()) CoverScene::getInstance()->loginFailed();
    };
    // PaymentPlatformMidas::leaveGame calls this after endRunningBattle, so the battle is ended
    // before the loading scene is asked for.
    platformhooks::startLogoutLoading = [] { LoadingScene::loading(LoadingScene::kStateLogout); };
    platformhooks::setEffectsEnabled = [](bool on) { SoundPlayer::getInstance()->setIsSEEnable(on); };
    platformhooks::showRechargeConfirm = [](int keyId, int ways, bool withTextMessage) {
        // The number of ways picks the dialog. The two-way dialog takes no text-message flag, so
        // withTextMessage has no effect there. Any other number, such as 5, shows nothing and
        // leaves one log line.
        switch (ways) {
            case 2: RechargeConfirmUILayer::getInstance()->show(keyId); break;
            case 3: Recharge3ConfirmUILayer::getInstance()->show(keyId, withTextMessage); break;
            case 4: Recharge4ConfirmUILayer::getInstance()->show(keyId, withTextMessage); break;
            default: engine::log("recharge: no dialog of %d ways for store goods %d", ways, keyId);
        }
    };
    // Empty before a game has its tasks.
    platformhooks::mainTaskName = []() -> std::string {
        // Both a missing manager and a missing task give an empty name, so a caller needs no check
        // of its own.
        MainTaskItem* task = TaskManager::isInstance() ? TaskManager::getInstance()->getMainTaskItem() : nullptr;
        return task ? task->getRow().name : std::string();
    };
    platformhooks::resetGameData = [] {
        GameSession::end();
        VillageScene::destroyInstance();
    };
    // The story layer stands in the field scene while there is one.
    PlotEventUILayer::setFieldSceneFinder(
        []() -> engine::Node* { return VillageScene::isInstance() ? VillageScene::getInstance() : nullptr; });
}

void AppDelegate::initGLContextAttrs() { engine::Director::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

// Built on the first call and shared afterwards: 41 game folders and then 6 for the sample data,
// 47 in all. Subfolders are listed beside their parents so that their files can be found by bare
// name. Names differing only in case, such as "Shader" and "shader", are separate folders on a
// case-sensitive file system.
const std::vector<std::string>& AppDelegate::resourceFolders() {
    static const std::vector<std::string> folders = {
        "Sprite", "Sprite/Spine", "Sprite/CcsAni", "Map", "pEvent", "TaskIcon", "FaceIcon", "Shader", "Audio",
        "Data", "Effect", "Head", "Debug", "Skill", "ItemIcon", "HunHuanIcon", "HunShouIcon", "HunShiTypeIcon",
        "Buff", "BattleBackground", "SpineParticle", "particle", "ChaTu", "res", "res/Bottom", "res/RongHe",
        "res/lizi", "res/WorldMap", "res/RoleInfo", "res/RoleInfo/RoleText", "res/DuanZao", "res/HalfHead",
        "res/Public", "res/fntFont", "res/MiniGame", "res/Bag", "res/Other", "res/Cover", "res/GiftBag",
        "res/BattleMenu/ShouFu", "res/Button",
        // The sample data set keeps its files in a few plain folders.
        "ui", "role", "effect", "battle", "village", "shader"};
    return folders;
}

void AppDelegate::setResourcesPath() { engine::FileUtils::getInstance()->setSearchPaths(resourceFolders()); }

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // A view that the host has already set is kept; otherwise one of 1280 x 720 is made at scale
    // 1.
    if (!view) {
        view = engine::GLView::createWithRect("SoulMasters", engine::Rect(0, 0, kDesignWidth, kDesignHeight), 1.0f);
        director->setOpenGLView(view);
    }
    // The window size is asked for only now, when the director is sure to have a view.
    engine::Size draw = getDrawSizeByDesignSize(engine::Size(kDesignWidth, kDesignHeight), director->getWinSize());
    engine::log("drawSize.width = %f,  drawSize.height = %f", draw.width, draw.height);
    // EXACT_FIT stretches each axis on its own to fill the window, so the picture keeps its
    // proportions only as far as the draw size matches the window's shape.
    view->setDesignResolutionSize(draw.width, draw.height, engine::ResolutionPolicy::EXACT_FIT);
    director->setDisplayStats(false);
    // One frame every 1/60 s, about 16.7 ms.
    director->setAnimationInterval(1.0 / 60.0);
    // Has to come before the first scene is created, since its files are looked up through these
    // paths.
    setResourcesPath();
    director->setProjection(engine::Director::Projection::_2D);
    auto* top = engine::Node::create();
    // This node belongs to no scene, so no parent will enter it; it is entered by hand before the
    // director gets it.
    top->onEnter();
    director->setNotificationNode(top);

    // The three installs come before the first scene, so code running in that scene already finds
    // its hooks filled.
    installGameServices();
    installBattleScreens();
    installPlatformHooks();
    // The result is dropped on purpose: the call is there to have the sound player ready before
    // the logo scene.
    SoundPlayer::getInstance();
    director->runWithScene(LogoLayer::createScene());

    engine::umeng::MobClickCppDelegate::installMainLoop();
    // Despite its name, this is the call that starts the analytics, with the app key and the
    // channel name.
    engine::umeng::MobClickCpp::doNotCallItFromYourCode(SM_ANALYTICS_APP_KEY, kAnalyticsChannel);
    return true;
}

// Stops the frame loop before telling the analytics; applicationWillEnterForeground undoes both,
// and the two must stay a pair.
void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::umeng::MobClickCpp::applicationDidEnterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::umeng::MobClickCpp::applicationWillEnterForeground();
}
