/*
 * Asks the player to confirm a heal and posts a CureRoleEvent that states its cost. Drawing and
 * confirming apply the same rule to the player's counts: a heal count goes first, and gold is used
 * when there is none. The counts are read anew on confirm, so the cost follows the state at the
 * press and not what was last drawn. Changing the rule means changing refreshLayout() and
 * confirmButtonRespond() together.
 */
#include "View/UI/Party/CureConfirmUILayer.h"

#include <string>

#include "Base/Event/GameIds.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/Log.h"

namespace {
constexpr int kConfirmSound = 6007;
constexpr int kCancelSound = 6008;
constexpr int kCureSound = 6019;

PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
}  // namespace

CureConfirmUILayer::CureConfirmUILayer() { GAME_EVENT_LISTEN(CureRoleEvent, this, handleCureRoleEvent); }

CureConfirmUILayer::~CureConfirmUILayer() { GameEvent::removeAllGameEventListener(this); }

engine::Node* CureConfirmUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    // The button is registered with TeachManager only if the layout has it.
    if (auto* confirm = bindButton(kConfirmButton, [this] { confirmButtonRespond(); }, kConfirmSound))
        TeachManager::getInstance()->addTeachNode(kConfirmButton, confirm);
    bindButton(kCancelButton, [this] { destroyUiLayer(); }, kCancelSound);
    refreshLayout();
    runPopupAction(_layer);
    pushVillagePauseEvent(1);
    return _layer;
}

void CureConfirmUILayer::refreshLayout() {
    if (!_layer) return;
    auto* p = player();
    // Without a player the count is taken as 0, so the gold price is displayed.
    int count = p ? p->getMoneyCount(MoneyTypeKid_CureCount) : 0;
    bool byCount = count >= 1;
    // The two groups exclude each other: with 3 counts left the times tip and "3" appear, with 0
    // the cost tip and icon do.
    for (const char* name : {kCostTip, kCostIcon})
        if (auto* n = findWidget<engine::Node>(name)) n->setVisible(!byCount);
    for (const char* name : {kTimesTip, kTimesLabel})
        if (auto* n = findWidget<engine::Node>(name)) n->setVisible(byCount);
    if (byCount) {
        if (auto* times = findWidget<engine::ui::TextBMFont>(kTimesLabel)) times->setString(std::to_string(count));
    } else if (auto* cost = findWidget<engine::ui::TextBMFont>(kCostLabel)) {
        cost->setString(std::to_string(kGoldCost));
    }
}

void CureConfirmUILayer::confirmButtonRespond() {
    auto* p = player();
    if (!p) return;
    int kind = MoneyTypeKid_CureCount;
    // The event carries a change, hence the minus sign: -1 for a heal count, or -500 once gold is
    // chosen below.
    int count = -1;
    if (p->getMoneyCount(MoneyTypeKid_CureCount) < 1) {
        if (!p->isMoneyEnough(MoneyTypeKid_Gold, kGoldCost)) {
            // Only the shortage prompt opens; no event is posted and this screen stays up.
            MoneyNotEnoughUILayer::showBeside(_layer, MoneyTypeKid_Gold);
            return;
        }
        kind = MoneyTypeKid_Gold;
        count = -kGoldCost;
    }
    SoundPlayer::getInstance()->playEffectMusic(kCureSound);
    postGameEvent<CureRoleEvent>([&](CureRoleEvent* e) {
        e->setMoneyType(MoneyTypeKid(kind));
        e->setCount(count);
    });
    // The screen is gone before the notices go out: their handlers may open another.
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(1);
}

// Sends the same closing notices as a confirmed heal, but with 0 and without a CureRoleEvent.
void CureConfirmUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}
