/*
 * Checks on the hub fixture which widgets a tutorial lets the player touch, and that order counts
 * outlive a log-out. Both tests work on singletons, so the order of attaching, destroying and
 * loading again matters.
 */
#include <gtest/gtest.h>

#include "Control/Plot/TeachManager.h"
#include "DataManagerTestSupport.h"
#include "engine/Node.h"
#include "Platform/OrderDataManager.h"

namespace {

class DataManagerServicesTest : public HubTest {};

TEST_F(DataManagerServicesTest, TutorialBridgeTouchRule) {
    TeachMedium* medium = TeachMedium::getInstance();
    EXPECT_EQ(medium->isTeachNodeTouchEnable(""), 1);  // no tutorial attached
    TeachManager* guide = TeachManager::getInstance();
    EXPECT_EQ(medium->getTeachDelegate(), guide);
    engine::Node* ok = engine::Node::create();
    guide->addTeachNode("btn_ok", ok);
    struct Case {
        // An empty restriction answers 1 for both widgets tried. With btn_ok restricted, btn_ok
        // itself answers 2, while btn_no and the empty name answer 0.
        const char* restricted;
        const char* widget;
        int answer;
    } cases[] = {{"", "btn_ok", 1}, {"", "", 1}, {"btn_ok", "btn_ok", 2}, {"btn_ok", "btn_no", 0}, {"btn_ok", "", 0}};
    for (const auto& c : cases) {
        guide->setCurrentTeachNode(c.restricted);
        EXPECT_EQ(medium->isTeachNodeTouchEnable(c.widget), c.answer) << c.restricted << "/" << c.widget;
    }
    // Destroying the guide also clears the medium's delegate, so btn_no, refused with 0 above, now
    // answers 1.
    TeachManager::destroyInstance();
    EXPECT_EQ(medium->getTeachDelegate(), nullptr);
    EXPECT_EQ(medium->isTeachNodeTouchEnable("btn_no"), 1);
}

TEST_F(DataManagerServicesTest, OrderJournalSurvivesTheOrderFileAndSkipsTheMonthlyCard) {
    newGame();
    OrderDataManager* journal = OrderDataManager::getInstance();
    journal->addOrder(19102);
    journal->addOrder(19102);
    journal->addOrder(19501);
    // Three orders went in, two of them for 19102, and the answer is 2; the journal still keeps
    // both ids, as the last checks show.
    EXPECT_EQ(journal->giveCommodity(), 2);
    journal->save();
    engine::host::step();
    logOut();

    PaymentManager::getInstance()->setUserName("tester");
    loadTables();
    newGame();
    const auto& orders = OrderDataManager::getInstance()->getOrders();
    EXPECT_EQ(orders.at(19102), 2);
    EXPECT_EQ(orders.at(19501), 1);
}

}  // namespace
