/*
 * Fills and answers three arena pop-ups. The base class builds the layout, binds two buttons and
 * remembers the arena id; the subclass's initInfo then fills the widgets from the progress record
 * and table row that arena() finds by that id. A button ends in confirmButtonRespond or
 * closeButtonRespond, which do any work needing the id first, then destroy the singleton, then
 * push the answer. Only the entry screen takes money, and only the quit screen ends the run.
 */
#include "View/UI/Progress/InfiniteArenaUILayer.h"

#include "Base/Event/RewardEvents.h"
#include "Base/Util/CustomAction.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/IArenaDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"

namespace {
PlayerDataManager* player() { return DataManager::getInstance()->getPlayerDataManager(); }
}  // namespace

engine::Node* InfiniteArenaScreen::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer("TipConfirmUI.csb"), true);
    runPopupAction(_layer);
    return _layer;
}

engine::Node* InfiniteArenaScreen::createUiLayer(int arenaId) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(layoutFile()), true);
    bindButton(kConfirmButton, [this] { confirmButtonRespond(); }, kConfirmSound);
    bindButton(secondButton(), [this] { closeButtonRespond(); }, kCloseSound);
    // Must be stored before initInfo, which looks up the record through arena() and so through
    // this id.
    _arenaId = arenaId;
    initInfo();
    runPopupAction(_layer);
    return _layer;
}

void InfiniteArenaScreen::show(int arenaId) {
    remove();
    engine::Node* root = createUiLayer(arenaId);
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, kZOrder);
}

IArenaDataManager* InfiniteArenaScreen::arena() const {
    PlayerDataManager* p = player();
    IArenaDataManager* record = p ? p->getIArena(_arenaId) : nullptr;
    // A record whose table row is missing is logged but still returned, so callers check the row
    // separately from the record: level numbers can be shown without a row, a name or a cost
    // can't.
    if (record && !record->getArenaData())
        engine::log("%s: no \"IArena\" row %d", getScreenLayout()->screen, _arenaId);
    return record;
}

void InfiniteArenaScreen::setText(const char* name, const std::string& text) {
    if (auto* t = findWidget<engine::ui::Text>(name)) t->setString(text);
}

void InfiniteArenaScreen::setLabel(const char* name, int value) {
    if (auto* l = findWidget<engine::ui::TextBMFont>(name)) l->setString(std::to_string(value));
}

void InfiniteArenaScreen::runParticleTrail() {
    auto* particle = findWidget<engine::ParticleSystem>(kParticle);
    auto* confirm = findWidget<engine::ui::Button>(kConfirmButton);
    if (!particle || !confirm) return;
    // Free, so the particles already out stay where they were emitted.
    particle->setPositionType(engine::ParticleSystem::PositionType::FREE);
    const engine::Size size = confirm->getContentSize();
    // The rectangle starts at the emitter's own position, and its height is cut by the emitter's y
    // so that the top edge meets the button's top. With the emitter at (0, 10) and a 200 by 80
    // button it runs from y 10 to y 80, 70 high.
    engine::Rect border(particle->getPositionX(), particle->getPositionY(), size.width,
                        size.height - particle->getPositionY());
    particle->runAction(CustomAction::createWithLeftBottomPos(border, 3.0f, 1, 1.0f, 0));
}

// ---- the entry screen ----

void InfiniteArenaUILayer::initInfo() {
    IArenaDataManager* record = arena();
    IArenaData* row = record ? record->getArenaData() : nullptr;
    // Without a row the texts are emptied and the cost reads 0, while the icon keeps the texture
    // from the layout.
    setText(kTitleText, row ? row->getName() : "");
    setText("rule_Text", row ? row->getRule() : "");
    setLabel("highestRank_BitmapFontLabel", record ? record->getLevelHighest() : 0);
    if (auto* icon = findWidget<engine::Sprite>("moneyIcon_Sprite"); icon && row)
        icon->setTexture(DataManager::getInstance()->getMoneyLittleIconTexture(row->getMoneyType()));
    setLabel("costCount_BitmapFontLabel", row ? row->getMoneyCount() : 0);
    runParticleTrail();
}

void InfiniteArenaUILayer::confirmButtonRespond() {
    IArenaDataManager* record = arena();
    IArenaData* row = record ? record->getArenaData() : nullptr;
    if (!row) {
        // No cost can be paid for an arena without a row: the same as closing.
        closeButtonRespond();
        return;
    }
    // player() needs no null check here: a row can only have come from a record, and arena() finds
    // a record only through the player.
    if (!player()->isMoneyEnough(row->getMoneyType(), row->getMoneyCount())) {
        engine::log("钱不够");
        showMoneyNotEnoughUILayer(row->getMoneyType());
        return;
    }
    sendAddMoneyEvent(row->getMoneyType(), row->getMoneyCount());
    if (VillageMapControler::isInstance()) VillageMapControler::getInstance()->setIArenaData(record);
    // From here on no member may be used; the cost and the record were dealt with while the
    // instance still existed.
    destroyInstance();
    pushCloseUiEvent(1);
}

void InfiniteArenaUILayer::closeButtonRespond() {
    destroyInstance();
    pushCloseUiEvent(0);
}

// Spending is posted as a negative gain: a cost of 50 goes out as a count of -50.
void InfiniteArenaUILayer::sendAddMoneyEvent(int moneyType, int amount) {
    postGameEvent<AddMoneyEvent>(
        [&](AddMoneyEvent* e) {
            e->setMoneyType(MoneyTypeKid(moneyType));
            e->setCount(-amount);
        },
        Origin_Other);
}

void InfiniteArenaUILayer::showMoneyNotEnoughUILayer(int moneyType) { MoneyNotEnoughUILayer::showBeside(_layer, moneyType); }

// ---- the enter confirmation ----

void InfiniteArenaEnterConfirmUILayer::initInfo() {
    IArenaDataManager* record = arena();
    IArenaData* row = record ? record->getArenaData() : nullptr;
    setText(kTitleText, row ? row->getName() : "");
    setLabel("titleRank_BitmapFontLabel", record ? record->getLevel() : 1);
    runParticleTrail();
}

void InfiniteArenaEnterConfirmUILayer::confirmButtonRespond() {
    destroyInstance();
    pushCloseUiEvent(1);
}

void InfiniteArenaEnterConfirmUILayer::closeButtonRespond() {
    destroyInstance();
    pushCloseUiEvent(0);
}

// ---- the quit confirmation ----

void InfiniteArenaQuitConfirmUILayer::initInfo() {
    IArenaDataManager* record = arena();
    IArenaData* row = record ? record->getArenaData() : nullptr;
    setText(kTitleText, row ? row->getName() : "");
}

void InfiniteArenaQuitConfirmUILayer::quit() {
    if (IArenaDataManager* record = arena()) record->lose();
}

void InfiniteArenaQuitConfirmUILayer::confirmButtonRespond() {
    // Must come before destroyInstance, because quit finds the record through _arenaId. With no
    // record it does nothing and the answer is still 1.
    quit();
    destroyInstance();
    pushCloseUiEvent(1);
}

void InfiniteArenaQuitConfirmUILayer::closeButtonRespond() {
    destroyInstance();
    pushCloseUiEvent(0);
}
