#pragma once
// Reading the values of a map object: an absent property gives its default, a
// text that is no number too, with a log line naming map, object and value.
#include <string>

#include "engine/TMXTiledMap.h"
#include "engine/Value.h"

namespace villagemap {

bool has(const engine::ValueMap& m, const char* key);
int intOr(const engine::ValueMap& m, const char* key, int fallback);
float floatOf(const engine::ValueMap& m, const char* key);
std::string stringOr(const engine::ValueMap& m, const char* key, const std::string& fallback);
// The whole number a text starts with, as atoi reads it but clamped to int; none is 0.
int leadingInt(const std::string& text);
// Digits alone, with an optional leading "-".
bool plainId(const std::string& text);
// "name" as an integer; empty is 0, and so is a name of anything but digits, told.
int nameId(const engine::ValueMap& m);
// Logs a line about what the map file being built holds wrong, which tells that file damaged.
void tellDamaged(const std::string& line);
// A field map's objects and tiles carry only the properties the build reads: another name is
// one changed in a damaged file, which loses what it set. Told once per name.
void checkPropertyNames(const engine::TMXTiledMap& map, int mapId);

}  // namespace villagemap
