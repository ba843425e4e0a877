#pragma once
#include <string>

#include "engine/Value.h"

namespace engine {

// An XML property list whose root is a dictionary, read by that reader (named in what is told):
// false once told that it cannot be read as one.
bool readPropertyDict(const std::string& file, const char* reader, ValueMap& out);

}  // namespace engine
