#pragma once

namespace host {

// Installs the game's flow into the host's hooks (boot through the application
// object, settling workers between frames, the fight command, the finish),
// unless something else has installed a boot hook already.
void installGameRoad();

// A battle waits for the player's order, its menu up and its panels at rest.
bool battleMenuWaits();

}  // namespace host
