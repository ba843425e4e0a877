#pragma once
#include "engine/Node.h"

// The two splash pictures, one second each, then the title with its music.
class LogoLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LogoLayer* create();
    bool init() override;
    std::string getKind() const override { return "LogoLayer"; }
    void showLogo();
    void showSPLogo();
    void SPLogoActionOver();
    void showCPLogo();
    void CPLogoActionOver();
    // The once-only notice that the game keeps its data on this device.
    static void firstGameCheck();

    static constexpr const char* kSPLogoFile = "Logo/splogo.png";
    static constexpr const char* kCPLogoFile = "Logo/logo.png";
    static constexpr const char* kFirstGameKey = "firstGame";
    static constexpr const char* kBgmFile = "BGM_101.mp3";
};
