#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/ui/Widgets.h"

// What the login and top-up calendars share: a day's row (icon, count, name,
// day) and the three looks of its get button.
namespace calendarrow {

constexpr const char* kDay = "day_BitmapFontLabel";
constexpr const char* kIcon = "icon_Image";
constexpr const char* kIconBg = "iconBg_Image";
constexpr const char* kCount = "count_BitmapFontLabel";
constexpr const char* kName = "name_Text";
constexpr const char* kGet = "get_Button";
constexpr const char* kReceive = "receive_Image";
constexpr const char* kReceived = "received_Image";
constexpr const char* kWait = "wait_Image";
constexpr const char* kSelected = "selected_Image";
constexpr const char* kClaimedTexture = "button_176_blueness.png";
constexpr const char* kClaimableTexture = "button_176_green.png";
constexpr const char* kOrbitParticle = "lizi_19.plist";
constexpr int kCloseSound = 6008;
constexpr float kScrollSeconds = 0.2f;

struct Day {
    int day = 0;
    int rewardKid = 0;
    int rewardCount = 0;
    std::string texture;
};
// The day label, the icon with its look (party members and soul-spirit items
// smaller, fragments marked), the sparkle on its background, "+count" and the name.
void fill(engine::Node* row, const Day& day, const char* file);

enum class Look { Claimed, Claimable, Waiting };
// A claimable look adds one more particle orbiting the button: nothing takes one away.
void setLook(engine::ui::Button* button, engine::Node* row, Look look, const char* file);

}  // namespace calendarrow
