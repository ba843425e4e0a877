/*
 * Shows one leaderboard at a time in a scroll list and, in a second screen, takes the player's
 * name before opening it. A tab leads to showRankInfo, which empties the list and either loads the
 * first ten rows from a local list or asks the social service, whose answer arrives later in
 * handleKTPlayLeaderboardEvent. A bounce at the bottom adds the next page from the same source.
 * _rowsLoaded ties these together: it is the index of the next row, the guard against going past
 * the end, and the sign that a board is already filled.
 */
#include "View/UI/Progress/RankUILayer.h"

#include <cstdio>

#include "Base/Util/TextUtil.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Platform/KTPlayManager.h"
#include "Platform/RankData.h"
#include "Platform/UMengStatistics.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/ScrollBar.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/TextField.h"

namespace {
constexpr int kScrollBarZ = 2000;
constexpr float kScrollBarGap = 8.0f;

void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
template <class W>
W* child(engine::Node* row, const char* name) {
    return row ? uilookup::seekWidget<W>(row, name) : nullptr;
}
void setText(engine::Node* row, const char* name, const std::string& text) {
    if (auto* t = child<engine::ui::Text>(row, name)) t->setString(text);
    else if (auto* l = child<engine::ui::TextBMFont>(row, name)) l->setString(text);
}
float rowHeight(engine::Node* row) {
    engine::Node* bg = uilookup::seekWidget(row, "bg_single_Image");
    return bg ? bg->getContentSize().height : 0;
}
// Only the named background of the three.
void showBackground(engine::Node* row, const char* shown) {
    for (const char* name : {"bg_single_Image", "bg_double_Image", "bg_mine_Image"})
        setVisible(uilookup::seekWidget(row, name), std::string(name) == shown);
}
bool isLocal(RankType type) { return type == RankType_Fight || type == RankType_Achievement; }
KTPlayManager* social() { return KTPlayManager::getInstance(); }
// The player's own entry on the social boards, or null when signed out.
RankData* myEntry() {
    KTUserC* user = social()->getUserInfo();
    if (!user) return nullptr;
    RankData* mine = RankData::create();
    mine->initWithKTPlayData(user);
    return mine;
}
}  // namespace

// Listening lasts as long as the instance, not the layer; the destructor must unregister, or a
// late answer would reach a deleted screen.
RankUILayer::RankUILayer() { GAME_EVENT_LISTEN(KTPlayLeaderboardEvent, this, handleKTPlayLeaderboardEvent); }

RankUILayer::~RankUILayer() {
    engine::safeRelease(_leaderboardEvent);
    engine::safeRelease(_myRankData);
    GameEvent::removeAllGameEventListener(this);
}

void RankUILayer::setMyRankData(RankData* data) {
    // Retain before release: if the same object is set again with a count of 1, it goes to 2 and
    // back to 1, whereas the other order would free it in between. Null just clears the field.
    engine::safeRetain(data);
    engine::safeRelease(_myRankData);
    _myRankData = data;
}

void RankUILayer::setKtPlayLeaderboardEvent(KTPlayLeaderboardEvent* event) {
    engine::safeRetain(event);
    engine::safeRelease(_leaderboardEvent);
    _leaderboardEvent = event;
}

engine::Node* RankUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* RankUILayer::createUiLayer(RankType type) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { closeButtonRespond(); }, kCloseSound);
    _fightTab = bindButton("fightTag_Button", [this] { tagFightButtonRespond(); });
    _petTab = bindButton("petTag_Button", [this] { tagPetButtonRespond(); });
    _achievementTab = bindButton("achievementTag_Button", [this] { tagAchiButtonRespond(); });
    _tipsText = findWidget<engine::ui::Text>("tips_Text");
    if (_tipsText) {
        _tipsText->setString(TextUtil::getInstance()->getText("achievementTip"));
        _tipsText->setVisible(false);
    }
    _scrollView = findWidget<engine::ui::ScrollView>("rank_ScrollView");
    // alive is copied into the callback and checked before this is touched, so an event that comes
    // once the flag is cleared is dropped.
    if (_scrollView)
        _scrollView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ScrollView::EventType t) {
            if (*alive) listViewScrollEvent(t);
        });
    _rowsLoaded = 0;
    _pageSize = kPageSize;
    _worldTab = bindButton("worldTag_Button", [this] { tagWorldButtonRespond(); });
    _friendTab = bindButton("friendTag_Button", [this] { tagFriendButtonRespond(); });
    _mineRow = findWidget<engine::Node>(kMineRow);
    const bool socialOn = social()->isEnabledKTPlayC();
    for (engine::ui::Button* tab : {_worldTab, _friendTab})
        if (tab) {
            tab->setVisible(socialOn);
            tab->setTouchEnabled(socialOn);
        }
    setMyRankData(myEntry());
    // The first board is built as a switch to it would be.
    _type = type;
    // _type already equals type here, so only a row count of 0 keeps showRankInfo from returning
    // early and leaving the new list empty.
    _rowsLoaded = 0;
    showRankInfo(type);
    runLOLCatAction();
    runPopupAction(uilookup::seekWidget(_layer, kPopupPanelName));
    return _layer;
}

void RankUILayer::tagWorldButtonRespond() {
    showRankInfo(RankType_World);
    social()->showInterstitialNotification("globalleaderboard");
}

void RankUILayer::showRankInfo(RankType type) {
    // A tap on the board already shown only restores the tab states and keeps the rows. While a
    // social board has no rows yet the test fails, so a second tap asks the service again.
    if (type == _type && _rowsLoaded > 0) {
        setTagButtonState();
        return;
    }
    _type = type;
    if (_scrollView) _scrollView->removeAllChildren();
    if (type == RankType_Fight) {
        _list = DataManager::getInstance()->getFightRankPlayerList();
    } else if (type == RankType_Achievement) {
        _list = DataManager::getInstance()->getAchievementScoreRankPlayerList();
    } else {
        // The old answer is dropped at once; otherwise a bounce before the new one arrives would
        // add rows of the previous board's page.
        setKtPlayLeaderboardEvent(nullptr);
        setVisible(_mineRow, false);
        setMyRankData(myEntry());
        if (type == RankType_World) social()->showGlobalLeaderboard();
        else social()->showFriendsLeaderboard();
    }
    setTagButtonState();
    // Reset before the first page is loaded, since paging starts reading at this index.
    _rowsLoaded = 0;
    if (isLocal(type)) {
        // initMineData returns at once for a hidden row, so the row must be visible before it is
        // called.
        setVisible(_mineRow, true);
        itemScrollViewNextPageInit();
        initMineData();
    }
    setVisible(_tipsText, false);
    replaceScrollBar();
}

void RankUILayer::replaceScrollBar() {
    // The bar is a sibling of the list, not a child, so clearing the list doesn't take it away.
    if (_scrollBar) {
        _scrollBar->removeFromParent();
        _scrollBar = nullptr;
    }
    if (!_scrollView || !_scrollView->getParent()) return;
    _scrollBar = ScrollBar::create("scrollbar/vr_slider_bg.png", "scrollbar/vr_slider.png", _scrollView,
                                   SclBarDirection::VERTICAL);
    if (!_scrollBar) return;
    const engine::Vec2 p = _scrollView->getPosition();
    const engine::Size s = _scrollView->getContentSize();
    // Right of the list and centred on its height, with the list's position taken as its lower
    // left corner: a 300 by 400 list at (20, 30) puts the bar at (328, 230).
    _scrollBar->setPosition(engine::Vec2(p.x + s.width + kScrollBarGap, p.y + s.height / 2));
    _scrollView->getParent()->addChild(_scrollBar, kScrollBarZ);
    _scrollBar->addTouchEventListener([](ScrollBar*, ScrollBar::TouchEventType type) {
        switch (type) {
            case ScrollBar::TouchEventType::BEGAN: engine::log("BEGAN"); break;
            case ScrollBar::TouchEventType::MOVED: engine::log("MOVED"); break;
            case ScrollBar::TouchEventType::ENDED: engine::log("ENDED"); break;
        }
    });
}

void RankUILayer::setTagButtonState() {
    struct Tab {
        engine::ui::Button* button;
        RankType board;
        const char* title;
    };
    const Tab tabs[] = {{_fightTab, RankType_Fight, "titleRank_fight_Sprite"},
                        {_achievementTab, RankType_Achievement, "titleRank_achievement_Sprite"},
                        {_worldTab, RankType_World, "titleRank_world_Sprite"},
                        {_friendTab, RankType_Friend, "titleRank_friend_Sprite"}};
    for (const Tab& tab : tabs) {
        const bool shown = tab.board == _type;
        if (tab.button) {
            tab.button->setHighlighted(shown);
            // The sprite names are the same in each tab, so they are looked up inside the button;
            // the titles have names of their own and are sought in the whole layer.
            setVisible(uilookup::seekWidget(tab.button, "selected_Sprite"), shown);
            setVisible(uilookup::seekWidget(tab.button, "unselected_Sprite"), !shown);
        }
        if (_layer) setVisible(uilookup::seekWidget(_layer, tab.title), shown);
    }
}

engine::ui::Widget* RankUILayer::getRankItemLayout() {
    engine::Node* root = BaseUI::createUiLayer(kItemLayoutFile);
    auto* row = uilookup::seekWidget<engine::ui::Widget>(root, "root_Panel");
    return row;
}

engine::ui::Widget* RankUILayer::addRow(engine::ui::Widget* rowTemplate, int place, bool mine, long long rank,
                                        const std::string& name, const std::string& value) {
    engine::ui::Widget* row = rowTemplate->clone();
    row->setTag(place);
    _scrollView->addChild(row);
    row->addTouchEventListener([this, alive = _alive](engine::Ref*, engine::ui::Widget::TouchEventType t) {
        if (*alive && t == engine::ui::Widget::TouchEventType::ENDED) itemTouchedRespond();
    });
    setVisible(uilookup::seekWidget(row, "head_Image"), false);
    showBackground(row, mine ? "bg_mine_Image" : (place % 2 == 1 ? "bg_double_Image" : "bg_single_Image"));
    setText(row, "rank_BitmapFontLabel", std::to_string(rank));
    for (int medal = 1; medal <= 3; ++medal) {
        char medalName[32];
        std::snprintf(medalName, sizeof medalName, "rank_bg_%d_Image", medal);
        // Place 0 shows rank_bg_1_Image, place 2 rank_bg_3_Image, and from place 3 on all three
        // are hidden. The place in the list decides, not the rank passed in.
        setVisible(uilookup::seekWidget(row, medalName), place == medal - 1);
    }
    setText(row, "name_Text", name);
    setText(row, "current_BitmapFontLabel", value);
    ++_rowsLoaded;
    return row;
}

void RankUILayer::itemScrollViewNextPageInit() {
    // Pages stop at the end of the list or at 50 rows. A list of 23 loads 10, 10 and 3, then
    // returns here; one of 80 stops after five pages.
    if (!_scrollView || _rowsLoaded >= kMaxRows || _rowsLoaded >= int(_list.size())) return;
    engine::ui::Widget* rowTemplate = getRankItemLayout();
    if (!rowTemplate) return;
    for (int i = 0; i < _pageSize && _rowsLoaded < kMaxRows && _rowsLoaded < int(_list.size()); ++i) {
        const int place = _rowsLoaded;
        PlayerDataManager* record = _list.at(size_t(place));
        const bool fight = _type == RankType_Fight;
        addRow(rowTemplate, place, record->getPlayerType() == PLAYER_TYPE_SELF,
               fight ? record->getFightRank() : record->getAchievementScoreRank(), record->getPlayerName(),
               std::to_string(fight ? record->getFight() : record->getAchievementScore()));
    }
    // Size first: the positions are measured down from the container's new height.
    resetScrollViewSize();
    resetScrollViewItemPosition();
}

void RankUILayer::itemScrollViewNextPageInitKTPlay() {
    if (!_scrollView || _rowsLoaded >= kMaxRows || !_leaderboardEvent) return;
    RankDataManager* page = _leaderboardEvent->getRankDataManager();
    if (!page) {
        // An answer without a page is a failure. handleKTPlayLeaderboardEvent returns before
        // calling here in that case, so the error text appears when the player bounces the list at
        // its bottom.
        TipsUiLayer::getInstance()->showTips(_leaderboardEvent->getError(), kTipSeconds);
        return;
    }
    const engine::Vector<RankData*>& items = page->getItemsArray();
    // The smaller of the reported count and the real size, so at() stays in range if they differ.
    const int count = std::min(page->getItemCount(), int(items.size()));
    // The service delivers one page that is cut into tens here, without asking again: 25 entries
    // show 10 on arrival, then 10, then 5.
    if (count <= 0 || _rowsLoaded >= count) return;
    _list.clear();
    engine::ui::Widget* rowTemplate = getRankItemLayout();
    if (!rowTemplate) return;
    for (int i = 0; i < _pageSize && _rowsLoaded < kMaxRows && _rowsLoaded < count; ++i) {
        const int place = _rowsLoaded;
        RankData* item = items.at(size_t(place));
        addRow(rowTemplate, place, item->getRank() == page->getMyRank(), item->getRank(), item->getNickname(),
               item->getScore());
    }
    resetScrollViewSize();
    resetScrollViewItemPosition();
}

void RankUILayer::resetScrollViewSize() {
    if (!_scrollView) return;
    float height = 0;
    for (engine::Node* row : _scrollView->getChildren()) height += rowHeight(row);
    _scrollView->setInnerContainerSize(engine::Size(_scrollView->getInnerContainerSize().width, height));
}

void RankUILayer::resetScrollViewItemPosition() {
    if (!_scrollView) return;
    std::vector<engine::Node*> rows = _scrollView->getChildren();
    if (rows.empty()) return;
    // Rows hang from the top: three rows 60 high in a container of 180 get y 120, 60 and 0. If the
    // container is taller than the rows, the space is left below them. Stepping down by the
    // previous row's height relies on the rows sharing one height, which holds as they are clones
    // of one layout.
    float y = _scrollView->getInnerContainerSize().height - rowHeight(rows.front());
    float previous = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) y -= previous;
        rows[i]->setPosition(engine::Vec2(0, y));
        previous = rowHeight(rows[i]);
    }
}

void RankUILayer::initMineData() {
    if (!_mineRow || !_mineRow->isVisible()) return;
    // The head sits in the row's panel, or below the row itself when the row is a bare item.
    engine::Node* panel = uilookup::seekOptionalWidget(_mineRow, kPopupPanelName);
    engine::Node* head = uilookup::seekWidget(panel ? panel : _mineRow, "head_Image");
    // Hidden first and shown again only for a social entry, so the head from one doesn't stay when
    // a local board follows.
    setVisible(head, false);
    long long rank = 0;
    std::string name, value;
    if (isLocal(_type)) {
        PlayerDataManager* me = DataManager::getInstance()->getPlayerDataManager();
        if (!me) return;
        const bool fight = _type == RankType_Fight;
        rank = fight ? me->getFightRank() : me->getAchievementScoreRank();
        value = std::to_string(fight ? me->getFight() : me->getAchievementScore());
        name = me->getPlayerName();
    } else {
        if (!_myRankData) return;
        rank = _myRankData->getRank();
        value = _myRankData->getScore();
        name = _myRankData->getNickname();
        setVisible(head, true);
    }
    showBackground(_mineRow, "bg_mine_Image");
    setText(_mineRow, "rank_BitmapFontLabel", std::to_string(rank));
    setText(_mineRow, "name_Text", name);
    setText(_mineRow, "current_BitmapFontLabel", value);
    sendUMengRand(int(rank), _type);
}

std::string RankUILayer::rankBracket(int rank) {
    if (rank > 50) return std::string();
    // Rounds up to the end of the ten: 11 gives 20 / 10 * 10 = 20 and so does 20 with 29 / 10 *
    // 10, both "11-20"; 21 gives "21-30".
    const int top = rank <= 10 ? 10 : (rank + 9) / 10 * 10;
    return std::to_string(top - 9) + "-" + std::to_string(top);
}

void RankUILayer::sendUMengRand(int rank, RankType type) {
    if (!isLocal(type)) return;
    const std::string bracket = rankBracket(rank);
    if (bracket.empty()) return;
    UMengStatistics::sendDicEventStatistics("Rank", type == RankType_Fight ? "战力" : "成就", bracket, true);
}

void RankUILayer::listViewScrollEvent(engine::ui::ScrollView::EventType type) {
    if (type == engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM) {
        // The tip shows on reaching the bottom with fewer than 50 rows, and is hidden again when
        // the bounce asks for the next page.
        setVisible(_tipsText, _scrollView && int(_scrollView->getChildrenCount()) < kMaxRows);
    } else if (type == engine::ui::ScrollView::EventType::BOUNCE_BOTTOM) {
        setVisible(_tipsText, false);
        if (isLocal(_type)) itemScrollViewNextPageInit();
        else itemScrollViewNextPageInitKTPlay();
    }
}

void RankUILayer::handleKTPlayLeaderboardEvent(KTPlayLeaderboardEvent* event) {
    // Kept before anything else, since later bounces read further rows from it.
    setKtPlayLeaderboardEvent(event);
    RankDataManager* page = event ? event->getRankDataManager() : nullptr;
    if (!page) return;
    // Null when nobody was signed in as the board was chosen; the board's rows are still added.
    if (_myRankData) {
        _myRankData->setRank(page->getMyRank());
        _myRankData->setScore(page->getMyScore());
        // The own row appears only with a rank above 0; it must be visible before initMineData
        // fills it.
        if (_myRankData->getRank() > 0) {
            setVisible(_mineRow, true);
            initMineData();
        }
    }
    itemScrollViewNextPageInitKTPlay();
}

// The name screen.

engine::Node* RankNameUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    return _layer;
}

engine::Node* RankNameUILayer::createUiLayer(RankType type) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("random_Button", [this] { randomButtonRespond(); });
    bindButton("confirm_Button", [this] { confirmButtonRespond(); }, kConfirmSound);
    _textField = findWidget<engine::ui::TextField>("name_TextField");
    if (_textField)
        _textField->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::TextField::EventType t) {
            if (*alive) textFieldEvent(t);
        });
    _type = type;
    _panel = findWidget<engine::Node>(kPopupPanelName);
    // Saved at rest before the entrance starts, as the place the panel returns to when the
    // keyboard closes.
    if (_panel) _panelPosition = _panel->getPosition();
    runPopupAction(_panel);
    return _layer;
}

void RankNameUILayer::randomButtonRespond() {
    if (_textField) _textField->setString(TextUtil::getInstance()->getRandomName());
}

void RankNameUILayer::confirmButtonRespond() {
    const std::string name = _textField ? _textField->getString() : std::string();
    if (name.empty()) {
        TipsUiLayer::getInstance()->showTips(TextUtil::getInstance()->getText("rankNameTip"), 2.0f);
        return;
    }
    if (PlayerDataManager* me = DataManager::getInstance()->getPlayerDataManager()) me->setPlayerName(name);
    // Comes after the name is stored, so the board opened here can already read it, and before
    // destroyInstance, because it needs _type.
    if (VillageScene::isInstance()) VillageScene::getInstance()->showRankUILayer(1, _type);
    destroyInstance();  // last: this screen is gone after it
}

void RankNameUILayer::textFieldEvent(engine::ui::TextField::EventType type) {
    if (!_panel) return;
    if (type == engine::ui::TextField::EventType::ATTACH_WITH_IME) {
        const float up = engine::Director::getInstance()->getVisibleSize().height / 3;
        _panel->runAction(engine::MoveBy::create(kKeyboardSeconds, engine::Vec2(0, up)));
    } else if (type == engine::ui::TextField::EventType::DETACH_WITH_IME) {
        // Goes to the saved position instead of moving down by the same amount, so it needs no
        // record of how far the panel was raised.
        _panel->runAction(engine::MoveTo::create(kKeyboardSeconds, _panelPosition));
    }
}
