#pragma once
#include <memory>

#include "engine/Node.h"

class HunshiDataManager;

// The full card of a party member inside a card node ("info_ProjectNode"),
// shared by the formation and the member offer: name, title, head, stars,
// level, type, realm, soul power, attributes, and the martial souls with the
// first one chosen. A martial-soul icon chooses its soul and opens its
// details; a soul-spirit icon opens the spirit's details.
namespace membercard {

constexpr int kWuHunInfoZOrder = 1100;

// The card keeps no member: its icons find the member through holder, which
// the screen owns and clears when the member goes; alive guards the screen.
struct Holder {
    HunshiDataManager* member = nullptr;
};

void fill(engine::Node* card, const std::shared_ptr<Holder>& holder, const std::shared_ptr<bool>& alive);
// Marks martial soul wuhunUid and lists its soul spirits and rings.
void chooseWuhun(engine::Node* card, const std::shared_ptr<Holder>& holder, int wuhunUid,
                 const std::shared_ptr<bool>& alive);

}  // namespace membercard
