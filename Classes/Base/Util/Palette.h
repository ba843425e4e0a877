#pragma once
#include "engine/Types.h"

// The text and star colours every screen and rich text share. Kept in Base so
// that text helpers need not reach the data hub for a colour.
namespace palette {

// A font colour by its markup digit (1 red, 2 blue, 3 green, else the style's default).
engine::Color3B fontColor(int mark, int style);
// The colour of a star grade.
engine::Color3B starColor(int star);

}  // namespace palette
