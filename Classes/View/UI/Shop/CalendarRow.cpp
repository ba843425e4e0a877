/*
 * Fills one day's row for the calendars and sets its get button to claimed, claimable or waiting.
 * A screen calls fill() when it builds the row and setLook() when the state of that day is to be
 * shown. Nothing is remembered here between calls: the result sits in the row's widgets. A widget
 * the row lacks is skipped and the rest are still filled.
 */
#include "View/UI/Shop/CalendarRow.h"

#include "Base/Util/CustomAction.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/DataManager.h"
#include "View/UI/Common/ItemNeedRow.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "engine/Particle.h"

namespace calendarrow {

namespace {
constexpr float kOrbitScale = 0.42f;
constexpr float kOrbitLap = 3.0f;

// True from 600000 to 699999: 699999 leaves 99999 and is in, 700000 leaves 100000 and is out.
bool isPartyMember(int rewardKid) { return rewardKid - 600000 >= 0 && rewardKid - 600000 <= 99999; }

void show(engine::Node* row, const char* name, bool visible, const char* file) {
    if (auto* n = shoprow::child<engine::Node>(row, name, file)) n->setVisible(visible);
}
}  // namespace

void fill(engine::Node* row, const Day& day, const char* file) {
    if (auto* label = shoprow::child<engine::ui::TextBMFont>(row, kDay, file)) label->setString(std::to_string(day.day));
    if (auto* icon = shoprow::child<engine::ui::ImageView>(row, kIcon, file)) {
        icon->loadTexture(day.texture);
        icon->ignoreContentAdaptWithSize(true);
        itemicon::decorate(icon, day.rewardKid, itemicon::kCalendarIconScale);
        // Set after decorate(), so this is the scale a party member's icon ends up with.
        if (isPartyMember(day.rewardKid)) icon->setScale(itemicon::kCalendarIconScale);
    }
    shoprow::addSparkle(row, file);
    if (auto* count = shoprow::child<engine::ui::TextBMFont>(row, kCount, file))
        count->setString("+" + formatMoney(day.rewardCount));
    if (auto* name = shoprow::child<engine::ui::Text>(row, kName, file); name && DataManager::isInstance())
        name->setString(DataManager::getInstance()->getDropItemName(day.rewardKid));
}

void setLook(engine::ui::Button* button, engine::Node* row, Look look, const char* file) {
    // The three marks exclude each other: each call shows one and hides the other two.
    show(row, kReceived, look == Look::Claimed, file);
    show(row, kReceive, look == Look::Claimable, file);
    show(row, kWait, look == Look::Waiting, file);
    // A row without its button still has its marks set by now.
    if (!button) return;
    switch (look) {
        case Look::Claimed:
            button->setTouchEnabled(false);
            button->loadTextureNormal(kClaimedTexture);
            break;
        case Look::Claimable: {
            button->setBrightStyle(engine::ui::Widget::BrightStyle::HIGHLIGHT);
            button->loadTextureNormal(kClaimableTexture);
            auto* orbit = engine::ParticleSystemQuad::create(kOrbitParticle);
            // Without the particle the button keeps its claimable texture and just lacks the
            // orbit.
            if (!orbit) break;
            orbit->setScale(kOrbitScale);
            orbit->setPositionType(engine::ParticleSystem::PositionType::FREE);
            // Read after the texture is loaded, so that the orbit follows the button as it is now
            // shown.
            const engine::Size s = button->getContentSize();
            button->addChild(orbit);
            orbit->runAction(
                CustomAction::createWithLeftBottomPos(engine::Rect(0, 0, s.width, s.height), kOrbitLap, 1, 1.0f, 0));
            break;
        }
        case Look::Waiting:
            button->setTouchEnabled(false);
            button->setBright(false);
            break;
    }
}

}  // namespace calendarrow
