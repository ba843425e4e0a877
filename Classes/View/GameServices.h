#pragma once

// The outward services the lower layers reach through hooks (sound, toasts,
// analytics), installed in this one place by the application's start-up.
// The hooks live in Base/Event/GameEventHooks.h; nothing else installs them.
void installGameServices();
// Empties them again (log-out, tests).
void removeGameServices();
