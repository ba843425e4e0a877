#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "../../../Data/Hub/DataManagerTestSupport.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "EventRecorder.h"
#include "../LayoutCaseName.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostScene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

// A new game of the sample tables on a running scene, with the layouts on the
// search path; members join by their "Hunshi" row, bought or locked.

class PartyScreenTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        newGameOnScene();
        recorder = std::make_unique<eventtest::EventRecorder>();
    }
    void TearDown() override {
        recorder.reset();
        TipsUiLayer::destroyInstance();
        TeachManager::destroyInstance();
        HubTest::TearDown();
    }
    static PlayerDataManager* player() { return hub()->getPlayerDataManager(); }
    static HunshiDataManager* member(int uid) { return dynamic_cast<HunshiDataManager*>(player()->getRoleWithUId(uid)); }
    // The new member's uid; a row with a shop stays locked unless bought.
    static int join(int hunshiId, bool bought = true) {
        HunshiDataManager* m = DataManager::buildHunshi(hunshiId);
        if (bought) m->setOpenState(1);
        postGameEvent<AddHunshiEvent>([m](AddHunshiEvent* e) { e->setHunshiDM(m); });
        return m->getUId();
    }
    // Lets a pop-up's entrance end: touches wait for it.
    static void settle() { engine::host::stepFrames(12); }
    // The sample layout with one name changed, found before the sample on the search path.
    void renameInCopy(const char* layout, const char* name) {
        auto* files = engine::FileUtils::getInstance();
        std::string text = testenv::readFile(files->fullPathForFilename(layout));
        const std::string from = std::string("\"name\": \"") + name + "\"";
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << layout << " has no " << name;
        text.replace(at, from.size(), std::string("\"name\": \"") + name + "_renamed\"");
        testenv::writeFile(writable() + layout, text);
    }
    static bool toastSays(const std::string& text) {
        return engine::host::dump().find("text=\"" + text + "\"") != std::string::npos;
    }
    static std::string textOf(engine::Node* node) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(node)) return t->getString();
        if (auto* b = dynamic_cast<engine::ui::TextBMFont*>(node)) return b->getString();
        return "?";
    }
    static std::vector<int> tagsOf(const std::vector<engine::Node*>& rows) {
        std::vector<int> tags;
        for (auto* r : rows) tags.push_back(r->getTag());
        return tags;
    }
    // A grid of points over the node's world rect (cols x rows, inset from its sides), only those inside
    // the clip's world rect: the part of a row its list shows.
    static std::vector<engine::Vec2> gridOver(engine::Node* node, engine::Node* clip, int cols = 9, int rows = 3) {
        std::vector<engine::Vec2> out;
        if (!node) return out;
        const engine::Rect r = node->getWorldRect();
        const engine::Rect c = clip ? clip->getWorldRect() : r;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                engine::Vec2 p(r.getMinX() + r.size.width * (i + 0.5f) / cols,
                               r.getMinY() + r.size.height * (j + 0.5f) / rows);
                if (c.containsPoint(p)) out.push_back(p);
            }
        return out;
    }
    // Whether the point lies on one of the list's items.
    static bool onItemOf(engine::ui::ListView* list, const engine::Vec2& p) {
        if (!list) return false;
        for (auto* item : list->getItems())
            if (item->getWorldRect().containsPoint(p)) return true;
        return false;
    }
    static void tapAt(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width / 2, 8));
        engine::host::tap(p.x, p.y);
    }
    // A long drag upwards inside the view: it reaches the bottom and bounces there.
    static void dragToBottom(engine::ui::ScrollView* view) {
        ASSERT_NE(view, nullptr);
        engine::Rect r = view->getWorldRect();
        engine::host::drag(engine::Vec2(r.getMidX(), r.getMinY() + 20), engine::Vec2(r.getMidX(), r.getMaxY() + 600),
                           12, 1);
        engine::host::stepFrames(20);
    }
    std::unique_ptr<eventtest::EventRecorder> recorder;
};

// A row of a party screen table: the screen, its layout and the name renamed in the layout's copy
// (null: the sound layout).
template <class Screen>
struct LayoutNameCase {
    Screen screen;
    const char* layout;
    const char* name;
};

// The fixture of such a table: the sample figures ("role") on the search path too.
template <class Case>
class LayoutNameTableTest : public PartyScreenTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        PartyScreenTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("role");
    }
};
