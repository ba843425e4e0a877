/*
 * Plays the sample assets through the engine and checks what a caller sees: sizes, null results,
 * reports of missing files, and the exact pass on which callbacks arrive. The playback tests share
 * one pattern: note pass(), start the animation, run the loop with host::stepFrames, and compare a
 * list of strings such as "show@15", so both order and timing count. What is played must hang in
 * the running scene, as the loop is what advances it. Missing files are looked for in logSink(),
 * assertSink() or damagedFiles(), depending on the loader.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "TestEnv.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"
#include "engine/Director.h"
#include "engine/GLProgram.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Random.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

class AssetRuntimeTest : public RunningSceneTest {
protected:
};

// An ASCII glyph is half the font size wide, a wide one the full size, and a line is 1.25 times
// the size high. At size 20, "abcd" is 4 * 10 = 40 wide and 25 high.
TEST_F(AssetRuntimeTest, TextMetricsAreFixed) {
    // An area of 0 sets no wrapping width; otherwise it is the width at which lines break.
    struct Case { const char* text; float size; float area; float w, h; };
    const Case cases[] = {
        {"", 20, 0, 0, 25},
        {"abcd", 20, 0, 40, 25},
        {"中文", 20, 0, 40, 25},
        {"ab\n中", 20, 0, 20, 50},
        {"abcdef", 20, 25, 25, 75},     // wraps after two ASCII glyphs (20 + 10 > 25)
        {"\xff" "a", 10, 0, 15, 12.5f}, // an invalid byte counts as a wide code point
    };
    for (const auto& c : cases) {
        auto lay = text::measure(c.text, c.size, c.area);
        float w = c.area > 0 ? c.area : lay.size.width;
        if (c.area > 0) {
            auto* t = ui::Text::create(c.text, "Arial", c.size);
            // Adapting must be off before the size is set, or the widget would go on taking its
            // size from the text.
            t->ignoreContentAdaptWithSize(false);
            t->setContentSize(Size(c.area, 0));
            w = t->getContentSize().width;
        }
        EXPECT_FLOAT_EQ(w, c.w) << c.text;
        EXPECT_FLOAT_EQ(lay.size.height, c.h) << c.text;
    }
    auto* t = ui::Text::create("ab", "Arial", 20);
    t->setString("abcd");
    EXPECT_FLOAT_EQ(t->getContentSize().width, 40.f);  // at once
}

TEST_F(AssetRuntimeTest, RichTextAdaptsOnOneLineOrWrapsInItsSize) {
    auto* r = ui::RichText::create();
    for (const char* s : {"ab", "cd", "\n", "中文"})
        r->pushBackElement(ui::RichElementText::create(0, Color3B::WHITE, 255, s, "Arial", 20));
    // The adapted width adds up the elements across the break, 20 + 20 + 0 + 40, and is not the
    // width of the widest line, 40.
    EXPECT_FLOAT_EQ(r->getContentSize().width, 80.f);
    EXPECT_EQ(r->getLines().size(), 2u);  // the "\n" element breaks, even adapting
    r->ignoreContentAdaptWithSize(false);
    r->setContentSize(Size(30, 100));
    // Lays the lines out now, since no pass runs in this test.
    r->formatText();
    ASSERT_EQ(r->getLines().size(), 3u);  // "ab" | "cd" | "\n" | "中文"
    EXPECT_EQ(r->getContentSize(), Size(30, 100));
    // Lines are placed from the top down: a height of 100 less one line of 25 puts the first at
    // 75.
    EXPECT_FLOAT_EQ(r->getLines()[0][0]->getPositionY(), 75.f);
    EXPECT_TRUE(r->getRendererContainer()->isCascadeOpacityEnabled());
}

TEST_F(AssetRuntimeTest, PicturesGiveTheirPngSizeAndMissingFilesGiveNull) {
    auto* s = Sprite::create("engine_sample/button.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(120, 40));
    EXPECT_EQ(Sprite::create("engine_sample/nothing.png"), nullptr);
    EXPECT_EQ(Sprite::create("engine_sample/hero.json"), nullptr);  // not a PNG
    EXPECT_EQ(ParticleSystemQuad::create("engine_sample/nothing.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(""), nullptr);
    EXPECT_NE(ParticleSystemQuad::create("engine_sample/snow.plist"), nullptr);
    EXPECT_EQ(Sprite::create()->getContentSize(), Size());
    // Unlike create, a failed change on a living sprite leaves it usable: it keeps its old size
    // and the miss goes to the assert sink.
    s->setTexture("engine_sample/missing.png");
    EXPECT_EQ(s->getContentSize(), Size(120, 40));
    EXPECT_TRUE(assertSink().contains("missing.png"));
}

TEST_F(AssetRuntimeTest, LayoutLoadsEveryKindWithNestedProjectNodes) {
    Node* root = CSLoader::createNode("engine_sample/SampleLayer.csb");
    ASSERT_NE(root, nullptr);
    // A second load builds a tree of its own, so changing one screen's nodes leaves the other
    // alone.
    EXPECT_NE(CSLoader::createNode("engine_sample/SampleLayer.csb"), root);
    auto* head = root->getChildByName("head_ProjectNode_1");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getTag(), 1);
    // The name is found inside the nested project's own tree, which shows that its file was loaded
    // and attached under the head node.
    EXPECT_NE(head->seekByName("name_Text"), nullptr);
    auto* ok = dynamic_cast<ui::Button*>(root->seekByName("ok_Button"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getClickSound(), 6007);
    EXPECT_EQ(ok->getContentSize(), Size(120, 40));
    auto* bar = dynamic_cast<ui::LoadingBar*>(root->seekByName("hp_LoadingBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.f);
    auto* sv = dynamic_cast<ui::ScrollView*>(root->seekByName("map_ScrollView"));
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->getInnerContainerSize(), Size(200, 600));
    EXPECT_NE(root->seekByName("map_ImageView"), nullptr);  // found inside the scroll container
    EXPECT_EQ(CSLoader::createNode("engine_sample/none.csb"), nullptr);
    EXPECT_TRUE(logSink().contains("none.csb"));
    // Places widgets against the 1280 wide layout: the close button ends 20 + 60 in from the right
    // edge, at 1200, and the title in the middle, at 640.
    ui::Helper::doLayout(root);
    EXPECT_FLOAT_EQ(root->seekByName("close_Button")->getPositionX(), 1280 - 20 - 60);
    EXPECT_FLOAT_EQ(root->seekByName("title_Text")->getPositionX(), 640.f);
}

TEST_F(AssetRuntimeTest, TimelineFiresStartFrameAtFirstAdvanceAndEndsAfterEMinusSPasses) {
    Node* root = CSLoader::createNode("engine_sample/SampleLayer.csb");
    scene->addChild(root);
    auto* tl = CSLoader::createTimeline("engine_sample/SampleLayer.csb");
    ASSERT_NE(tl, nullptr);
    root->runAction(tl);
    std::vector<std::string> got;
    // Callbacks are stamped with passes since this point, so the expected numbers do not depend on
    // how long the loop ran before.
    uint64_t start = pass();
    tl->setFrameEventCallFunc([&](timeline::Frame* f) {
        got.push_back(f->getEvent() + "@" + std::to_string(pass() - start) +
                      (f->getNode() ? ":" + f->getNode()->getName() : ""));
    });
    tl->setLastFrameCallFunc([&] { got.push_back("last@" + std::to_string(pass() - start)); });
    tl->play("animation0", false);
    EXPECT_TRUE(got.empty());  // nothing inside play
    EXPECT_EQ(root->seekByName("effect_Node")->getOpacity(), 0);
    // Ten passes more than the animation needs, to show that nothing fires after the last frame.
    host::stepFrames(40);
    EXPECT_EQ(got, (std::vector<std::string>{"start@1:root_Panel", "show@15:frame_ImageView", "done@30:root_Panel",
                                             "last@30"}));
    EXPECT_FALSE(tl->isPlaying());
    EXPECT_EQ(root->seekByName("effect_Node")->getOpacity(), 255);
    // Because the timeline stays on the node as an action, the next play() works without another
    // runAction.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);  // never removes itself
    // Looping: a loop lasts e - s + 1 passes and the last-frame callback comes every loop.
    got.clear();
    start = pass();
    tl->play("animation1", true);
    host::stepFrames(60);
    // The first loop reaches its last frame on pass 29. Going back to the start frame takes one
    // pass more, so the next end is 30 passes later, at 59.
    EXPECT_EQ(got, (std::vector<std::string>{"done1@29:root_Panel", "last@29", "done1@59:root_Panel", "last@59"}));
    // An unknown name is reported and otherwise ignored: animation1 keeps looping.
    tl->play("nope", false);
    EXPECT_TRUE(assertSink().contains("nope"));
    EXPECT_TRUE(tl->isPlaying());
}

TEST_F(AssetRuntimeTest, SkeletonNoticesComeAtTheNextAdvance) {
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("engine_sample/none.json", "engine_sample/hero.atlas"), nullptr);
    // The last argument is the scale the skeleton is read at, so the size and bone position below
    // are in scaled units.
    auto* sk = SkeletonAnimation::createWithJsonFile("engine_sample/hero.json", "engine_sample/hero.atlas", 0.5f);
    ASSERT_NE(sk, nullptr);
    scene->addChild(sk);
    EXPECT_EQ(sk->getContentSize(), Size(60, 100));
    ASSERT_NE(sk->findBone("buffPos"), nullptr);
    EXPECT_FLOAT_EQ(sk->findBone("buffPos")->worldY, 90.f);
    EXPECT_FALSE(sk->setSkin("pi_9"));
    EXPECT_TRUE(sk->setSkin("pi_1"));
    // The slot comes first, then the attachment; an unknown slot is refused with false.
    EXPECT_FALSE(sk->setAttachment("nope", "wuqi/2"));
    EXPECT_TRUE(sk->setAttachment("wuqi", "wuqi/2"));
    std::vector<std::string> got;
    uint64_t start = pass();
    auto at = [&] { return "@" + std::to_string(pass() - start); };
    sk->setStartListener([&](int) { got.push_back("start" + at()); });
    sk->setEndListener([&](int) { got.push_back("end" + at()); });
    // The second number counts the loops completed so far on this entry, which is why "stand"
    // below gives complete1 and then complete2.
    sk->setCompleteListener([&](int, int n) { got.push_back("complete" + std::to_string(n) + at()); });
    sk->setEventListener([&](int, SkeletonEvent* e) {
        got.push_back(e->name + (e->stringValue.empty() ? "" : "[" + e->stringValue + "]") + at());
    });
    // One the file lacks tells it damaged and stands in until replaced (see DamagedFilesTest).
    forgetDamagedFiles();
    ASSERT_NE(sk->setAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(sk->getCurrent(0)->getAnimationName(), "missing");
    ASSERT_EQ(damagedFiles().size(), 1u);
    EXPECT_EQ(damagedFiles()[0].file, "engine_sample/hero.json");
    forgetDamagedFiles();
    sk->setAnimation(0, "attack", false);
    EXPECT_TRUE(got.empty());
    host::stepFrames(40);
    // Start and the event at time zero share pass 1, start first. The attack completes on pass 30,
    // and the ten passes after it add nothing.
    EXPECT_EQ(got, (std::vector<std::string>{"start@1", "shouhuaEnv@1", "attackEnv@15",
                                             "particle[engine_sample/snow.plist]@18", "complete1@30"}));
    ASSERT_NE(sk->getCurrent(0), nullptr);  // a finished entry stays
    got.clear();
    start = pass();
    sk->setAnimation(0, "stand", true);
    host::stepFrames(120);
    // The attack's end notice comes when its entry is replaced, not when it completes, so it
    // arrives here on pass 1, just ahead of the new start.
    EXPECT_EQ(got, (std::vector<std::string>{"end@1", "start@1", "complete1@60", "complete2@120"}));
}

// A listener may call setAnimation while the notices of a pass are being handed out. Those of the
// old track still waiting are then dropped, and the new track's own come on the next pass.
TEST_F(AssetRuntimeTest, SkeletonTrackChangedInsideAListenerDropsTheRestOfTheOldNotices) {
    // At 30x one pass covers the whole attack: its three events and its completion.
    struct Case { std::string switchOn; std::vector<std::string> expected; };
    // In the second case the start and first event are out before the switch, so they stay in the
    // list, while the attack's later events and its completion are missing.
    const Case cases[] = {
        {"start", {"start@1", "end@2", "start@2", "complete1@2"}},
        {"shouhuaEnv", {"start@1", "shouhuaEnv@1", "end@2", "start@2", "complete1@2"}},
    };
    for (const auto& c : cases) {
        auto* sk = SkeletonAnimation::createWithJsonFile("engine_sample/hero.json", "engine_sample/hero.atlas", 1.f);
        ASSERT_NE(sk, nullptr);
        scene->addChild(sk);
        // One pass is then 30/60 = 0.5 seconds, the 30 passes the attack takes at normal speed.
        sk->setTimeScale(30);
        std::vector<std::string> got;
        bool switched = false;
        uint64_t start = pass();
        auto at = [&] { return "@" + std::to_string(pass() - start); };
        auto maybeSwitch = [&](const std::string& what) {
            // "dead" sends a start of its own, so without the switched flag the first case would
            // set the animation again from that notice.
            if (what != c.switchOn || switched) return;
            switched = true;
            sk->setAnimation(0, "dead", false);
        };
        sk->setStartListener([&](int) { got.push_back("start" + at()); maybeSwitch("start"); });
        sk->setEndListener([&](int) { got.push_back("end" + at()); });
        sk->setCompleteListener([&](int, int n) { got.push_back("complete" + std::to_string(n) + at()); });
        sk->setEventListener([&](int, SkeletonEvent* e) {
            got.push_back(e->name + at());
            maybeSwitch(e->name);
        });
        sk->setAnimation(0, "attack", false);
        host::stepFrames(3);
        EXPECT_EQ(got, c.expected) << "switch on " << c.switchOn;
        EXPECT_EQ(sk->getCurrent(0)->getAnimationName(), "dead");
        // The listeners hold references to this round's locals, so the skeleton must leave the
        // scene before they go out of scope.
        sk->removeFromParent();
    }
}

// Game code can replay a seeded sequence only if the engine's own work takes no numbers from it.
// The same eight draws are made twice from seed 42, the second time after a stretch of engine
// work.
TEST_F(AssetRuntimeTest, SeedHookSeedsBothGeneratorsAndEngineWorkDrawsFromNeither) {
    // Four values from engine::random and four from lrand48, so that a shift in either generator
    // shows.
    auto draw = [] {
        std::vector<long> v;
        for (int i = 0; i < 4; ++i) v.push_back(engine::random(0, 1000000));
        for (int i = 0; i < 4; ++i) v.push_back(lrand48());
        return v;
    };
    engine::seedRandom(42);
    std::vector<long> expected = draw();
    engine::seedRandom(42);
    // Particles, scrolling, actions, skeletons and touches in between.
    auto* p = ParticleSystemQuad::create("engine_sample/snow.plist");
    ASSERT_NE(p, nullptr);
    scene->addChild(p);
    p->resetSystem();
    auto* list = ui::ListView::create();
    list->setContentSize(Size(100, 100));
    for (int i = 0; i < 4; ++i) {
        auto* row = ui::Layout::create();
        row->setContentSize(Size(100, 60));
        row->setTouchEnabled(true);
        list->pushBackCustomItem(row);
    }
    scene->addChild(list);
    // At 0.2 seconds the scroll lasts 12 passes, so it finishes within the 20 run below; so does
    // the move and blink sequence on the skeleton.
    list->scrollToBottom(0.2f, true);
    auto* sk = SkeletonAnimation::createWithJsonFile("engine_sample/hero.json", "engine_sample/hero.atlas", 1.f);
    ASSERT_NE(sk, nullptr);
    scene->addChild(sk);
    sk->setAnimation(0, "attack", false);
    sk->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(5, 5)), Blink::create(0.1f, 2), nullptr));
    host::stepFrames(20);
    host::drag(Vec2(50, 20), Vec2(50, 90), 4, 1);
    host::stepFrames(20);
    // A single extra draw in between would move the sequence on and make the lists differ.
    EXPECT_EQ(draw(), expected);
}

TEST_F(AssetRuntimeTest, ArmatureRepeatsSameNameEventsAndCompletesOnce) {
    auto* adm = armature::ArmatureDataManager::getInstance();
    // Armatures are created by name from what is registered here, so this has to come before
    // create.
    adm->addArmatureFileInfo("engine_sample/effect.ExportJson");
    auto* a = armature::Armature::create("effect");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(armature::Armature::create("nothing"), nullptr);
    scene->addChild(a);
    std::vector<std::string> got;
    uint64_t start = pass();
    auto at = [&] { return "@" + std::to_string(pass() - start); };
    a->getAnimation()->setMovementEventCallFunc([&](armature::Armature*, armature::MovementEventType t, const std::string& id) {
        // The number is the movement type: 0 for start, 1 for complete, 2 for the end of a loop.
        got.push_back(id + ":" + std::to_string(int(t)) + at());
    });
    a->getAnimation()->setFrameEventCallFunc([&](armature::Bone*, const std::string& e, int, int) { got.push_back(e + at()); });
    a->getAnimation()->play("Animation1");
    host::stepFrames(20);
    // Two events of the same name on one pass are both delivered, not merged. Complete comes after
    // the frame event of pass 10, and once, although ten more passes run.
    EXPECT_EQ(got, (std::vector<std::string>{"Animation1:0@1", "soundEnv@1", "attackEnv@5", "attackEnv@5",
                                             "shakeEnv@10", "Animation1:1@10"}));
    got.clear();
    start = pass();
    a->getAnimation()->play("loop");
    host::stepFrames(12);
    // A loop is 6 passes long: "show" falls on 3 and again on 3 + 6 = 9. Start is told for the
    // first loop alone.
    EXPECT_EQ(got, (std::vector<std::string>{"loop:0@1", "show@3", "loop:2@6", "show@9", "loop:2@12"}));
    adm->removeArmatureFileInfo("engine_sample/effect.ExportJson");
    // Taking the file information away also takes the name away, so a new create fails.
    EXPECT_EQ(armature::Armature::create("effect"), nullptr);
}

TEST_F(AssetRuntimeTest, ShaderBookkeepingAndAudioLog) {
    auto* p = GLProgram::createWithFilenames("engine_sample/gray.vsh", "engine_sample/gray.fsh");
    // An attribute location takes effect at link time, so it is bound before link().
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, 0);
    EXPECT_TRUE(p->link());
    int loc = p->getUniformLocation("u_color");
    EXPECT_GE(loc, 0);
    // As in OpenGL, -1 stands for a uniform the program does not have.
    EXPECT_EQ(p->getUniformLocation("u_nothing"), -1);
    p->setUniformLocationWith1f(loc, 0.5f);
    float v = 0;
    EXPECT_TRUE(p->uniformValue("u_color", v));
    EXPECT_FLOAT_EQ(v, 0.5f);
    auto* s = Sprite::create("engine_sample/icon.png");
    // The description tells where a program came from, so a test can check which shader a sprite
    // uses without drawing it.
    EXPECT_EQ(s->getGLProgram()->getDescription(), "stock:ShaderPositionTextureColor_noMVP");
    s->setGLProgram(p);
    EXPECT_EQ(s->getGLProgram()->getDescription(), "files:engine_sample/gray.vsh|engine_sample/gray.fsh");
    GLProgram::createWithFilenames("engine_sample/none.vsh", "engine_sample/gray.fsh");
    EXPECT_TRUE(logSink().hasLine("shader: engine_sample/none.vsh is missing"));

    auto* au = audio::AudioEngine::getInstance();
    au->clearCallLog();
    unsigned int a = au->playEffect("a.mp3");
    unsigned int b = au->playEffect("b.mp3", true);
    // 0 is kept out of the valid ids, and two plays get different ids, so stopping one leaves the
    // other running.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    au->stopEffect(a);
    EXPECT_EQ(au->playingEffects().size(), 1u);
    au->playBackgroundMusic("bg.mp3", true);
    EXPECT_TRUE(au->isBackgroundMusicPlaying());
    EXPECT_EQ(au->callLog().back(), "playBackgroundMusic bg.mp3 true");
}

TEST_F(AssetRuntimeTest, SampleScreenDrivenByScriptedTouches) {
    Node* root = CSLoader::createNode("engine_sample/SampleLayer.csb");
    scene->addChild(root);
    auto* list = dynamic_cast<ui::ListView*>(root->seekByName("item_ListView"));
    ASSERT_NE(list, nullptr);
    Node* rowFile = CSLoader::createNode("engine_sample/RowItem.csb");
    auto* tpl = dynamic_cast<ui::Widget*>(rowFile->getChildByName("root_Panel"));
    ASSERT_NE(tpl, nullptr);
    std::vector<std::string> got;
    auto* buy = dynamic_cast<ui::Widget*>(tpl->getChildByName("buy_Button"));
    // Set on the template before it is cloned, as the clones take the listener with them. The
    // template itself is not in the scene, so a "buy" entry comes from a cloned row, and the
    // list's selected index tells which.
    buy->addClickEventListener([&](Ref*) { got.push_back("buy@" + std::to_string(list->getCurSelectedIndex())); });
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(tpl->clone());
    auto* tl = CSLoader::createTimeline("engine_sample/SampleLayer.csb");
    root->runAction(tl);
    tl->setFrameEventCallFunc([&](timeline::Frame* f) { got.push_back(f->getEvent()); });
    auto* ok = dynamic_cast<ui::Widget*>(root->seekByName("ok_Button"));
    ok->addClickEventListener([&](Ref*) { tl->play("animation0", false); });
    host::stepFrames(2);
    EXPECT_TRUE(host::tapNode("ok_Button"));
    // animation0 started inside the tap and needs 30 passes, so "done" is in the list before the
    // row is tapped.
    host::stepFrames(31);
    // Row 1 of three 60-high rows in a 300-high list at (480,150): its buy button is at (480+10+230, 150+180+30).
    host::tap(720, 360);
    EXPECT_EQ(got, (std::vector<std::string>{"start", "show", "done", "buy@1"}));
    std::string d = host::dump("item_ListView");
    EXPECT_NE(d.find("ListView \"item_ListView\" tag=-1 z=0 pos=(480,150) size=(320,300)"), std::string::npos) << d;
    // tapNode reports false for a name that is not there and, below, for a node that is hidden, so
    // a script cannot press what a player could not see.
    EXPECT_FALSE(host::tapNode("frame_ImageView_missing"));
    root->seekByName("ok_Button")->setVisible(false);
    EXPECT_FALSE(host::tapNode("ok_Button"));
}

}  // namespace
