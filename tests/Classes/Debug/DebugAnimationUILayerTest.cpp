/*
 * Drives the animation preview through its own widgets: play fills the six text fields, taps the
 * button and steps two frames, after which the tests read the skeleton, its particle and the tips
 * shown. The first test follows one skeleton through a change of action and the removal of its
 * particle. The second gives a wrong file, particle and bone and counts the tips. Both lean on the
 * search path and the preview scene that SetUp puts in place.
 */
#include "../View/UI/Shop/ShopTestSupport.h"

#include "Debug/DebugAnimationUILayer.h"
#include "View/Sprite/ShaderArmature.h"
#include "engine/Particle.h"
#include "engine/Skeleton.h"
#include "engine/ui/TextField.h"

namespace {

// The preview in its own scene over the sample skeleton of the first party member.
class DebugAnimationTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        auto* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back("role");
        files->setSearchPaths(paths);
        preview = DebugAnimationUILayer::createScene();
        engine::Director::getInstance()->replaceScene(preview);
        // Gives the replaced scene time to come in before the layer is read from the instance
        // below.
        engine::host::stepFrames(20);
        root = DebugAnimationUILayer::getInstance()->getLayer();
    }
    // The preview is a single shared instance, so it is destroyed here, before the base fixture is
    // taken down, and the next test starts with its own.
    void TearDown() override {
        DebugAnimationUILayer::destroyInstance();
        ShopTest::TearDown();
    }
    void typeInto(const std::string& field, const std::string& text) {
        auto* f = widget<engine::ui::TextField>(root, field);
        // A failed ASSERT leaves only this helper: the test is marked failed, but play goes on
        // with its remaining steps.
        ASSERT_NE(f, nullptr) << field;
        f->setString(text);
    }
    // The six fields as a developer fills them, then play.
    void play(const std::string& file, const std::string& skin, const std::string& weapon, const std::string& action,
              const std::string& slot, const std::string& particle) {
        typeInto("wenjian_TextField", file);
        typeInto("piFu_TextField", skin);
        typeInto("wuqi_TextField", weapon);
        typeInto("dongzuo_TextField", action);
        typeInto("slot_TextField", slot);
        typeInto("slot_TextField_0", particle);
        // Cleared after the typing and before the tap, so tips holds only what the tap and the two
        // frames after it bring.
        tips.clear();
        tap(root, "play_Button");
        engine::host::stepFrames(2);
    }
    static DebugAnimationUILayer* layer() { return DebugAnimationUILayer::getInstance(); }
    engine::Scene* preview = nullptr;
    engine::Node* root = nullptr;
};

TEST_F(DebugAnimationTest, TheSkeletonPlaysWithItsParticleOnTheBone) {
    play("hunshi_1", "pi_1", "wuqi/weapon_1", "attack", "wuqi", "lizi_2.plist");
    ShaderArmature* skeleton = layer()->getAnimation();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getParent(), root->seekByName("pos_Node"));
    EXPECT_EQ(skeleton->getSkin(), "pi_1");
    EXPECT_EQ(skeleton->getAttachment("wuqi"), "wuqi/weapon_1");
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "attack");
    engine::ParticleSystem* particle = layer()->getParticle();
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getParent(), skeleton);
    EXPECT_EQ(particle->getTag(), DebugAnimationUILayer::kParticleTag);
    engine::SkeletonBone* bone = skeleton->findBone("wuqi");
    ASSERT_NE(bone, nullptr);
    // The particle is a child of the skeleton, so its position is in the skeleton's space and can
    // be compared with the bone's worldX and worldY unconverted.
    EXPECT_EQ(particle->getPosition(), engine::Vec2(bone->worldX, bone->worldY));
    EXPECT_TRUE(tips.empty());

    // The action alone changes on the same skeleton; a second play re-adds it.
    play("hunshi_1", "pi_1", "wuqi/weapon_1", "walk", "wuqi", "lizi_2.plist");
    // The same pointer shows that the skeleton was kept, not loaded again, and the single child of
    // pos_Node below shows that adding it again left no second copy.
    EXPECT_EQ(layer()->getAnimation(), skeleton);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "walk");
    EXPECT_EQ(root->seekByName("pos_Node")->getChildrenCount(), 1u);
    // An emptied particle name takes the particle away and makes none.
    play("hunshi_1", "pi_1", "wuqi/weapon_1", "walk", "wuqi", "");
    EXPECT_EQ(skeleton->getChildByTag(DebugAnimationUILayer::kParticleTag), nullptr);
    // The particle is dealt with frame by frame, so a few more frames show that none of them
    // brings it back.
    engine::host::stepFrames(5);
    EXPECT_EQ(skeleton->getChildByTag(DebugAnimationUILayer::kParticleTag), nullptr);
}

TEST_F(DebugAnimationTest, EachFaultHasItsTip) {
    play("nothing_here", "", "", "stand", "", "");
    EXPECT_EQ(tips, std::vector<std::string>{"没有找到这个文件！"});
    EXPECT_EQ(layer()->getAnimation(), nullptr);
    // A wrong particle or bone is told on every frame while it lasts.
    play("hunshi_1", "pi_1", "", "stand", "wuqi", "no_such.plist");
    engine::host::stepFrames(3);
    // At least three, because the frames stepped inside play can add tips of their own to those of
    // the three frames here.
    EXPECT_GE(std::count(tips.begin(), tips.end(), "粒子名错误"), 3);
    play("hunshi_1", "pi_1", "", "stand", "no_bone", "lizi_2.plist");
    // Dropping the tips of play's own frames makes an exact count possible: three frames, three
    // tips.
    tips.clear();
    engine::host::stepFrames(3);
    EXPECT_EQ(std::count(tips.begin(), tips.end(), "骨骼不存在"), 3);
}

}  // namespace
