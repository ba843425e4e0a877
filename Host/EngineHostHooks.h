#pragma once

namespace host {

// Script touches go through the engine's dispatcher; "dump" prints the node tree.
// Hooks already filled (by the game) are kept.
void installEngineHostHooks();

}  // namespace host
