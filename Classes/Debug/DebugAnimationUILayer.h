#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Node.h"
#include "engine/ui/TextField.h"

class ShaderArmature;
namespace engine {
class ParticleSystem;
}

// The scene of the animation preview: it drives the preview's particle every frame.
class DebugScene : public engine::Scene {
public:
    static DebugScene* create();
    bool init() override;
    std::string getKind() const override { return "DebugScene"; }
    void update(float dt) override;
};

// The animation preview: a skeleton by file, skin, weapon and action, and a
// particle following the bone its slot names. Nothing in the game opens it.
class DebugAnimationUILayer : public BaseUI {
    GAME_SINGLETON(DebugAnimationUILayer);
    void onDestroyInstance();
    ~DebugAnimationUILayer() override;

    static constexpr const char* kLayoutFile = "DebugSpineAnimationUI.csb";
    static constexpr int kParticleTag = 101;
    static constexpr int kZOrder = 1100;
    static inline const ScreenLayout kScreen{"DebugAnimationUILayer",
                                             kLayoutFile,
                                             {kPopupPanelName, "wenjian_TextField", "piFu_TextField", "wuqi_TextField",
                                              "dongzuo_TextField", "slot_TextField", "slot_TextField_0", "pos_Node",
                                              "play_Button"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // A new preview scene holding the layer; the caller runs it.
    static engine::Scene* createScene();
    // The layer alone on the running scene: without the scene's frames no particle shows.
    void show();
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}
    void playButtonRespond();
    void update(float dt);

    virtual ShaderArmature* getAnimation() const { return _animation; }
    virtual void setAnimation(ShaderArmature* animation);
    engine::ParticleSystem* getParticle() const { return _particle; }

private:
    DebugAnimationUILayer() = default;

    engine::Node* _rootPanel = nullptr;
    ShaderArmature* _animation = nullptr;  // retained
    std::string _file, _skin, _weapon, _action, _slot, _particleName;
    engine::ui::TextField* _fileField = nullptr;
    engine::ui::TextField* _skinField = nullptr;
    engine::ui::TextField* _weaponField = nullptr;
    engine::ui::TextField* _actionField = nullptr;
    engine::ui::TextField* _slotField = nullptr;
    engine::ui::TextField* _particleField = nullptr;
    engine::Node* _posNode = nullptr;
    engine::ParticleSystem* _particle = nullptr;
};
