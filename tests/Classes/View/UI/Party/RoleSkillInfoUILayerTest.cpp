/*
 * Exercises the skill screen of a party member: which active and passive skills it lists for the
 * chosen soul, and how equipping and unequipping change the skill, its row mark and the count in
 * the header. Tests first shape the member's skill data, then open the screen on that member and
 * compare what it shows with the same data. Rows carry the skill's uid as their tag, which links a
 * row on screen to its data object. Changes go through the screen's own buttons and act on the
 * skill currently selected in the active list.
 */
#include "PartyTestSupport.h"

#include <algorithm>

#include "Data/Role/HunjiDataManager.h"
#include "View/UI/Party/RoleSkillInfoUILayer.h"

namespace {

class RoleSkillInfoTest : public PartyScreenTest {
protected:
    void TearDown() override {
        RoleSkillInfoUILayer::destroyInstance();
        PartyScreenTest::TearDown();
    }
    static HunshiDataManager* hero() { return member(1); }
    // The first soul, which is also the one the screen shows on opening; the counts in the header
    // are compared against it.
    static int soul() { return hero()->getWuhunWithIndex(0)->getUId(); }
    // A skill of the row for the member, bound to soul (0: to none, as the skill shop teaches).
    static HunjiDataManager* learn(HunshiDataManager* m, int hunjiKid, int soulUid) {
        // Repeated calls with the same number give separate skills with their own uids, which is
        // how one test fills up seven places.
        HunjiDataManager* skill = DataManager::getInstance()->createHunji(hunjiKid, 100);
        m->addHunji(skill, soulUid, 0, 0);
        return skill;
    }
    void open(HunshiDataManager* m) {
        RoleSkillInfoUILayer::getInstance()->show(m);
        settle();
    }
    static RoleSkillInfoUILayer* screen() { return RoleSkillInfoUILayer::getInstance(); }
    // Looks the tags up among the hero's skills, so it works only while the screen shows the hero.
    static std::vector<int> kidsOf(engine::ui::ListView* list) {
        std::vector<int> kids;
        for (auto* row : list->getItems()) kids.push_back(hero()->getHunji(row->getTag())->getHunjiData()->getKeyId());
        return kids;
    }
    // Returns nullptr if the chosen soul does not list the skill; callers use the result directly,
    // so the skill must be listed.
    static engine::Node* activeRow(int uid) {
        for (auto* row : screen()->getZhuDongListView()->getItems())
            if (row->getTag() == uid) return row;
        return nullptr;
    }
    static std::string header(const char* name) { return textOf(screen()->getLayer()->seekByName(name)); }
};

TEST_F(RoleSkillInfoTest, SkillsAreListedBySoulInKeyIdOrder) {
    // Learnt out of order on purpose, 510004 before 510003 and 520002 before 520001, so a list in
    // learning order would fail.
    learn(hero(), 510004, soul());
    learn(hero(), 520002, soul());
    learn(hero(), 510003, 0);  // learnt in the shop: listed under every soul
    learn(hero(), 520001, 0);
    open(hero());
    EXPECT_EQ(screen()->getLayer()->getLocalZOrder(), 26);
    std::vector<int> active = kidsOf(screen()->getZhuDongListView());
    // Checks order and not an exact list, because the hero already owns active skills of his own.
    // The passive list below can be compared exactly.
    EXPECT_TRUE(std::is_sorted(active.begin(), active.end()));
    EXPECT_NE(std::find(active.begin(), active.end(), 510003), active.end());
    EXPECT_EQ(kidsOf(screen()->getBeiDongListView()), (std::vector<int>{520001, 520002}));
    EXPECT_EQ(header("haveZhuDong_BitmapFontLabel"), std::to_string(hero()->getHunjiList_Active_Count(soul())));
    EXPECT_EQ(header("haveBeiDong_BitmapFontLabel"), "2");
    EXPECT_EQ(header("yiZhuangPei_BitmapFontLabel"),
              std::to_string(hero()->getHunjiList_Active_On_Count(soul())) + "/6");
    // The first rows are chosen, with their descriptions.
    auto* first = screen()->getZhuDongListView()->getItems().at(0);
    EXPECT_EQ(screen()->getSelectedZhuDongDM()->getUId(), first->getTag());
    EXPECT_TRUE(first->seekByName("selected_Image")->isVisible());
    EXPECT_EQ(header("zhuDongInfo_Text"), screen()->getSelectedZhuDongDM()->getHunjiData()->getDes());
    // A passive row is only read: choosing it changes its description and mark.
    auto* passive = screen()->getBeiDongListView()->getItems().at(1);
    tapAt(passive);
    EXPECT_EQ(screen()->getSelectedBeiDongDM()->getUId(), passive->getTag());
    EXPECT_EQ(header("beiDongInfo_Text"), screen()->getSelectedBeiDongDM()->getHunjiData()->getDes());
}

TEST_F(RoleSkillInfoTest, EquipStopsAtSixPerSoulAndTheFirstSkillStaysOn) {
    while (hero()->getHunjiList_Active_Count(soul()) < 7) learn(hero(), 510004, soul());
    // Starts from everything off and then switches on skills in list order up to six. With at
    // least seven skills, at least one is left over as the candidate for a full soul.
    for (auto* s : hero()->getHunjiList_Active(soul())) s->setOnState(0);
    for (auto* s : hero()->getHunjiList_Active(soul())) {
        if (hero()->getHunjiList_Active_On_Count(soul()) == 6) break;
        s->setOnState(1);
    }
    HunjiDataManager* off = nullptr;
    for (auto* s : hero()->getHunjiList_Active(soul()))
        if (s->getOnState() == 0) off = s;
    ASSERT_NE(off, nullptr);
    open(hero());
    EXPECT_EQ(header("yiZhuangPei_BitmapFontLabel"), "6/6");

    // The steps build on each other and their order matters: the first three leave 6/6 untouched,
    // the fourth frees a place, and the fifth can equip only because of that. A null tipKey means
    // that no tip is checked.
    struct Step { int uid; const char* button; int onAfter; const char* tipKey; const char* count; };
    // Second in the list, so it is among the six switched on above and is not the first skill,
    // which cannot be taken off.
    const int spare = hero()->getHunjiList_Active(soul()).at(1)->getUId();
    const Step steps[] = {
        {off->getUId(), "zhuangPei_Button", 0, "roleSkillTip2", "6/6"},  // full
        {spare, "zhuangPei_Button", 1, "roleSkillTip2", "6/6"},          // also for one of the six
        {1, "xieXia_Button", 1, "roleSkillTip1", "6/6"},                 // the first skill
        {spare, "xieXia_Button", 0, nullptr, "5/6"},
        {off->getUId(), "zhuangPei_Button", 1, nullptr, "6/6"},          // the freed place
    };
    for (const auto& s : steps) {
        // Clears the tip of the step before, which could otherwise satisfy this step's check, as
        // two steps in a row expect the same text.
        TipsUiLayer::destroyInstance();
        // Rows below the list's fold cannot be tapped in place.
        screen()->zhuDongListViewItemRespond(static_cast<engine::ui::Widget*>(activeRow(s.uid)));
        ASSERT_EQ(screen()->getSelectedZhuDongDM()->getUId(), s.uid);
        // For skill 1 the button is only dimmed: it still takes the tap below and answers with a
        // tip.
        EXPECT_EQ(static_cast<engine::ui::Widget*>(screen()->getLayer()->seekByName("xieXia_Button"))->isBright(),
                  s.uid != 1);
        ASSERT_TRUE(engine::host::tapNode(s.button));
        // Data, row mark and header are checked separately, since a refused step must leave all
        // three as they were.
        EXPECT_EQ(hero()->getHunji(s.uid)->getOnState(), s.onAfter) << s.uid << " " << s.button;
        EXPECT_EQ(activeRow(s.uid)->seekByName("yiZhuangPei_Image")->isVisible(), s.onAfter == 1);
        if (s.tipKey) EXPECT_TRUE(toastSays(TextUtil::getInstance()->getText(s.tipKey))) << s.uid;
        EXPECT_EQ(header("yiZhuangPei_BitmapFontLabel"), s.count) << s.uid << " " << s.button;
    }
}

TEST_F(RoleSkillInfoTest, ASoulWithoutActiveSkillsLeavesTheButtonsIdle) {
    const int bai = join(600005);  // two souls
    member(bai)->setHunjiList({});  // and no skill, not even the basic one
    open(member(bai));
    EXPECT_EQ(screen()->getWuHunListView()->getItems().size(), 2u);
    EXPECT_TRUE(screen()->getZhuDongListView()->getItems().empty());
    EXPECT_EQ(screen()->getSelectedZhuDongDM(), nullptr);
    // With nothing selected, both taps must be harmless: the buttons exist and can be pressed, but
    // no skill is there to change.
    ASSERT_TRUE(engine::host::tapNode("zhuangPei_Button"));
    ASSERT_TRUE(engine::host::tapNode("xieXia_Button"));
    EXPECT_EQ(header("yiZhuangPei_BitmapFontLabel"), "0/6");
    // A skill learnt for no soul shows under both; the header follows the chosen soul.
    HunjiDataManager* shop = learn(member(bai), 510003, 0);
    // Shows the same member again on the screen that is already open, which must rebuild its lists
    // from the new data.
    open(member(bai));
    for (int i = 0; i < 2; ++i) {
        tapAt(screen()->getWuHunListView()->getItems().at(i));
        ASSERT_EQ(screen()->getZhuDongListView()->getItems().size(), 1u) << i;
        EXPECT_EQ(screen()->getZhuDongListView()->getItems().at(0)->getTag(), shop->getUId());
        // The one skill counts as equipped under both souls. It was never switched on here, so a
        // newly learnt skill starts out equipped.
        EXPECT_EQ(header("yiZhuangPei_BitmapFontLabel"), "1/6");
    }
}

TEST_F(RoleSkillInfoTest, TheEquippedFlagIsSavedWithTheMember) {
    HunjiDataManager* extra = learn(hero(), 510004, soul());
    // Switched off first, as a new skill starts equipped; the 1 read back below can then only come
    // from the button.
    extra->setOnState(0);
    open(hero());
    tapAt(activeRow(extra->getUId()));
    ASSERT_TRUE(engine::host::tapNode("zhuangPei_Button"));
    // Declared before row and alive until the copy has been read, because RapidJSON values usually
    // live in memory owned by a document.
    rapidjson::Document d;
    rapidjson::Value row(rapidjson::kObjectType);
    hero()->encode(row, d);
    HunshiDataManager* copy = HunshiDataManager::create();
    copy->decode(row);
    // The uid must survive saving too, as the copy is searched by the uid of the original skill.
    ASSERT_NE(copy->getHunji(extra->getUId()), nullptr);
    EXPECT_EQ(copy->getHunji(extra->getUId())->getOnState(), 1);
    ASSERT_TRUE(engine::host::tapNode("close_Button"));
    EXPECT_FALSE(RoleSkillInfoUILayer::isInstance());
}

}  // namespace
