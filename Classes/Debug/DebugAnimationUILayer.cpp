/*
 * Previews a skeleton armature built from names typed into text fields, with an optional particle
 * that follows one of its bones. The play button reads the fields, rebuilds the armature or
 * changes only what differs, and hangs it under the position node. The particle is not made there:
 * the button only records its name, and the next update creates and places it. DebugScene passes
 * its frames to the singleton's update, so the particle depends on that scene running.
 */
#include "Debug/DebugAnimationUILayer.h"

#include "Base/Event/GameEventHooks.h"
#include "View/Sprite/ShaderArmature.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Particle.h"

namespace {
constexpr float kTipSeconds = 2.0f;

// Through the toast hook when one is installed, as the game's own tips go.
void tip(const char* text) {
    if (eventhooks::showTips) eventhooks::showTips(text, kTipSeconds);
    else TipsUiLayer::getInstance()->showTips(text, kTipSeconds);
}
// A field the layout did not provide reads as empty text.
std::string textOf(engine::ui::TextField* field) { return field ? field->getString() : std::string(); }
}  // namespace

// ---- the scene

DebugScene* DebugScene::create() {
    auto* scene = new (std::nothrow) DebugScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool DebugScene::init() {
    if (!engine::Scene::init()) return false;
    setName("DebugScene");
    scheduleUpdate();
    return true;
}

void DebugScene::update(float dt) { DebugAnimationUILayer::getInstance()->update(dt); }

// ---- the preview

void DebugAnimationUILayer::onDestroyInstance() { remove(); }

DebugAnimationUILayer::~DebugAnimationUILayer() { engine::safeRelease(_animation); }

void DebugAnimationUILayer::setAnimation(ShaderArmature* animation) {
    if (animation == _animation) return;
    // Retaining first keeps the new armature alive even if the old one held the last reference to
    // it. Null just drops the old one.
    engine::safeRetain(animation);
    engine::safeRelease(_animation);
    _animation = animation;
}

engine::Scene* DebugAnimationUILayer::createScene() {
    DebugScene* scene = DebugScene::create();
    if (scene) scene->addChild(getInstance()->createUiLayer());
    return scene;
}

void DebugAnimationUILayer::show() {
    if (_layer) {
        _layer->removeFromParent();
        engine::safeRelease(_layer);
        // Cleared so that createUiLayer does not meet the layer just released.
        _layer = nullptr;
    }
    engine::Node* root = createUiLayer();
    // With no running scene the layer is still built, but it is attached to nothing.
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

// Builds a fresh layer and looks up its widgets again, since the old pointers belong to the
// previous layer. It must run before the play button can read the fields.
engine::Node* DebugAnimationUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _rootPanel = findWidget<engine::Node>(kPopupPanelName);
    _fileField = findWidget<engine::ui::TextField>("wenjian_TextField");
    _skinField = findWidget<engine::ui::TextField>("piFu_TextField");
    _weaponField = findWidget<engine::ui::TextField>("wuqi_TextField");
    _actionField = findWidget<engine::ui::TextField>("dongzuo_TextField");
    _slotField = findWidget<engine::ui::TextField>("slot_TextField");
    // Despite its widget name this field holds the particle's name.
    _particleField = findWidget<engine::ui::TextField>("slot_TextField_0");
    _posNode = findWidget<engine::Node>("pos_Node");
    bindButton("play_Button", [this] { playButtonRespond(); });
    runPopupAction(_rootPanel ? _layer : nullptr);
    return _layer;
}

void DebugAnimationUILayer::playButtonRespond() {
    const std::string file = textOf(_fileField), skin = textOf(_skinField), weapon = textOf(_weaponField),
                      action = textOf(_actionField), slot = textOf(_slotField), particle = textOf(_particleField);
    // The field holds the name without its extension. A missing or empty file ends here with the
    // current preview untouched.
    if (engine::FileUtils::getInstance()->getFileSize(file + ".json") <= 0) {
        tip("没有找到这个文件！");
        return;
    }
    // _file is stored before the armature is made, so the second test is what lets a failed
    // creation be tried again under the same name.
    if (file != _file || !_animation) {
        _file = file;
        setAnimation(ShaderArmature::create(file));
        // The particle is a child of the old armature. With the pointer cleared, update makes a
        // new one on the new armature.
        _particle = nullptr;
        _skin = skin;
        if (_animation && !_skin.empty()) _animation->setSkin(_skin);
        _weapon = weapon;
        _slot = slot;
        if (_animation) _animation->setAttachment(_slot, _weapon);
        _action = action;
        _particleName = particle;
    } else {
        if (skin != _skin) {
            _skin = skin;
            _animation->setSkin(_skin);
        }
        // Slot and weapon go together: a change of either needs the attachment set again.
        if (weapon != _weapon || slot != _slot) {
            _weapon = weapon;
            _slot = slot;
            _animation->setAttachment(_slot, _weapon);
        }
        _action = action;
        if (particle != _particleName) {
            _particleName = particle;
            // Removing the tagged child is what makes update create the particle of the new name.
            _animation->removeChildByTag(kParticleTag, true);
            _particle = nullptr;
        }
    }
    if (!_animation) return;
    // Runs on every press, so pressing again with nothing changed restarts the action.
    _animation->setAnimation(0, _action, true);
    if (_posNode) {
        // Takes out a replaced armature, or this same one from an earlier press; the reference in
        // _animation keeps it alive until it is added back.
        _posNode->removeAllChildren();
        _posNode->addChild(_animation);
    }
}

void DebugAnimationUILayer::update(float) {
    if (!_animation || _particleName.empty()) return;
    if (!_animation->getChildByTag(kParticleTag)) {
        auto* particle = engine::ParticleSystemQuad::create(_particleName);
        if (!particle) {
            tip("粒子名错误");
            return;
        }
        _animation->addChild(particle, -1, kParticleTag);
        _particle = particle;
    }
    if (!_particle) return;
    // The slot text serves twice, as the slot of the attachment and here as the name of a bone.
    engine::SkeletonBone* bone = _animation->findBone(_slot);
    if (!bone) {
        tip("骨骼不存在");
        return;
    }
    // The particle is a child of the armature, so the bone's position within the skeleton is used
    // without conversion.
    _particle->setPosition(engine::Vec2(bone->worldX, bone->worldY));
}
