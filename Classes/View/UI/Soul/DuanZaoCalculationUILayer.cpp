/*
 * Books the result of one forging and shows it. The two-argument createUiLayer stores the recipe
 * id and grade, lets addReward note the old experience and book the gains, and only then has
 * refreshLayout draw, since the labels and the bar read the player's data after the booking.
 * showExpAddAction runs the bar from the noted values to the new ones. The confirm button reports
 * recipe and grade in a MiniGame1DoneEvent and drops the instance. A grade above 0 counts as
 * success.
 */
#include "View/UI/Soul/DuanZaoCalculationUILayer.h"

#include <algorithm>
#include <cstdio>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Util/CustomAction.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "Data/Prototype/PrototypeRules.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/TimelineHelper.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"

namespace {
const int kSuccessSound = 5021, kConfirmSound = 6007, kExpSound = 6010;

// Null when no DataManager exists, so callers test the result and fall back to 0 or return.
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The format has to take exactly one long long, as "%lld" does; 32 bytes hold the longest such
// number with its sign.
void setNumber(engine::ui::TextBMFont* label, const char* format, long long value) {
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}

// Ids and counts are separate lists matched by index; an id without a count gets 0 instead of a
// read past the end.
int at(const std::vector<int>& list, size_t i) { return i < list.size() ? list[i] : 0; }
}  // namespace

// Gives up the reference that showExpAddAction took with new; safeRelease also covers a screen
// whose bar never ran.
DuanZaoCalculationUILayer::~DuanZaoCalculationUILayer() { engine::safeRelease(_expScroller); }

void DuanZaoCalculationUILayer::show(int duanzaoKid, int pinJie) {
    resetLayer();
    engine::Node* root = createUiLayer(duanzaoKid, pinJie);
    // With no running scene the screen is not attached, yet the rewards have been booked by the
    // call above.
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

// Draws with the recipe id and grade already held and books nothing; the rewards belong to the
// overload with arguments.
engine::Node* DuanZaoCalculationUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("confirm_Button", [this] { confirmButtonRespond(); }, kConfirmSound);
    refreshLayout();
    runPopupAction(_layer);
    return _layer;
}

// Every call books the rewards again, so this must run once per forging; redrawing alone is the
// work of refreshLayout.
engine::Node* DuanZaoCalculationUILayer::createUiLayer(int duanzaoKid, int pinJie) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    auto* confirm = bindButton("confirm_Button", [this] { confirmButtonRespond(); }, kConfirmSound);
    if (confirm) TeachManager::getInstance()->addTeachNode("confirm_Button", confirm);
    _pinJie = pinJie;
    if (_pinJie > 0) SoundPlayer::getInstance()->playEffectMusic(kSuccessSound);
    // Both fields must be set before addReward, which takes its recipe and grade from them.
    _duanZaoKid = duanzaoKid;
    addReward();
    refreshLayout();
    if (auto* particle = findWidget<engine::ParticleSystem>("confirm_Particle")) {
        particle->setScale(0.42f);
        particle->setPositionType(engine::ParticleSystem::PositionType::FREE);
        // A missing button gives a width and height of 0, and the particle's path is then built
        // from its own position alone.
        float w = confirm ? confirm->getContentSize().width : 0;
        float h = confirm ? confirm->getContentSize().height : 0;
        engine::Rect border(particle->getPositionX(), particle->getPositionY(), w, h - particle->getPositionY());
        particle->runAction(CustomAction::createWithLeftBottomPos(border, 3.0f, 1, 1.0f, 0));
    }
    runPopupAction(_layer);
    return _layer;
}

int DuanZaoCalculationUILayer::rewardIdFor(int listedId, int recipeType, int pinJie) {
    return prototype::forgingRewardId(recipeType, listedId, pinJie);
}

void DuanZaoCalculationUILayer::addReward() {
    auto* recipe = recordRowLogged<DuanzaoData>("Duanzao", _duanZaoKid, "DuanZaoCalculationUILayer");
    PlayerDataManager* p = player();
    // The bar starts where the experience stood, so both are read before the booking.
    _expBefore = p ? p->getDuanzaoExp_cur() : 0;
    _needBefore = p ? p->getDuanzaoExp_max() : 0;
    // Without a recipe or a player nothing is booked, but the two values above are already set for
    // the bar.
    if (!recipe || !p) return;
    if (_pinJie > 0) {
        engine::Vector<DropItemDataManager*> drops;
        const std::vector<int>& ids = recipe->getRewardItemIds();
        const std::vector<int>& counts = recipe->getRewardItemCounts();
        for (size_t k = 0; k < ids.size(); ++k) {
            // An empty slot makes no drop.
            int id = rewardIdFor(ids[k], recipe->getType(), _pinJie);
            if (id == 0) continue;
            if (auto* drop = DropItemDataManager::create(id, at(counts, k))) drops.pushBack(drop);
        }
        // The event goes out only when at least one drop was made, so a failed forging or a recipe
        // with empty slots sends none.
        if (!drops.empty())
            postGameEvent<AddDropItemsEvent>(
                [&](AddDropItemsEvent* e) {
                    e->setDropItemList(drops);
                    e->setIsShowRewardTips(true);
                },
                Origin_Other);
    }
    // Outside the success branch on purpose of order: it runs for grade 0 as well, and after the
    // old experience has been read.
    p->duanzaoFinished(_duanZaoKid, _pinJie);
}

void DuanZaoCalculationUILayer::refreshLayout() {
    auto* recipe = recordRow<DuanzaoData>("Duanzao", _duanZaoKid);
    auto* game = recipe ? recordRow<MiniGame1Data>("MiniGame1", recipe->getMiniGameId()) : nullptr;
    // Six sprites stand for grades 0 to 5 and only the matching one shows; a grade outside that
    // range hides them all.
    for (int i = 0; i <= 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "resultText_%d_Sprite", i);
        setVisible(findWidget<engine::Node>(name), i == _pinJie);
    }
    if (_layer) runLayoutTimeline(_layer, kLayoutFile, "animation0", true);
    bool success = _pinJie > 0;
    setVisible(findWidget<engine::Node>("light_1_Sprite"), success);
    setVisible(findWidget<engine::Node>("light_2_Sprite"), !success);
    for (const char* name : {"Particle_1", "Particle_2"}) {
        auto* particle = findWidget<engine::ParticleSystem>(name);
        if (!particle) continue;
        particle->setVisible(success);
        // A system that was hidden or has run out starts again from its beginning.
        if (success) particle->resetSystem();
    }
    showExpAddAction();
    if (auto* text = findWidget<engine::ui::Text>("difficultyLevel_Text")) text->setString(game ? game->getName() : "");
    if (auto* text = findWidget<engine::ui::Text>("goal_Text")) text->setString(recipe ? recipe->getDes() : "");

    engine::ui::Widget* rowTemplate = itemneed::loadTemplate();
    if (auto* costs = findWidget<engine::ui::ListView>("cost_ListView")) {
        // The lists are emptied first, so a second refresh does not show the rows twice.
        costs->removeAllItems();
        if (recipe) {
            const std::vector<int>& ids = recipe->getCostItemIds();
            // The costs are listed for every grade, a failed one included.
            for (size_t j = 0; j < ids.size(); ++j)
                itemneed::append(costs, rowTemplate, ids[j], at(recipe->getCostItemCounts(), j), true);
        }
    }
    PlayerDataManager* p = player();
    setNumber(findWidget<engine::ui::TextBMFont>("rewardExp_BitmapFontLabel"), "%lld",
              p ? p->getDuanzaoExpAdded() : 0);
    setNumber(findWidget<engine::ui::TextBMFont>("rewardRenZhi_BitmapFontLabel"), "%lld",
              p ? p->getMetalExpAdded() : 0);
    if (auto* rewards = findWidget<engine::ui::ListView>("reward_ListView")) {
        rewards->removeAllItems();
        rewards->setVisible(_pinJie != 0);
        if (recipe && _pinJie != 0) {
            const std::vector<int>& ids = recipe->getRewardItemIds();
            // Uses the same id rule and the same count lookup as addReward, so the rows agree with
            // the drops that were booked.
            for (size_t k = 0; k < ids.size(); ++k)
                itemneed::append(rewards, rowTemplate, rewardIdFor(ids[k], recipe->getType(), _pinJie),
                                 at(recipe->getRewardItemCounts(), k), false);
        }
    }
}

int DuanZaoCalculationUILayer::startPercent(int64_t expBefore, int64_t needBefore) {
    // No need means no meaningful share, and the division must not see 0; the bar then starts
    // empty.
    if (needBefore <= 0) return 0;
    // Multiplies before dividing, as whole numbers would otherwise give 0: 150 of 400 is 15000 /
    // 400 = 37.
    return int(std::clamp<int64_t>(expBefore * 100 / needBefore, 0, 100));
}

int DuanZaoCalculationUILayer::targetPercent(int levelsGained, int64_t expNow, int64_t needNow) {
    // Two levels gained with 30 of 400 in the new one give 7, so the target is 207.
    int64_t p = needNow > 0 ? expNow * 100 / needNow : 0;
    // The raise to 1 keeps a small gain visible: 3 of 500 would round down to 0.
    if (p == 0 && expNow > 0) p = 1;
    // The level product is done in 64 bits and the total capped at 100000, so a large level gain
    // cannot overflow the int returned.
    return int(std::clamp<int64_t>(int64_t(levelsGained) * 100 + std::clamp<int64_t>(p, 0, 100), 0, 100000));
}

void DuanZaoCalculationUILayer::showExpAddAction() {
    PlayerDataManager* p = player();
    int level = p ? p->getDuanzaoshiLevel() : 0;
    int before = p ? p->getDuanzaoshiLevel_BackUp() : 0;
    // A level below the backup counts as no gain, so the target never turns negative.
    int gained = std::max(0, level - before);
    if (auto* info = findWidget<engine::ui::Text>("info_Text")) info->setString(gained ? "锻造等级提升" : "获得锻造经验");
    // The one label has two meanings, set by the text above: levels gained after a level-up,
    // otherwise the experience added.
    setNumber(findWidget<engine::ui::TextBMFont>("exp_BitmapFontLabel"), "%lld",
              gained ? gained : (p ? p->getDuanzaoExpAdded() : 0));
    setVisible(findWidget<engine::Node>("text_levelUp_Sprite"), gained != 0);

    auto* bar = findWidget<engine::ui::LoadingBar>("exp_LoadingBar");
    if (!bar) return;
    // The start must be set before the scroller runs. With 300 of 400 before, one level gained and
    // 40 of 500 now, the bar goes from 75 to 108, through the full mark once.
    bar->setPercent(float(startPercent(_expBefore, _needBefore)));
    // A refresh may find an earlier scroller still held; it is released before the pointer is
    // overwritten, or its reference would be lost.
    engine::safeRelease(_expScroller);
    // The scroller gets this screen as its delegate and reports back through onExecutePerDone.
    _expScroller = new LoadingBarScrollHelper(bar, this, 1);
    _expScroller->scrollToPercent(
        float(targetPercent(gained, p ? p->getDuanzaoExp_cur() : 0, p ? p->getDuanzaoExp_max() : 0)));
    SoundPlayer::getInstance()->playEffectMusic(kExpSound);
}

void DuanZaoCalculationUILayer::onExecutePerDone() { engine::log("回调"); }

// DuanZaoInfoUILayer listens for this event and redraws its figures from the player's data.
void DuanZaoCalculationUILayer::sendDuanZaoFinishedEvent(int duanzaoKid, int pinJie) {
    postGameEvent<MiniGame1DoneEvent>([&](MiniGame1DoneEvent* e) {
        e->setDuanZaoKid(duanzaoKid);
        e->setPinJie(pinJie);
    });
}

void DuanZaoCalculationUILayer::confirmButtonRespond() {
    // The done event pops the scene this screen stands on before it returns.
    engine::RefGuard keep(this);
    sendDuanZaoFinishedEvent(_duanZaoKid, _pinJie);
    // Comes after the event, which still needs the recipe id and grade held in this object.
    destroyInstance();
}
