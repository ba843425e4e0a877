#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Ref.h"

enum StateTextType { StateTextType_Text = 0, StateTextType_Picture = 1 };

// The rising figure of an HP or energy change; frees itself when it has risen.
class Number : public engine::Ref {
public:
    // kind 1 HP, any other kind energy.
    static Number* create(int value, const engine::Vec2& position, int kind);
    ~Number() override;
    virtual engine::LabelAtlas* getNum() const { return _num; }
    virtual void setNum(engine::LabelAtlas* label) { _num = label; }
    void start();
    void end();
    static std::string textOf(int value);
    static std::string pictureOf(int value, int kind);

private:
    Number() = default;
    engine::Vec2 _position;
    engine::LabelAtlas* _num = nullptr;
    bool _started = false;
};

// A rising state word ("fangyu", "weimingzhong" ...); frees itself at the end.
class StateText : public engine::Ref {
public:
    static StateText* create(const std::string& name, const engine::Vec2& position, StateTextType type);
    ~StateText() override;
    void start();
    void end();
    engine::Node* getNode() const { return _node; }

private:
    StateText() = default;
    engine::Vec2 _position;
    StateTextType _type = StateTextType_Picture;
    engine::Node* _node = nullptr;
    bool _started = false;
};
