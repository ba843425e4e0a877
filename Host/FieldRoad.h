#pragma once

namespace host {

// Builds the field map of the player's map under the field input layer in the
// running scene: map changes run their loading steps one per frame, and the
// walk's notices (map arrivals, battle starts) are logged.
void startField();
// Stores the control type in the settings and gives it to the input layer.
void setFieldControlType(int type);

}  // namespace host
