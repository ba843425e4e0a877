#include <gtest/gtest.h>

#include "Data/Role/RoleDataManager.h"
#include "TestEnv.h"
#include "View/Sprite/ColorUtil.h"
#include "View/Sprite/EffectSprite.h"
#include "View/Sprite/RoleSprite.h"
#include "View/Sprite/ShaderArmature.h"
#include "View/Sprite/ShaderSprite.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace {

class SpriteLookTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"shader", "role", "effect", "ui"});
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::host::step();
    }
    static std::string look(engine::Node* n) { return n->getGLProgram() ? n->getGLProgram()->getDescription() : ""; }
    static float brightness(engine::Node* n) {
        float v = -1;
        if (n->getGLProgram()) n->getGLProgram()->uniformValue("u_color", v);
        return v;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(SpriteLookTest, SpriteLooksUseTheirPairs) {
    auto* s = ShaderSprite::create("tips_bg.png");
    ASSERT_NE(s, nullptr);
    struct Case { void (ShaderSprite::*set)(); const char* pair; };
    const Case cases[] = {
        {&ShaderSprite::setIceState, "IceShader"},     {&ShaderSprite::setBlurState, "Blur"},
        {&ShaderSprite::setBanishState, "BanishShader"}, {&ShaderSprite::setFrozenState, "FrozenShader"},
        {&ShaderSprite::setGrayState, "GrayScalingShader2"}, {&ShaderSprite::setInvisState, "InvisibleShader"},
        {&ShaderSprite::setMirrorState, "MirrorShader"}, {&ShaderSprite::setPoisonState, "PoisonShader"},
        {&ShaderSprite::setStoneState, "StoneShader"},  {&ShaderSprite::setBrightState, "BrightShader"},
    };
    for (const auto& c : cases) {
        (s->*c.set)();
        EXPECT_EQ(look(s), std::string("files:") + c.pair + ".vsh|" + c.pair + ".fsh");
        const auto& attribs = s->getGLProgram()->attributes();
        EXPECT_EQ(attribs.at("a_position"), 0);
        EXPECT_EQ(attribs.at("a_color"), 1);
        EXPECT_EQ(attribs.at("a_texCoord"), 2);
        EXPECT_TRUE(s->getGLProgram()->isLinked());
    }
    s->setUsuaState();
    EXPECT_EQ(look(s), "stock:ShaderPositionTextureColor");
    EXPECT_FALSE(engine::logSink().contains("shader: "));
}

TEST_F(SpriteLookTest, SkeletonStoneThenNormalAndItsGreyPair) {
    auto* a = ShaderArmature::create("hunshi_1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(look(a), "stock:ShaderPositionTextureColor");
    a->setStoneState();
    EXPECT_EQ(look(a), "files:StoneShader.vsh|StoneShader.fsh");
    a->setUsuaState();
    EXPECT_EQ(look(a), "stock:ShaderPositionTextureColor");
    a->setGrayState();
    EXPECT_EQ(look(a), "files:GrayScalingShader.vsh|GrayScalingShader.fsh");
    EXPECT_EQ(ShaderArmature::create("no_such_role"), nullptr);
}

TEST_F(SpriteLookTest, BrightnessValueAndStoredBrightness) {
    auto* a = ShaderArmature::create("hunshi_1");
    a->setBright(0.5f);
    a->setBrightState();
    EXPECT_FLOAT_EQ(brightness(a), 0.5f);
    a->setBrightValue(2.0f);
    EXPECT_FLOAT_EQ(brightness(a), 2.0f);
    EXPECT_FLOAT_EQ(a->getBright(), 0.5f);
    a->setBrightState();
    EXPECT_FLOAT_EQ(brightness(a), 0.5f);
    // Other looks set no uniform.
    a->setIceState();
    EXPECT_FLOAT_EQ(brightness(a), -1);
}

TEST_F(SpriteLookTest, ColorUtilOnSpritesAndImageViews) {
    auto* s = engine::Sprite::create("tips_bg.png");
    ColorUtil::setGrayState(s);
    EXPECT_EQ(look(s), "files:GrayScalingShader2.vsh|GrayScalingShader2.fsh");
    ColorUtil::setStoneState(s);
    EXPECT_EQ(look(s), "files:StoneShader.vsh|StoneShader.fsh");
    ColorUtil::setUsuaState(s);
    EXPECT_EQ(look(s), "stock:ShaderPositionTextureColor_noMVP");
    ColorUtil::setStoneState(static_cast<engine::Sprite*>(nullptr));

    auto* image = engine::ui::ImageView::create("tips_bg.png");
    engine::logSink().clear();
    ColorUtil::setGrayState(image);
    EXPECT_EQ(image->getVirtualRenderer()->getState(), engine::Scale9Sprite::State::GRAY);
    ColorUtil::setUsuaState(image);
    EXPECT_EQ(image->getVirtualRenderer()->getState(), engine::Scale9Sprite::State::NORMAL);
    EXPECT_EQ(look(image->getVirtualRenderer()->getSprite()), look(engine::Sprite::create("tips_bg.png")));
    ColorUtil::setState("IceShader.vsh", "IceShader.fsh", image);
    EXPECT_EQ(look(image->getVirtualRenderer()->getSprite()), "files:IceShader.vsh|IceShader.fsh");
    ColorUtil::setGrayState(static_cast<engine::ui::ImageView*>(nullptr));
}

TEST_F(SpriteLookTest, MissingShaderFileKeepsTheNewProgram) {
    auto* s = engine::Sprite::create("tips_bg.png");
    ColorUtil::setState("Nope.vsh", "Nope.fsh", s);
    EXPECT_EQ(look(s), "files:Nope.vsh|Nope.fsh");
    EXPECT_TRUE(engine::logSink().contains("shader: Nope.vsh is missing"));
}

TEST_F(SpriteLookTest, RoleScaleFacingAndSkin) {
    struct Case { float scale; int facing; float sx, sy; };
    const Case cases[] = {{0, 1, -1, 1}, {0, -1, 1, 1}, {1.5f, 1, -1.5f, 1.5f}, {0.8f, -1, 0.8f, 0.8f}};
    for (const auto& c : cases) {
        auto* r = RoleSprite::create("hunshi_1", "pi_1", "", c.scale, c.facing);
        ASSERT_NE(r, nullptr);
        EXPECT_FLOAT_EQ(r->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(r->getScaleY(), c.sy);
        EXPECT_EQ(r->getSkeleton()->getSkin(), "pi_1");
        ASSERT_NE(r->getSkeleton()->getCurrent(0), nullptr);
        EXPECT_EQ(r->getSkeleton()->getCurrent(0)->getAnimationName(), "stand");
        EXPECT_TRUE(r->getSkeleton()->getCurrent(0)->getLoop());
    }
    auto* r = RoleSprite::create("hunshi_1", "", "", 1.5f, -1);
    r->setRoleScale(2);
    EXPECT_FLOAT_EQ(r->getScaleX(), 3);
    EXPECT_FLOAT_EQ(r->getScaleY(), 3);
    EXPECT_EQ(r->getSkeleton()->getSkin(), "default");
    EXPECT_EQ(RoleSprite::create("no_such_role", "", "", 1, 1), nullptr);
}

TEST_F(SpriteLookTest, RoleFromItsRecordWearsSkinAndWeapon) {
    auto* role = RoleDataManager::create();
    role->setFileName("hunshi_1");
    role->setSkinName("2");
    role->setWeaponName("weapon_1");
    auto* r = RoleSprite::create(role, 1.2f, 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getSkeleton()->getSkin(), "pi_2");
    EXPECT_EQ(r->getSkeleton()->getAttachment("wuqi"), "wuqi/weapon_1");
    EXPECT_FLOAT_EQ(r->getScaleX(), -1.2f);
    // An empty skin name still asks for "pi_".
    role->setSkinName("");
    auto* bare = RoleSprite::create(role, 0.8f, 1);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getSkeleton()->getSkin(), "pi_");
}

TEST_F(SpriteLookTest, EffectRemovesItselfWhenItsMovementCompletes) {
    auto* e = EffectSprite::create("yanchen", "1", -1, 0);
    ASSERT_NE(e, nullptr);
    scene->addChild(e);
    // 24 frames at 60 a second: complete in the 24th pass.
    engine::host::stepFrames(23);
    EXPECT_EQ(e->getParent(), scene);
    engine::host::step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    auto* looping = EffectSprite::create("yanchen", "loop", -1, 1);
    scene->addChild(looping);
    engine::host::stepFrames(120);
    EXPECT_EQ(looping->getParent(), scene);
    EXPECT_EQ(EffectSprite::create("no_such_effect", "1", -1, 0), nullptr);
}

}  // namespace
