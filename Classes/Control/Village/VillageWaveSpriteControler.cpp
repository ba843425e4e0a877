/*
 * Covers a map object with wave pictures: the object's type picks a table row, and the row gives
 * the picture, its rotation, where the first one goes and how far apart the next ones lie.
 */
#include "Control/Village/VillageWaveSpriteControler.h"

#include "engine/Sprite.h"

using engine::Vec2;

void VillageWaveSpriteControler::initWithMapValue(const engine::ValueMap& o, float, float) {
    auto get = [&o](const char* k) {
        auto it = o.find(k);
        return it == o.end() ? engine::Value() : it->second;
    };
    float W = get("width").asFloat(), H = get("height").asFloat();
    _waveType = get("waveType").asInt();
    setContentSize(engine::Size(W, H));
    // The tens digit decides: 11 and 72 have an odd one and get order 1, 21 and 82 an even one and
    // get 0, so single pictures draw above the runs.
    setLocalZOrder((_waveType / 10) % 2);
    struct Row { int type; const char* picture; Vec2 first; Vec2 step; float rotation; };
    const Row rows[] = {
        {11, "wave7.png", {0, 0}, {0, 0}, 270},   {12, "wave72.png", {0, 0}, {0, 0}, 270},
        {21, "wave8.png", {-W / 2 + 128, 0}, {256, 0}, 180}, {22, "wave8.png", {-W / 2 + 128, 0}, {256, 0}, 0},
        {31, "wave7.png", {0, 0}, {0, 0}, 180},   {32, "wave72.png", {0, 0}, {0, 0}, 180},
        {41, "wave8.png", {0, -H / 2 + 128}, {0, 256}, 270}, {42, "wave8.png", {0, -H / 2 + 128}, {0, 256}, 90},
        {61, "wave8.png", {0, -H / 2 + 128}, {0, 256}, 90},  {62, "wave8.png", {0, -H / 2 + 128}, {0, 256}, 270},
        {71, "wave7.png", {0, 0}, {0, 0}, 0},     {72, "wave72.png", {0, 0}, {0, 0}, 0},
        {81, "wave8.png", {-W / 2 + 128, 0}, {256, 0}, 0},   {82, "wave8.png", {-W / 2 + 128, 0}, {256, 0}, 180},
        {91, "wave7.png", {0, 0}, {0, 0}, 90},    {92, "wave72.png", {0, 0}, {0, 0}, 90},
    };
    const Row* row = nullptr;
    for (const Row& r : rows)
        if (r.type == _waveType) row = &r;
    // An unknown type leaves a node with its size and no picture.
    if (!row) return;
    auto segment = [this, row](const Vec2& at) {
        auto* s = engine::Sprite::create(row->picture);
        if (!s) s = engine::Sprite::create();  // a missing picture still keeps the layout
        s->setRotation(row->rotation);
        s->setPosition(at);
        addChild(s);
    };
    if ((_waveType / 10) % 2 == 1) {
        segment(row->first);
        return;
    }
    float length = row->step.x != 0 ? W : H;
    Vec2 at = row->first;
    // The count rounds up: a width of 600 gives pictures at x -172, 84 and 340, the last reaching
    // past the edge at 300. A zero length lays none.
    for (int counter = 0; float(counter) < length; counter += int(kSegmentLength)) {
        segment(at);
        at = at + row->step;
    }
}
