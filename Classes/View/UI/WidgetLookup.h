#pragma once
#include <functional>
#include <string>

#include "engine/Node.h"

// Widgets found by name below a node built from a layout (a screen's rows, its sub-layouts).
namespace uilookup {

// The named node below from (from itself included). A miss is told once as the layout damaged,
// naming the nearest layout the tree was built from: the game's layouts hold every name their
// screens look up. Null when from is null or the name is missing; the caller keeps its fall-back.
engine::Node* seekWidget(engine::Node* from, const std::string& name);

// Tells that the layout above from holds name as a widget of another kind than its screen builds on.
void tellWrongKind(const engine::Node* from, const std::string& name);

// seekWidget of kind W: one of another kind is a name changed in the layout too, told as such.
template <class W>
W* seekWidget(engine::Node* from, const std::string& name) {
    engine::Node* found = seekWidget(from, name);
    W* widget = dynamic_cast<W*>(found);
    if (found && !widget) tellWrongKind(from, name);
    return widget;
}

// A lookup that may miss by design (a widget only some layouts carry): says nothing.
inline engine::Node* seekOptionalWidget(engine::Node* from, const std::string& name) {
    return from ? from->seekByName(name) : nullptr;
}

// Tells that the layout above from lacks name (a widget, or a timeline's animation or frame event).
void tellMissingName(const engine::Node* from, const std::string& name);

// A timeline's animation or frame event the screen waits for that the layout above from lacks: tells
// it, then runs then at from's next step, as if the clip had ended, so the game goes on.
void endWithoutClip(engine::Node* from, const std::string& name, std::function<void()> then);
// The same for an animation runLayoutTimeline has told already: then at from's next step.
void endAsIfClipEnded(engine::Node* from, std::function<void()> then);

}  // namespace uilookup
