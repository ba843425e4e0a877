#pragma once
#include <string>
#include <vector>

#include "engine/GLView.h"

// The application object: configures the engine, starts the outward
// services and runs the logo scene. Holds no game state.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The 41 folders of the game's files, then those of the sample data set.
    static const std::vector<std::string>& resourceFolders();
    static void setResourcesPath();
    // Frees the scenes' and screens' singletons (the end of a host run, tests).
    static void shutDown();
    static void installPlatformHooks();

    static constexpr float kDesignWidth = 1280, kDesignHeight = 720;
    static constexpr const char* kAnalyticsChannel = "米大师";
};
