/*
 * Runs a timed hammering game: items slide from right to left over a hit mark, and the player
 * strikes each with the left or right hammer. A countdown starts the repeating update, which
 * spawns items, tracks those in the hit zone and drops those that slipped past. A button press
 * only starts a swing; a frame event of that animation judges the nearest item, then scores and
 * removes it. Spawning, hits, misses and pausing all work on _items, and the game ends once the
 * full count has spawned and that list is empty. The score then becomes a grade for the result
 * screen.
 */
#include "View/UI/Soul/MiniGame1UILayer.h"

#include <cmath>
#include <cstdio>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/GameEvent.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "Data/Prototype/PrototypeRules.h"
#include "View/Scene/MiniGameScene.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Soul/DuanZaoCalculationUILayer.h"
#include "View/UI/TimelineHelper.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

namespace {
const int kGameMusic = 501;
const int kLeftSound = 6040, kRightSound = 6041, kBestHitSound = 6020;
const int kCloseSound = 6008;
const int kLeft = 0, kRight = 1;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// The format must hold exactly one integer conversion. Longer text is cut to the 32-byte buffer,
// and a missing label is skipped.
void setLabel(engine::ui::TextBMFont* label, const char* format, int value) {
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}

// Accepts null so that a node missing from the layout is passed over without a check at each call.
void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// Null without a player or without a row for the player's hammer; callers then show no decoration
// and use a score rate of 1.
HammerItemData* hammerRow() {
    PlayerDataManager* p = player();
    return p ? recordRowLogged<HammerItemData>("HammerItem", p->getDuanzaoHammerKid(), "MiniGame1UILayer") : nullptr;
}
}  // namespace

// The three timers hold callbacks that use this directly, without an alive flag, so each must be
// cancelled before the object goes.
MiniGame1UILayer::~MiniGame1UILayer() {
    engine::safeRelease(_hitScoreItemLayout);
    scheduler()->unschedule(kTickKey, this);
    scheduler()->unschedule(kCountdownKey, this);
    scheduler()->unschedule(kFinishKey, this);
}

// Holds one reference to the template. The new one is retained before the old one is released, and
// passing null just drops the old one.
void MiniGame1UILayer::setHitScoreItemLayout(engine::ui::Widget* layout) {
    if (layout == _hitScoreItemLayout) return;
    engine::safeRetain(layout);
    engine::safeRelease(_hitScoreItemLayout);
    _hitScoreItemLayout = layout;
}

// The scene is pushed before the game screen is asked for. Music is switched here, and
// miniGame1End switches it back.
void MiniGame1UILayer::miniGame1Begin(int duanzaoKid, int teach) {
    SoundPlayer::getInstance()->stopBgMusic();
    SoundPlayer::getInstance()->playBgMusic(kGameMusic, true);
    engine::Director::getInstance()->pushScene(MiniGameScene::getInstance());
    MiniGameScene::getInstance()->showMiniGame1UILayer(duanzaoKid, teach);
}

// Undoes miniGame1Begin. The village music returns only if the village controller exists;
// otherwise it stays silent.
void MiniGame1UILayer::miniGame1End() {
    SoundPlayer::getInstance()->stopBgMusic();
    if (VillageMapControler::isInstance())
        SoundPlayer::getInstance()->playBgMusic(VillageMapControler::getInstance()->getBgmMusicId(), true);
    destroyInstance();
    auto* director = engine::Director::getInstance();
    // Popped only when the game scene is the one running, so ending the game never removes another
    // scene. This comparison needs the scene instance, which is why it is destroyed last.
    if (MiniGameScene::isInstance() && director->getRunningScene() == MiniGameScene::getInstance()) director->popScene();
    MiniGameScene::destroyInstance();
}

// Builds the layout with its close button and item panel, but loads no recipe and starts no timer,
// so no game runs from it.
engine::Node* MiniGame1UILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { showPauseLayer(); }, kCloseSound);
    _itemPanel = findWidget<engine::ui::Widget>("miniItem_Panel");
    runPopupAction(_layer);
    return _layer;
}

// Prepares a full round: buttons, table rows, hit mark, labels and score marks, and starts the
// countdown. Items appear only after the countdown has scheduled update.
engine::Node* MiniGame1UILayer::createUiLayer(int duanzaoKid, int teach) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // Closing does not leave the game at once; it pauses and asks for confirmation.
    bindButton("close_Button", [this] { showPauseLayer(); }, kCloseSound);
    for (const char* name : {"left_Button", "right_Button"}) {
        auto* button = findWidget<engine::ui::Button>(name);
        if (!button) continue;
        TeachManager::getInstance()->addTeachNode(name, button);
        bool left = name[0] == 'l';
        // A raw touch listener is used because buttonRespond picks the touch phase that counts,
        // and a normal press must act on touch down.
        button->addTouchEventListener(
            [this, alive = _alive, button, left](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (*alive) buttonRespond(button, type, left);
            });
    }
    _itemPanel = findWidget<engine::ui::Widget>("miniItem_Panel");
    _duanZaoKid = duanzaoKid;
    // In a tutorial the first three items come left, right, left; addMiniItemToPanel uses these up
    // and then goes back to random sides.
    if (teach == 1) _fixedSides = {kLeft, kRight, kLeft};

    auto* recipe = recordRowLogged<DuanzaoData>("Duanzao", duanzaoKid, "MiniGame1UILayer");
    // The recipe names its mini-game row. If either is missing the item count is 0, and the first
    // update ends the round.
    _miniGameData =
        recipe ? recordRowLogged<MiniGame1Data>("MiniGame1", recipe->getMiniGameId(), "MiniGame1UILayer") : nullptr;
    auto* mark = findWidget<engine::Node>("miniItemEndPos_Sprite");
    // Converts the mark into the panel's coordinates, where item positions are compared: a mark at
    // 300 and a panel at 100 give 200.
    if (mark && _itemPanel) _hitMark = mark->getPositionX() - _itemPanel->getPositionX();

    _totalScore = 0;
    _scoreLabel = findWidget<engine::ui::TextBMFont>("score_BitmapFontLabel");
    engine::Node* scoreRoot = BaseUI::createUiLayer(kScoreLayoutFile);
    // The setter retains the template, so it can be cloned for each hit after the layout it came
    // from is gone.
    setHitScoreItemLayout(uilookup::seekWidget<engine::ui::Widget>(scoreRoot, "root_Panel"));
    _hitScorePos = findWidget<engine::Node>("hitScorePos_Node");
    _comboLabel = findWidget<engine::ui::TextBMFont>("combo_BitmapFontLabel");
    _countdown = 3;
    _countdownSprite = findWidget<engine::Sprite>("timeCount_Sprite");
    _startSprite = findWidget<engine::Node>("startText_Sprite");

    scheduler()->schedule([this](float dt) { showGameStartTimeCount(dt); }, this, 1.0f, false, kCountdownKey);

    _lightSprite = findWidget<engine::Node>("light_Sprite");
    _comboSprite = findWidget<engine::Node>("lianJi_Sprite");
    setVisible(_lightSprite, false);
    setVisible(_comboSprite, false);
    if (_comboLabel) _comboLabel->setString("x0");

    HammerItemData* hammer = hammerRow();
    bool decorated = hammer && hammer->getEffect() == 1;
    for (const char* name : {"leftHammer_Sprite_1", "leftHammer_Sprite_2", "rightHammer_Sprite_1", "rightHammer_Sprite_2"})
        setVisible(findWidget<engine::Node>(name), decorated);
    setVisible(findWidget<engine::Node>("leftHit_Particle"), false);
    setVisible(findWidget<engine::Node>("rightHit_Particle"), false);

    if (auto* barBg = findWidget<engine::Node>("loadingBarBg_Image"))
        TeachManager::getInstance()->addTeachNode(barBg->getName(), barBg);
    _scoreBar = findWidget<engine::ui::LoadingBar>("scoreLevel_LoadingBar");
    // The bar must be found before the next call, which reads its width to place the marks.
    if (_scoreBar) _scoreBar->setPercent(0);
    setScoreLevelSpriteState(recipe);

    runPopupAction(_layer);
    return _layer;
}

// Places a mark on the score bar for each threshold, scaled so that the last threshold is the
// bar's full width. A recipe with one threshold shows the single "done" image instead.
void MiniGame1UILayer::setScoreLevelSpriteState(DuanzaoData* recipe) {
    std::vector<int> thresholds = recipe ? recipe->getSuccessScore() : std::vector<int>();
    auto* panel = findWidget<engine::Node>("scoreLevel_Panel");
    auto* done = findWidget<engine::Node>("done_Image");
    if (thresholds.size() == 1) {
        setVisible(panel, false);
        setVisible(done, true);
        return;
    }
    setVisible(panel, true);
    setVisible(done, false);
    if (!panel) return;
    int n = int(panel->getChildrenCount());
    int t = int(thresholds.size());
    float max = t > 0 ? float(thresholds.back()) : 0;
    float width = _scoreBar ? _scoreBar->getContentSize().width : 0;
    // Advances only for marks that are shown, so it stays within the thresholds even when the
    // layout has more images than the recipe has grades.
    size_t next = 0;
    for (int k = 0; k < n; ++k) {
        char name[32];
        // Images are walked from the highest number down while thresholds go up. With three
        // images, thresholds 100, 200, 400 and a width of 400, level_3 sits at 100, level_2 at 200
        // and level_1 at 400. With two thresholds level_3 is hidden.
        std::snprintf(name, sizeof name, "level_%d_Image", n - k);
        auto* image = uilookup::seekWidget<engine::Node>(panel, name);
        if (!image) continue;
        if (n - k > t) {
            image->setVisible(false);
            continue;
        }
        int threshold = thresholds[next++];
        image->setPositionX(max > 0 ? width * float(threshold) / max : 0);
    }
}

// Called once a second from a start of 3: the first two calls show pictures 2 and 1, the third
// shows the start text, and the fourth, at -1, stops this timer and starts the game.
void MiniGame1UILayer::showGameStartTimeCount(float) {
    --_countdown;
    if (_countdown > 0) {
        setVisible(_startSprite, false);
        if (_countdownSprite) _countdownSprite->setTexture("timeCount_" + std::to_string(_countdown) + ".png");
    } else if (_countdown == 0) {
        setVisible(_countdownSprite, false);
        setVisible(_startSprite, true);
    } else {
        scheduler()->unschedule(kCountdownKey, this);
        setVisible(_startSprite, false);
        _spawnedCount = 0;
        scheduler()->schedule([this](float dt) { update(dt); }, this, kTickInterval, false, kTickKey);
        pushWaitEvent(1);
    }
}

void MiniGame1UILayer::update(float dt) {
    // Returning before _elapsedTime grows also stops the spawn clock, so a pause does not release
    // a burst of items afterwards.
    if (_paused) return;
    int count = _miniGameData ? _miniGameData->getCount() : 0;
    // A missing row gives a count of 0, so this test also protects the uses of _miniGameData
    // inside the block.
    if (_spawnedCount < float(count) && _elapsedTime >= _nextSpawnTime) {
        addMiniItemToPanel();
        const rapidjson::Value& interval = _miniGameData->getInterval();
        // Without a numeric pair both limits stay 0, and the next item is due on the very next
        // update.
        double a = 0, b = 0;
        if (interval.IsArray() && interval.Size() >= 2 && interval[0].IsNumber() && interval[1].IsNumber()) {
            a = interval[0].GetDouble();
            b = interval[1].GetDouble();
        }
        // The wait lies between the two limits: 1.5 and 2 give a random value from 15 to 20,
        // divided by 10. At 4 seconds elapsed the next item comes at 5.5 to 6.
        _nextSpawnTime = _elapsedTime + engine::random(float(10 * a), float(10 * b)) / 10.0f;
    }
    itemInAreaProcess();
    _elapsedTime += dt;

    // Missed items are collected first, because removing one changes _items and would break the
    // loop over it.
    std::vector<engine::ui::Widget*> missed;
    for (engine::ui::Widget* item : _items) {
        float x = item->getPositionX();
        // An item is missed once it is more than its own width past the mark: with the mark at 200
        // and a width of 60, below 140. From 170 down to 140 it can still be struck, but scores
        // level 0.
        if (x < _hitMark && std::fabs(x - _hitMark) > item->getContentSize().width) missed.push_back(item);
    }
    for (engine::ui::Widget* item : missed) {
        miniGameItemDispear(item);
        _combo = 0;
        setVisible(_comboSprite, false);
        setLabel(_comboLabel, "+%d", _combo);
    }

    // The count is a float raised in steps of 1, so the equality is exact. Both parts are needed:
    // the list is also empty between two items.
    if (_spawnedCount == float(count) && _items.empty()) {
        engine::log("游戏结束");
        gameFinished();
        scheduler()->unschedule(kTickKey, this);
    }
}

// Creates one item, gives it a side and sends it across the panel. A missing template still raises
// the count, since otherwise the round could never reach its end.
void MiniGame1UILayer::addMiniItemToPanel() {
    engine::Node* root = BaseUI::createUiLayer(kItemLayoutFile);
    auto* model = uilookup::seekWidget<engine::ui::Widget>(root, "root_Panel");
    if (!model) {
        _spawnedCount += 1;
        return;
    }
    engine::ui::Widget* item = model->clone();
    _items.pushBack(item);
    _spawnedCount += 1;

    int side = engine::random(0, 1);
    if (!_fixedSides.empty()) {
        side = _fixedSides.front();
        _fixedSides.erase(_fixedSides.begin());
    }
    // The visible image is the sole record of the item's side; getScoreLevel reads it back when
    // the item is struck.
    setVisible(uilookup::seekWidget(item, "left_Image"), side == kLeft);
    setVisible(uilookup::seekWidget(item, "right_Image"), side == kRight);

    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (!_itemPanel) return;
    _itemPanel->addChild(item);
    const engine::Size& panel = _itemPanel->getContentSize();
    float width = item->getContentSize().width;
    // Starts the item beyond the panel's right edge, so it slides into view.
    float x = _itemPanel->getPositionX() + panel.width + width / 2;
    float y = panel.height / 2;
    item->setPosition(engine::Vec2(x, y));
    float speed = _miniGameData && _miniGameData->getSpeed() > 0 ? float(_miniGameData->getSpeed()) : 1.0f;
    // The duration is distance over speed, which keeps the pace equal for different widths: from
    // 700 to -60 at speed 200 takes 760 / 200 = 3.8 seconds. The fallback speed of 1 above
    // prevents a division by zero.
    item->runAction(engine::MoveTo::create((x + width) / speed, engine::Vec2(-width, y)));
}

// Detects the moment an item enters the scoring zone. _inZone remembers those already inside, so
// the wait event goes out once per entry and not on each update.
void MiniGame1UILayer::itemInAreaProcess() {
    if (!_itemPanel) return;
    // A copy: the walk posts replies whose listeners may change the panel.
    std::vector<engine::Node*> children = _itemPanel->getChildren();
    for (engine::Node* item : children) {
        int level = getScoreLevel(item);
        bool inZone = _inZone.contains(item);
        if (!inZone && level != 0) {
            _inZone.pushBack(item);
            pushWaitEvent(1);
        } else if (inZone && level == 0) {
            _inZone.eraseObject(item);
        }
    }
}

// Grades the distance from the mark in three equal bands over half the item's width. With a width
// of 60 the bands are 10 wide: up to 10 away gives 3, up to 20 gives 2, up to 30 gives 1, and
// beyond that 0. A zero width gives 0 before the division.
int MiniGame1UILayer::scoreLevelAt(float x, float hitMark, float width) {
    float half = width / 2;
    if (x - hitMark > half) return 0;
    float band = half / 3;
    if (band <= 0) return 0;
    int n = int(std::ceil(std::fabs(hitMark - x) / band));
    if (n <= 1) return 3;
    if (n == 2) return 2;
    if (n == 3) return 1;
    return 0;
}

int MiniGame1UILayer::getScoreLevel(engine::Node* item) const {
    return item ? scoreLevelAt(item->getPositionX(), _hitMark, item->getContentSize().width) : 0;
}

// The wrong hammer gives 0, the same as a strike outside the zone. An item without a visible left
// image counts as a right one.
int MiniGame1UILayer::getScoreLevel(engine::Node* item, int side) const {
    if (!item) return 0;
    engine::Node* left = uilookup::seekWidget(item, "left_Image");
    int itemSide = left && left->isVisible() ? kLeft : kRight;
    return itemSide == side ? getScoreLevel(item) : 0;
}

void MiniGame1UILayer::buttonRespond(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type,
                                     bool left) {
    // A tutorial step presses on release, so the pointer can be lifted first.
    auto acting = button->getTeachParameter("par1") == 1 ? engine::ui::Widget::TouchEventType::ENDED
                                                          : engine::ui::Widget::TouchEventType::BEGAN;
    // One phase acts per press; the others are dropped, so a press does not swing twice.
    if (type != acting) return;
    if (left) leftActionStart();
    else rightActionStart();
}

// Plays the swing and leaves the judging to onFrameEvent. What counts is where the item is when
// the hammer lands, not where it was at the press.
void MiniGame1UILayer::hammerActionStart(const char* animation) {
    popUpActionCallBack();
    if (!_layer) return;
    auto* swing = runLayoutTimeline(_layer, kLayoutFile, animation, false);
    swing->setFrameEventCallFunc([this, alive = _alive](engine::timeline::Frame* frame) {
        if (*alive) onFrameEvent(frame);
    });
}

// Picks the item with the least way left to the mark. Those already past it count as 0, and ties
// go to the one spawned first: with the mark at 200 and items at 190, 195 and 230, the one at 190
// is chosen.
engine::Node* MiniGame1UILayer::getNearestItem() const {
    engine::Node* nearest = nullptr;
    float best = 0;
    for (engine::ui::Widget* item : _items) {
        float ahead = std::max(0.0f, item->getPositionX() - _hitMark);
        if (!nearest || ahead < best) {
            nearest = item;
            best = ahead;
        }
    }
    return nearest;
}

void MiniGame1UILayer::onFrameEvent(engine::timeline::Frame* frame) {
    // With no items left a swing has no effect at all, not even sparks.
    if (!frame || _items.empty()) return;
    const std::string& event = frame->getEvent();
    // These two events judge an item. The numbered ones below only restart the sparks.
    if (event == "left_hit" || event == "right_hit") {
        int side = event == "left_hit" ? kLeft : kRight;
        // Listeners reached through the hit or the wait event may drop this screen; the guard
        // keeps it valid for the particle call that follows.
        engine::RefGuard keep(this);
        hitMiniGameItemNode(getNearestItem(), side);
        pushWaitEvent(2);
        restartParticle(side == kLeft ? "leftHit_Particle" : "rightHit_Particle");
    } else if (event == "left_hit_1" || event == "left_hit_2") {
        restartParticle("leftHit_Particle");
    } else if (event == "right_hit_1" || event == "right_hit_2") {
        restartParticle("rightHit_Particle");
    }
}

// The systems are hidden when the screen is built, so they must be shown as well as restarted from
// the beginning.
void MiniGame1UILayer::restartParticle(const char* name) {
    auto* particle = findWidget<engine::ParticleSystem>(name);
    if (!particle) return;
    particle->setVisible(true);
    particle->resetSystem();
}

// Judges one strike and removes the item whatever the result. The level is measured first, while
// the item is still in place, and the combo is updated before mathHitScore reads it.
void MiniGame1UILayer::hitMiniGameItemNode(engine::Node* item, int side) {
    if (!item) return;
    engine::RefGuard keepItem(item);
    int level = getScoreLevel(item, side);
    // Any scoring level extends the combo and a 0 clears it: levels 3, 1, 0, 2 give combos 1, 2,
    // 0, 1.
    _combo = level > 0 ? _combo + 1 : 0;
    SoundPlayer::getInstance()->playEffectMusic(side == kLeft ? kLeftSound : kRightSound);
    if (level == 3) SoundPlayer::getInstance()->playEffectMusic(kBestHitSound);
    setVisible(_comboSprite, _combo != 0);
    setLabel(_comboLabel, "+%d", _combo);

    engine::Node* parent = _itemPanel ? _itemPanel->getParent() : nullptr;
    // The burst is attached to the panel's parent and not to the item, so it keeps playing after
    // the item is removed.
    auto addParticle = [&](const char* file, const char* name) {
        auto* particle = parent ? engine::ParticleSystemQuad::create(file) : nullptr;
        if (!particle) return;
        particle->setName(name);
        particle->setPosition(item->getPosition());
        parent->addChild(particle, 0);
    };
    if (level >= 1) {
        addParticle("duanzao_baokai_1.plist", "Particle_1");
        addParticle("duanzao_baokai_2.plist", "Particle_2");
    } else {
        addParticle("shibai.plist", "Particle_3");
    }
    mathHitScore(level);
    miniGameItemDispear(item);
}

float MiniGame1UILayer::scoreRate() const {
    HammerItemData* hammer = hammerRow();
    return hammer ? hammer->getScoreRate() : 1.0f;
}

// The combo passed on already includes this hit. The total is raised before the label and the bar
// are refreshed from it.
void MiniGame1UILayer::mathHitScore(int level) {
    int points = prototype::hammerHitPoints(level, _combo, scoreRate());
    _totalScore += points;
    showGetScoreEffect(level, points);
    setLabel(_scoreLabel, "%d", _totalScore);
    refreshScoreLevelLoadingBar(_totalScore);
}

// Clones the score pop-up, shows the image whose number equals the level, from level_0 for a
// failed strike upward, and lets it rise and fade.
void MiniGame1UILayer::showGetScoreEffect(int level, int points) {
    if (!_hitScoreItemLayout || !_hitScorePos) return;
    engine::ui::Widget* popup = _hitScoreItemLayout->clone();
    if (engine::Node* levels = uilookup::seekWidget(popup, "level_Panel")) {
        int n = int(levels->getChildrenCount());
        for (int i = 0; i < n; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "level_%d_Image", i);
            setVisible(uilookup::seekWidget(levels, name), i == level);
        }
    }
    setLabel(uilookup::seekWidget<engine::ui::TextBMFont>(popup, "score_BitmapFontLabel"), "%d", points);
    popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _hitScorePos->addChild(popup);
    popup->setScale(0.5f);
    // The second scale step holds the size at 1.2 for a tenth of a second. The whole run takes 0.1
    // + 0.1 + 0.6 = 0.8 seconds, after which the pop-up removes itself.
    popup->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.2f),
        engine::Spawn::create(engine::ScaleTo::create(0.1f, 1.0f), engine::MoveBy::create(0.6f, engine::Vec2(0, 300)),
                              engine::FadeOut::create(0.6f)),
        engine::RemoveSelf::create()));
}

// Fills the bar relative to the last threshold, the same scale as the marks: 300 of 400 gives 75.
// Without thresholds the bar is full.
void MiniGame1UILayer::refreshScoreLevelLoadingBar(int total) {
    if (!_scoreBar) return;
    auto* recipe = recordRow<DuanzaoData>("Duanzao", _duanZaoKid);
    std::vector<int> thresholds = recipe ? recipe->getSuccessScore() : std::vector<int>();
    float max = thresholds.empty() ? 0 : float(thresholds.back());
    _scoreBar->setPercent(max > 0 ? float(total) * 100.0f / max : 100.0f);
}

// Takes the item out of the zone list, the tree and _items. The guard keeps it alive until the
// last of the three, which still needs the pointer.
void MiniGame1UILayer::miniGameItemDispear(engine::Node* item) {
    engine::RefGuard keep(item);
    _inZone.eraseObject(item);
    item->removeFromParentAndCleanup(true);
    _items.eraseObject(static_cast<engine::ui::Widget*>(item));
}

void MiniGame1UILayer::calculation() {
    auto* recipe = recordRow<DuanzaoData>("Duanzao", _duanZaoKid);
    _pinJie = prototype::forgingGrade(_totalScore, recipe ? recipe->getSuccessScore() : std::vector<int>());
}

// The grade must be set first, because the finishing effect and its delay depend on it.
void MiniGame1UILayer::gameFinished() {
    calculation();
    showGameFinishedEffect();
}

// Grade 1 gets the light, an extra animation and 2 seconds before the result; other grades wait 1
// second.
void MiniGame1UILayer::showGameFinishedEffect() {
    float delay = 1.0f;
    if (_pinJie == 1) {
        delay = 2.0f;
        setVisible(_lightSprite, true);
        popUpActionCallBack();
        if (_layer) {
            auto* finish = runLayoutTimeline(_layer, kLayoutFile, "animation2", false);
            finish->setFrameEventCallFunc([this, alive = _alive](engine::timeline::Frame* frame) {
                if (*alive) onFrameEvent(frame);
            });
        }
    }
    // Scheduled under its own key so the destructor can cancel it if the screen closes during the
    // wait.
    scheduler()->scheduleOnce([this](float) { endGame(); }, this, delay, kFinishKey);
}

void MiniGame1UILayer::endGame() { DuanZaoCalculationUILayer::getInstance()->show(_duanZaoKid, _pinJie); }

// The flag stops spawning and miss checks, but the movement runs as an action on each item and
// must be paused separately.
void MiniGame1UILayer::gamePause() {
    _paused = true;
    for (engine::ui::Widget* item : _items) item->pause();
}

void MiniGame1UILayer::gameResume() {
    _paused = false;
    for (engine::ui::Widget* item : _items) item->resume();
}

// Reports the round as left early: the grade sent is -1, whatever has been scored so far.
void MiniGame1UILayer::sendMiniGame1DoneEvent() {
    int kid = _duanZaoKid;
    postGameEvent<MiniGame1DoneEvent>([kid](MiniGame1DoneEvent* e) {
        e->setDuanZaoKid(kid);
        e->setPinJie(-1);
    });
}

// Stops the game before the question appears; cancel resumes it and confirm ends it without a
// result.
void MiniGame1UILayer::showPauseLayer() {
    gamePause();
    engine::Node* parent = _layer ? _layer->getParent() : nullptr;
    if (!parent) return;
    engine::Node* panel = BaseUI::createUiLayer(kPauseLayoutFile);
    // The panel becomes a sibling of the game layer at the same depth and, being added later, is
    // drawn above it. For the same reason its buttons are looked up in the panel and not in the
    // layer.
    parent->addChild(panel, _layer->getLocalZOrder(), kPauseName);
    bindButton(
        "confirm_Button",
        [this, parent] {
            // The done event ends the game and destroys this screen before it returns.
            engine::RefGuard keep(this);
            // The panel belongs to the parent, so closing the game layer would not take it along;
            // it is removed before the event goes out.
            parent->removeChildByName(kPauseName, true);
            sendMiniGame1DoneEvent();
        },
        engine::ui::Button::kDefaultClickSound, panel);
    bindButton(
        "cancel_Button",
        [this, parent] {
            parent->removeChildByName(kPauseName, true);
            gameResume();
        },
        engine::ui::Button::kDefaultClickSound, panel);
    runPopupAction(panel);
}
