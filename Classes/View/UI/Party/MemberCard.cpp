#include "View/UI/Party/MemberCard.h"

#include <algorithm>
#include <string>

#include "Data/Hub/DataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/WuHunInfoUILayer.h"
#include "View/UI/Soul/HunLingInfoUILayer.h"
#include "engine/ui/Widgets.h"

namespace membercard {
namespace {
constexpr int kHp = 1, kHunli = 2, kPower = 3, kDefence = 4, kSpeed = 5, kSpirit = 6;

std::string pair(int cur, int top) { return std::to_string(cur) + "/" + std::to_string(top); }

engine::ui::ListView* list(engine::Node* card, const char* name) {
    return dynamic_cast<engine::ui::ListView*>(card ? card->seekByName(name) : nullptr);
}

void openWuhun(engine::Node* card, const std::shared_ptr<Holder>& holder, int uid, const std::shared_ptr<bool>& alive) {
    if (!holder->member) return;
    chooseWuhun(card, holder, uid, alive);
    WuhunDataManager* wuhun = holder->member->getWuhun(uid);
    if (wuhun && wuhun->getWuhunData())
        WuHunInfoUILayer::getInstance()->show(wuhun->getWuhunData()->getKeyId(), kWuHunInfoZOrder);
}
}  // namespace

void fill(engine::Node* card, const std::shared_ptr<Holder>& holder, const std::shared_ptr<bool>& alive) {
    HunshiDataManager* member = holder->member;
    if (!card || !member) return;
    const int star = member->getStar();
    const std::string s = std::to_string(star);
    partywidgets::setStarName(card->seekByName("name_Text"), member->getName(), star);
    partywidgets::setText(card->seekByName("chenghao_Text"), member->getHunshiTitleName());
    partywidgets::loadImage(card->seekByName("head_Image"), member->getHeadFileName());
    partywidgets::loadImage(card->seekByName("head_bg_Image"), "bottom_head_bg_" + s + ".png");
    partywidgets::loadImage(card->seekByName("bgKuang_Image"), "bottom_head_bg_kuang_" + s + ".png");
    partywidgets::showStars(card->seekByName("star_Panel"), star);
    partywidgets::setNumber(card->seekByName("lv_BitmapFontLabel"), member->getLevel());
    partywidgets::setText(card->seekByName("hunshiType_BitmapFontLabel"), member->getHunShiTypeName());
    partywidgets::setText(card->seekByName("jingshenjingjie_BitmapFontLabel"), member->getJingShenJingJieName());
    partywidgets::loadImage(card->seekByName("role_info_jingjie_bg"), "role_info_jingjie_bg_" + s + ".png");
    partywidgets::setNumber(card->seekByName("hunli_BitmapFontLabel"), member->getHunli());
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(card->seekByName("exp_LoadingBar"))) {
        const int need = member->getHunli_levelUpNeed();
        const float percent = need > 0 ? float(member->getHunli()) * 100.0f / float(need) : 100.0f;
        bar->setPercent(std::min(100.0f, percent));
    }
    partywidgets::setText(card->seekByName("shengming_BitmapFontLabel"),
                          pair(member->getAttribute_cur(kHp), member->getAttribute(kHp)));
    partywidgets::setText(card->seekByName("hunlizhi_BitmapFontLabel"),
                          pair(member->getAttribute_cur(kHunli), member->getAttribute(kHunli)));
    partywidgets::setNumber(card->seekByName("liliang_BitmapFontLabel"), member->getAttribute(kPower));
    partywidgets::setNumber(card->seekByName("fangyu_BitmapFontLabel"), member->getAttribute(kDefence));
    partywidgets::setNumber(card->seekByName("minjie_BitmapFontLabel"), member->getAttribute(kSpeed));
    partywidgets::setNumber(card->seekByName("jingshen_BitmapFontLabel"), member->getAttribute(kSpirit));

    partywidgets::fillWuhunIcons(list(card, "wuhun_ListView"), member, [card, holder, alive](engine::ui::Widget* icon) {
        partywidgets::onTouchEnd(icon, alive, [card, holder, alive, icon] { openWuhun(card, holder, icon->getTag(), alive); });
    });
    WuhunDataManager* first = member->getWuhunWithIndex(0);
    chooseWuhun(card, holder, first ? first->getUId() : 0, alive);
}

void chooseWuhun(engine::Node* card, const std::shared_ptr<Holder>& holder, int wuhunUid,
                 const std::shared_ptr<bool>& alive) {
    HunshiDataManager* member = holder->member;
    partywidgets::markWuhunIcon(list(card, "wuhun_ListView"), wuhunUid);
    partywidgets::fillHunlingIcons(list(card, "hunling_ListView"), member, wuhunUid,
                                   [holder, alive](engine::ui::Widget* icon) {
                                       partywidgets::onTouchEnd(icon, alive, [holder, icon] {
                                           HunlingDataManager* spirit =
                                               holder->member ? holder->member->getHunling(icon->getTag()) : nullptr;
                                           if (spirit && spirit->getHunlingData())
                                               HunLingInfoUILayer::getInstance()->show(spirit->getHunlingData()->getKeyId());
                                       });
                                   });
    partywidgets::fillHunhuanIcons(list(card, "hunhuan_ListView"), member, wuhunUid);
}

}  // namespace membercard
