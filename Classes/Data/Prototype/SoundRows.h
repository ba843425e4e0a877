#pragma once

// Hands the sound player the "Sound" rows' lookup (the start-up's services do,
// and a test that plays sounds by id).
void installSoundRows();
