/*
 * Fills the host's empty touch and dump hooks with calls into the engine.
 */
#include "EngineHostHooks.h"

#include "HostApp.h"
#include "engine/HostScene.h"

namespace host {

void installEngineHostHooks() {
    auto& h = hooks();
    if (!h.touch)
        h.touch = [](ScriptAction::Kind kind, float x, float y) {
            // Down, Move, Up and Cancel pass the same first argument, 0, so together they form one
            // touch. Kinds without a case here do nothing.
            switch (kind) {
                case ScriptAction::Kind::Down: engine::host::touchBegan(0, x, y); break;
                case ScriptAction::Kind::Move: engine::host::touchMoved(0, x, y); break;
                case ScriptAction::Kind::Up: engine::host::touchEnded(0, x, y); break;
                case ScriptAction::Kind::Cancel: engine::host::touchCancelled(0, x, y); break;
                case ScriptAction::Kind::Tap: engine::host::tap(x, y); break;
                default: break;
            }
        };
    if (!h.dump) h.dump = [](const std::string& name) { return engine::host::dump(name); };
}

}  // namespace host
