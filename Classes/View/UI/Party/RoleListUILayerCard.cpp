// The member card of the party list: the selected member's full card, the
// looks of the four action buttons and the fusion hint.
#include <algorithm>

#include "Base/Util/CustomAction.h"
#include "Data/Hub/DataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/RoleListUILayer.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Soul/HunLingInfoUILayer.h"
#include "engine/Particle.h"
#include "engine/ui/Widgets.h"

namespace {
constexpr float kParticleScale = 0.42f;
constexpr float kParticleLap = 3.0f;
constexpr int kHp = 1, kHunli = 2, kPower = 3, kDefence = 4, kSpeed = 5, kSpirit = 6;

std::string pair(int cur, int top) { return std::to_string(cur) + "/" + std::to_string(top); }
}  // namespace

engine::Node* RoleListUILayer::card() const { return _layer ? _layer->seekByName(kCard) : nullptr; }

void RoleListUILayer::initBaseInfo() {
    if (auto* bar = findWidget<engine::ui::LoadingBar>("exp_LoadingBar", card())) bar->setPercent(0);
}

void RoleListUILayer::setBaseInfo(HunshiDataManager* member) {
    engine::Node* info = card();
    if (!member || !info) return;
    const int star = member->getStar();
    partywidgets::setStarName(info->seekByName("name_Text"), member->getName(), star);
    partywidgets::setText(info->seekByName("chenghao_Text"), member->getHunshiTitleName());
    partywidgets::loadImage(info->seekByName("head_Image"), member->getHeadFileName());
    partywidgets::setHeadLook(info->seekByName("head_Image"), member->isOpened());
    partywidgets::loadImage(info->seekByName("head_bg_Image"), "bottom_head_bg_" + std::to_string(star) + ".png");
    partywidgets::loadImage(info->seekByName("bgKuang_Image"), "bottom_head_bg_kuang_" + std::to_string(star) + ".png");
    partywidgets::showStars(info->seekByName("star_Panel"), star);
    partywidgets::setNumber(info->seekByName("lv_BitmapFontLabel"), member->getLevel());
    partywidgets::setText(info->seekByName("hunshiType_BitmapFontLabel"), member->getHunShiTypeName());
    partywidgets::setText(info->seekByName("jingshenjingjie_BitmapFontLabel"), member->getJingShenJingJieName());
    partywidgets::loadImage(info->seekByName("role_info_jingjie_bg"), "role_info_jingjie_bg_" + std::to_string(star) + ".png");
    partywidgets::setNumber(info->seekByName("hunli_BitmapFontLabel"), member->getHunli());
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(info->seekByName("exp_LoadingBar"))) {
        const int need = member->getHunli_levelUpNeed();
        const double percent = need > 0 ? member->getHunli() * 100.0 / need : 100.0;
        bar->setPercent(float(std::min(100.0, percent)));
    }
    partywidgets::setText(info->seekByName("shengming_BitmapFontLabel"),
                          pair(member->getAttribute_cur(kHp), member->getAttribute(kHp)));
    partywidgets::setText(info->seekByName("hunlizhi_BitmapFontLabel"),
                          pair(member->getAttribute_cur(kHunli), member->getAttribute(kHunli)));
    partywidgets::setNumber(info->seekByName("liliang_BitmapFontLabel"), member->getAttribute(kPower));
    partywidgets::setNumber(info->seekByName("fangyu_BitmapFontLabel"), member->getAttribute(kDefence));
    partywidgets::setNumber(info->seekByName("minjie_BitmapFontLabel"), member->getAttribute(kSpeed));
    partywidgets::setNumber(info->seekByName("jingshen_BitmapFontLabel"), member->getAttribute(kSpirit));

    auto* souls = dynamic_cast<engine::ui::ListView*>(info->seekByName("wuhun_ListView"));
    partywidgets::fillWuhunIcons(souls, member, [this](engine::ui::Widget* icon) {
        partywidgets::onTouchEnd(icon, _alive, [this, icon] { wuHunItemTouchedRespond(icon); });
    });
    if (WuhunDataManager* first = member->getWuhunWithIndex(0)) {
        setSelectedWuHunItemStatusByTag(first->getUId());
        setHunLingListByWuHunUid(first->getUId());
        setHunHuanListByWuHunUid(first->getUId());
    } else {
        setHunLingListByWuHunUid(0);
        setHunHuanListByWuHunUid(0);
    }

    // Dimmed buttons still take touches: their handlers answer with a tip.
    const bool opened = member->isOpened();
    if (auto* leave = findWidget<engine::ui::Button>("lidui_Button")) leave->setBright(member->getMainRole() != 1);
    for (const char* name : {"ronghe_Button", "skill_Button", "useItem_Button"})
        if (auto* button = findWidget<engine::ui::Button>(name)) button->setBright(opened);

    auto* particle = findWidget<engine::ParticleSystem>(kParticle);
    auto* fuse = findWidget<engine::ui::Button>("ronghe_Button");
    if (!particle) return;
    particle->stopAllActions();
    particle->setPosition(engine::Vec2(0, 0));
    if (member->isCanRonghe() && fuse) {
        particle->setVisible(true);
        particle->setScale(kParticleScale);
        particle->setPositionType(engine::ParticleSystem::PositionType::FREE);
        const engine::Size s = fuse->getContentSize();
        particle->runAction(CustomAction::createWithLeftBottomPos(engine::Rect(0, 0, s.width + 5, s.height + 5),
                                                                  kParticleLap, 1, 1.0f, 0));
    } else {
        particle->setVisible(false);
    }
}

void RoleListUILayer::setSelectedWuHunItemStatusByTag(int uid) {
    partywidgets::markWuhunIcon(dynamic_cast<engine::ui::ListView*>(card() ? card()->seekByName("wuhun_ListView") : nullptr),
                                uid);
}

void RoleListUILayer::setHunLingListByWuHunUid(int wuhunUid) {
    auto* list = dynamic_cast<engine::ui::ListView*>(card() ? card()->seekByName("hunling_ListView") : nullptr);
    partywidgets::fillHunlingIcons(list, _hunShiDM, wuhunUid, [this](engine::ui::Widget* icon) {
        partywidgets::onTouchEnd(icon, _alive, [this, icon] { hunLingItemTouchedRespond(icon); });
    });
}

void RoleListUILayer::setHunHuanListByWuHunUid(int wuhunUid) {
    auto* list = dynamic_cast<engine::ui::ListView*>(card() ? card()->seekByName("hunhuan_ListView") : nullptr);
    partywidgets::fillHunhuanIcons(list, _hunShiDM, wuhunUid);
}

void RoleListUILayer::wuHunItemTouchedRespond(engine::ui::Widget* icon) {
    if (!_hunShiDM) return;
    const int uid = icon->getTag();
    setSelectedWuHunItemStatusByTag(uid);
    setHunLingListByWuHunUid(uid);
    setHunHuanListByWuHunUid(uid);
    WuhunDataManager* wuhun = _hunShiDM->getWuhun(uid);
    if (wuhun && wuhun->getWuhunData())
        WuHunInfoUILayer::getInstance()->show(wuhun->getWuhunData()->getKeyId(), kWuHunInfoZOrder);
}

void RoleListUILayer::hunLingItemTouchedRespond(engine::ui::Widget* icon) {
    HunlingDataManager* spirit = _hunShiDM ? _hunShiDM->getHunling(icon->getTag()) : nullptr;
    if (spirit && spirit->getHunlingData()) HunLingInfoUILayer::getInstance()->show(spirit->getHunlingData()->getKeyId());
}
