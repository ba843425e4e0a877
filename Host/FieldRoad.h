#pragma once

namespace host {

// Follows the hero on the field scene's map: map arrivals, the end of each
// walk, battle starts and saves are logged, so a script's road can be read in the log.
// A save is logged when its write has landed (or failed), not when it is asked for.
void installFieldLog();
// The game's saves of this run whose write failed.
int failedFieldSaves();
// The game's saves of this run that reached the disk.
int writtenFieldSaves();
void removeFieldLog();
// Logs where the hero stands (script "field"), or that there is no field.
void logHeroPlace();
// Stores the control type in the settings and gives it to the input layer.
void setFieldControlType(int type);

}  // namespace host
