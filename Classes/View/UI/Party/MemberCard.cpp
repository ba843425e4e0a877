/*
 * Fills a member's card from nodes looked up by name, leaving the widget work to partywidgets.
 * fill() runs the parts in turn: head, soul power, numbers, then the soul rows. The martial-soul
 * row drives the other two, since selecting a soul moves the mark and refills the spirit and ring
 * rows for its uid. Icons carry their uid as tag, and the touch callbacks get that tag and look
 * the record up again through the member.
 */
#include "View/UI/Party/MemberCard.h"

#include <algorithm>

#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Soul/HunLingInfoUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/ui/Widgets.h"

namespace membercard {

namespace {
constexpr int kHp = 1, kEnergy = 2, kPower = 3, kDefence = 4, kSpeed = 5, kSpirit = 6;

std::string pair(int cur, int top) { return std::to_string(cur) + "/" + std::to_string(top); }

engine::Node* seek(engine::Node* from, const char* name) { return uilookup::seekWidget(from, name); }
}  // namespace

// Only health and energy have a current value beside the maximum; the other four are read once.
// Without a member every number stays 0.
Values valuesOf(HunshiDataManager* m) {
    Values v;
    if (!m) return v;
    v.hp = m->getAttribute_cur(kHp);
    v.hpMax = m->getAttribute(kHp);
    v.energy = m->getAttribute_cur(kEnergy);
    v.energyMax = m->getAttribute(kEnergy);
    v.power = m->getAttribute(kPower);
    v.defence = m->getAttribute(kDefence);
    v.speed = m->getAttribute(kSpeed);
    v.spirit = m->getAttribute(kSpirit);
    return v;
}

// A list that is absent, or is no ListView, comes back null, and the row fillers then skip it.
Rows findRows(engine::Node* wuhunFrom, engine::Node* listsFrom) {
    Rows rows;
    rows.wuhun = dynamic_cast<engine::ui::ListView*>(seek(wuhunFrom, "wuhun_ListView"));
    rows.hunling = dynamic_cast<engine::ui::ListView*>(seek(listsFrom, "hunling_ListView"));
    rows.hunhuan = dynamic_cast<engine::ui::ListView*>(seek(listsFrom, "hunhuan_ListView"));
    return rows;
}

void fillHead(engine::Node* info, HunshiDataManager* m) {
    if (!info || !m) return;
    // The star grade is part of three picture names, so grade 3 loads "bottom_head_bg_3.png", for
    // example.
    const std::string star = std::to_string(m->getStar());
    partywidgets::setStarName(seek(info, "name_Text"), m->getName(), m->getStar());
    partywidgets::setText(seek(info, "chenghao_Text"), m->getHunshiTitleName());
    partywidgets::loadImage(seek(info, "head_Image"), m->getHeadFileName());
    partywidgets::loadImage(seek(info, "head_bg_Image"), "bottom_head_bg_" + star + ".png");
    partywidgets::loadImage(seek(info, "bgKuang_Image"), "bottom_head_bg_kuang_" + star + ".png");
    partywidgets::showStars(seek(info, "star_Panel"), m->getStar());
    partywidgets::setNumber(seek(info, "lv_BitmapFontLabel"), m->getLevel());
    partywidgets::setText(seek(info, "hunshiType_BitmapFontLabel"), m->getHunShiTypeName());
    // The handbook's card of a soul master shows no spirit realm.
    partywidgets::setText(uilookup::seekOptionalWidget(info, "jingshenjingjie_BitmapFontLabel"),
                          m->getJingShenJingJieName());
    partywidgets::loadImage(seek(info, "role_info_jingjie_bg"), "role_info_jingjie_bg_" + star + ".png");
}

void fillValues(engine::Node* info, const Values& v) {
    if (!info) return;
    partywidgets::setText(seek(info, "shengming_BitmapFontLabel"), pair(v.hp, v.hpMax));
    // A soul beast's card has no energy label.
    partywidgets::setText(uilookup::seekOptionalWidget(info, "hunlizhi_BitmapFontLabel"), pair(v.energy, v.energyMax));
    partywidgets::setNumber(seek(info, "liliang_BitmapFontLabel"), v.power);
    partywidgets::setNumber(seek(info, "fangyu_BitmapFontLabel"), v.defence);
    partywidgets::setNumber(seek(info, "minjie_BitmapFontLabel"), v.speed);
    partywidgets::setNumber(seek(info, "jingshen_BitmapFontLabel"), v.spirit);
}

float hunliPercent(HunshiDataManager* m) {
    if (!m) return 0;
    const int need = m->getHunli_levelUpNeed();
    // 100.0 makes this a floating-point division: 50 of 200 gives 25, and 300 of 200 gives 150,
    // which the clamp cuts to 100. A need of 0 or less counts as a full bar and avoids dividing by
    // zero.
    const double percent = need > 0 ? m->getHunli() * 100.0 / need : 100.0;
    return float(std::clamp(percent, 0.0, 100.0));
}

void fillHunli(engine::Node* info, HunshiDataManager* m) {
    if (!info || !m) return;
    partywidgets::setNumber(seek(info, "hunli_BitmapFontLabel"), m->getHunli());
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(seek(info, "exp_LoadingBar"))) bar->setPercent(hunliPercent(m));
}

void markSoul(const Rows& rows, int wuhunUid) { partywidgets::markWuhunIcon(rows.wuhun, wuhunUid); }

void listSpirits(const Rows& rows, HunshiDataManager* m, int wuhunUid, const std::shared_ptr<bool>& alive,
                 const Touches& touches) {
    partywidgets::fillHunlingIcons(rows.hunling, m, wuhunUid, [&](engine::ui::Widget* icon) {
        if (!touches.spirit) return;
        // The listener outlives this call, so it takes its own copy of the callback instead of a
        // reference to touches. The tag is read when the touch ends.
        partywidgets::onTouchEnd(icon, alive, [spirit = touches.spirit, icon] { spirit(icon->getTag()); });
    });
}

void listRings(const Rows& rows, HunshiDataManager* m, int wuhunUid) {
    partywidgets::fillHunhuanIcons(rows.hunhuan, m, wuhunUid);
    // Rings have no callback here, so their icons must not take touches.
    if (rows.hunhuan)
        for (auto* icon : rows.hunhuan->getItems()) icon->setTouchEnabled(false);
}

void selectSoul(const Rows& rows, HunshiDataManager* m, int wuhunUid, const std::shared_ptr<bool>& alive,
                const Touches& touches) {
    // The soul icons are only marked again, not rebuilt: this also runs from the touch of one of
    // them, and a refill would remove that icon while its listener is running.
    markSoul(rows, wuhunUid);
    listSpirits(rows, m, wuhunUid, alive, touches);
    listRings(rows, m, wuhunUid);
}

void fillSouls(const Rows& rows, HunshiDataManager* m, const std::shared_ptr<bool>& alive, const Touches& touches) {
    partywidgets::fillWuhunIcons(rows.wuhun, m, [&](engine::ui::Widget* icon) {
        if (!touches.soul) return;
        partywidgets::onTouchEnd(icon, alive, [soul = touches.soul, icon] { soul(icon->getTag()); });
    });
    // A member without a martial soul shows empty spirit and ring rows.
    WuhunDataManager* first = m ? m->getWuhunWithIndex(0) : nullptr;
    selectSoul(rows, m, first ? first->getUId() : 0, alive, touches);
}

void showSoulDetail(HunshiDataManager* m, int wuhunUid) {
    // The uid finds the member's own soul, while the pop-up is opened with the key id of that
    // soul's data record.
    WuhunDataManager* wuhun = m ? m->getWuhun(wuhunUid) : nullptr;
    if (wuhun && wuhun->getWuhunData())
        WuHunInfoUILayer::getInstance()->show(wuhun->getWuhunData()->getKeyId(), kDetailZOrder);
}

void showSpiritDetail(HunshiDataManager* m, int hunlingUid) {
    HunlingDataManager* spirit = m ? m->getHunling(hunlingUid) : nullptr;
    if (spirit && spirit->getHunlingData()) HunLingInfoUILayer::getInstance()->show(spirit->getHunlingData()->getKeyId());
}

Touches defaultTouches(const Rows& rows, HunshiDataManager* m, const std::shared_ptr<bool>& alive) {
    Touches t;
    t.spirit = [m](int uid) { showSpiritDetail(m, uid); };
    // The soul touch refills the spirit row with the same touches, so it holds a copy of them.
    auto self = std::make_shared<Touches>();
    // Only the spirit callback is copied. Putting the soul callback in as well would make it own
    // itself through self, and it would never be freed.
    self->spirit = t.spirit;
    std::weak_ptr<bool> weak = alive;
    // Rows and the member are captured as plain pointers, so the flag is tested before either is
    // used. The weak pointer keeps this callback from prolonging the flag's life.
    t.soul = [rows, m, weak, self](int uid) {
        auto held = weak.lock();
        if (!held || !*held) return;
        selectSoul(rows, m, uid, held, *self);
        showSoulDetail(m, uid);
    };
    return t;
}

void fill(engine::Node* info, const Rows& rows, HunshiDataManager* m, const Values& values, bool withHunli,
          const std::shared_ptr<bool>& alive, const Touches& touches) {
    // A null member leaves the card as it was, whereas fillSouls() on its own would empty the
    // rows.
    if (!m) return;
    fillHead(info, m);
    if (withHunli) fillHunli(info, m);
    // The numbers come from the caller, so they may differ from the member's record; the head and
    // soul power are read from the record itself.
    fillValues(info, values);
    fillSouls(rows, m, alive, touches);
}

}  // namespace membercard
