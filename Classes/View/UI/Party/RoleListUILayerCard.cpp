// The member card of the party list: the selected member's full card, the
// looks of the four action buttons and the fusion hint.
#include <algorithm>

#include "Base/Util/CustomAction.h"
#include "Data/Hub/DataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Party/MemberCard.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/RoleListUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Particle.h"
#include "engine/ui/Widgets.h"

namespace {
constexpr float kParticleScale = 0.42f;
constexpr float kParticleLap = 3.0f;
}  // namespace

// Searches under the current _layer. Callers have to expect null when the layout has no such node.
engine::Node* RoleListUILayer::card() const { return uilookup::seekWidget(_layer, kCard); }

// Empties the experience bar, so a card that has no member yet does not show the fill stored in
// the layout.
void RoleListUILayer::initBaseInfo() {
    if (auto* bar = uilookup::seekWidget<engine::ui::LoadingBar>(card(), "exp_LoadingBar")) bar->setPercent(0);
}

// Fills the card from top to bottom, then sets the buttons and the hint. The soul and spirit
// closures capture this, which is why _alive travels with them into fillSouls.
void RoleListUILayer::setBaseInfo(HunshiDataManager* member) {
    engine::Node* info = card();
    if (!member || !info) return;
    membercard::fillHead(info, member);
    partywidgets::setHeadLook(uilookup::seekWidget(info, "head_Image"), member->isOpened());
    membercard::fillHunli(info, member);
    membercard::fillValues(info, membercard::valuesOf(member));
    membercard::Touches touches;
    touches.soul = [this](int uid) { wuHunItemTouchedRespond(uid); };
    touches.spirit = [this](int uid) { hunLingItemTouchedRespond(uid); };
    membercard::fillSouls(membercard::findRows(info, info), member, _alive, touches);

    // Dimmed buttons still take touches: their handlers answer with a tip.
    const bool opened = member->isOpened();
    // The main role, for which getMainRole() gives 1, cannot leave the party, so its button is
    // dimmed even though the member is opened.
    if (auto* leave = findWidget<engine::ui::Button>("lidui_Button")) leave->setBright(member->getMainRole() != 1);
    for (const char* name : {"ronghe_Button", "skill_Button", "useItem_Button"})
        if (auto* button = findWidget<engine::ui::Button>(name)) button->setBright(opened);

    auto* particle = findWidget<engine::ParticleSystem>(kParticle);
    auto* fuse = findWidget<engine::ui::Button>("ronghe_Button");
    if (!particle) return;
    // The particle node is reused from member to member. Without this stop, a second selection
    // would add another lap action on top of the running one, and the reset position gives the new
    // path a known start.
    particle->stopAllActions();
    particle->setPosition(engine::Vec2(0, 0));
    if (member->isCanRonghe() && fuse) {
        particle->setVisible(true);
        particle->setScale(kParticleScale);
        particle->setPositionType(engine::ParticleSystem::PositionType::FREE);
        // The path runs slightly outside the button: a button of 100 by 40 gives a rectangle of
        // 105 by 45.
        const engine::Size s = fuse->getContentSize();
        particle->runAction(CustomAction::createWithLeftBottomPos(engine::Rect(0, 0, s.width + 5, s.height + 5),
                                                                  kParticleLap, 1, 1.0f, 0));
    } else {
        particle->setVisible(false);
    }
}

void RoleListUILayer::setSelectedWuHunItemStatusByTag(int uid) { membercard::markSoul(membercard::findRows(card(), card()), uid); }

// Just the spirit closure is set, since no soul icons are built here. The spirits come from
// _hunShiDM, not from the member last passed to setBaseInfo.
void RoleListUILayer::setHunLingListByWuHunUid(int wuhunUid) {
    membercard::Touches touches;
    touches.spirit = [this](int uid) { hunLingItemTouchedRespond(uid); };
    membercard::listSpirits(membercard::findRows(card(), card()), _hunShiDM, wuhunUid, _alive, touches);
}

void RoleListUILayer::setHunHuanListByWuHunUid(int wuhunUid) {
    membercard::listRings(membercard::findRows(card(), card()), _hunShiDM, wuhunUid);
}

// A touched soul becomes the marked one, and the spirit and ring lists follow it before its detail
// opens, so the card behind the detail already matches.
void RoleListUILayer::wuHunItemTouchedRespond(int uid) {
    if (!_hunShiDM) return;
    setSelectedWuHunItemStatusByTag(uid);
    setHunLingListByWuHunUid(uid);
    setHunHuanListByWuHunUid(uid);
    membercard::showSoulDetail(_hunShiDM, uid);
}

void RoleListUILayer::hunLingItemTouchedRespond(int uid) { membercard::showSpiritDetail(_hunShiDM, uid); }
