#pragma once
// What the tests of the two map-choice screens (the exit's destinations and the
// area map) read and do alike: a trace of the choices, a tap on a node.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/Event/SelectMapUISelectedEvent.h"
#include "EventRecorder.h"
#include "engine/HostScene.h"
#include "engine/Node.h"

namespace mapchoice {

using Lines = std::vector<std::string>;

// A recorder that also notes each choice, "selected exit->toExit".
inline std::unique_ptr<eventtest::EventRecorder> recorder() {
    auto r = std::make_unique<eventtest::EventRecorder>();
    r->listen<SelectMapUISelectedEvent>("selected", [](SelectMapUISelectedEvent* e) {
        return std::to_string(e->getExitId()) + "->" + std::to_string(e->getToExitId());
    });
    return r;
}

// The choices, the field's pauses and the story replies of the trace, in order.
inline Lines answers(const eventtest::EventRecorder& r) {
    Lines out;
    for (const auto& l : r.lines)
        if (l.rfind("selected", 0) == 0) out.push_back(l);
        else if (l.rfind("VillagePauseEvent ", 0) == 0) out.push_back("pause " + l.substr(18));
        else if (l.rfind("PlotEventProcessEvent ", 0) == 0) out.push_back(l.substr(22));
    return out;
}

// A tap on the middle of the node as drawn.
inline void tapNode(engine::Node* n) {
    ASSERT_NE(n, nullptr);
    engine::Rect r = n->getWorldRect();
    engine::host::tap(r.getMidX(), r.getMidY());
}

}  // namespace mapchoice
