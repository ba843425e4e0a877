/*
 * Shows short-lived figures and words that rise over the battle field and then remove themselves.
 * Both classes build a node, hold it with a retain until start() hands it to the field, and move
 * it upwards; the closing callback runs end(). A Number waits for its caller to call start(),
 * while a StateText starts inside create().
 */
#include "Control/Battle/BattleFloatingText.h"

#include <cstdlib>

#include "Control/Battle/BattleScreens.h"
#include "engine/Action.h"
#include "engine/Sprite.h"

namespace {
const int kZOrder = 1100;
// Used twice, as the starting offset and as the distance risen: a node begins 150 above the given
// position and ends 300 above it.
const float kRise = 150;
}  // namespace

std::string Number::pictureOf(int value, int kind) {
    if (kind == 1) return value < 0 ? "image_number1.png" : "image_number2.png";
    return "image_number4.png";
}

// Examples: -120 gives ";120", 35 gives ":35" and 0 gives ":0".
std::string Number::textOf(int value) {
    // ":" is drawn as plus and ";" as minus in the digit atlases.
    return (value < 0 ? ";" : ":") + std::to_string(std::abs(value));
}

Number* Number::create(int value, const engine::Vec2& position, int kind) {
    auto* n = new Number();
    n->autorelease();
    n->_position = position;
    std::string picture = pictureOf(value, kind);
    float w = 0, h = 0;
    if (auto* probe = engine::Sprite::create(picture)) {
        w = probe->getContentSize().width;
        h = probe->getContentSize().height;
    }
    // The atlas holds twelve glyphs of equal width, the digits and then ":" and ";", which follow
    // '9' in ASCII. Hence the division by 12 and the first character '0'.
    n->_num = engine::LabelAtlas::create(textOf(value), picture, int(w / 12), int(h), '0');
    n->_num->retain();
    return n;
}

Number::~Number() {
    // Before start() the retain from create() is still held and must be given back; afterwards
    // start() has already released it.
    if (_num && !_started) _num->release();
}

// Once started, the label owns the number (its user object) and the field owns
// the label, so a battle torn down mid-rise frees both.
void Number::start() {
    if (_started || !_num) return;
    _started = true;
    _num->setPosition(_position + engine::Vec2(0, kRise));
    battleScreens()->getCenter()->addChild(_num, kZOrder);
    _num->setUserObject(this);
    // Released only after addChild, so the label never drops to zero owners.
    _num->release();
    _num->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(0, kRise)),
                                             engine::CallFunc::create([this] { end(); })));
}

void Number::end() {
    if (!_num) return;
    engine::LabelAtlas* label = _num;
    // Cleared first because removing the label can free this object; from here on only the local
    // pointer is used.
    _num = nullptr;
    label->stopAllActions();
    label->removeFromParent();
}

StateText* StateText::create(const std::string& name, const engine::Vec2& position, StateTextType type) {
    auto* t = new StateText();
    t->autorelease();
    t->_position = position;
    t->_type = type;
    if (type != StateTextType_Text) t->_node = engine::Sprite::create(name + ".png");
    // Covers both the plain text type and a picture that could not be loaded.
    if (!t->_node) t->_node = engine::Label::createWithSystemFont(name, "", 36);
    t->_node->setName(name);
    t->_node->retain();
    t->start();
    return t;
}

StateText::~StateText() {
    if (_node && !_started) _node->release();
}

void StateText::start() {
    if (_started || !_node) return;
    _started = true;
    _node->setPosition(_position + engine::Vec2(0, kRise));
    battleScreens()->getCenter()->addChild(_node, kZOrder);
    _node->setUserObject(this);
    _node->release();
    _node->runAction(engine::Sequence::create(engine::MoveBy::create(3.0f, engine::Vec2(0, kRise)),
                                              engine::CallFunc::create([this] { end(); })));
}

void StateText::end() {
    if (!_node) return;
    engine::Node* node = _node;
    _node = nullptr;
    node->removeFromParent();
}
