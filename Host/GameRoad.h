#pragma once

namespace host {

// Installs the game's default road into the host's boot and finish hooks,
// unless something else has installed a boot hook already.
void installGameRoad();

}  // namespace host
