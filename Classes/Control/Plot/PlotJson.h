#pragma once
#include <string>

#include <rapidjson/document.h>

// Checked reads for the story files: a value of another kind is refused and tells the story
// being read (engine::ReadingFile) damaged.
namespace plotjson {
bool readInt(const rapidjson::Value& v, const char* what, int& out);
bool readString(const rapidjson::Value& v, const char* what, std::string& out);
// A member of another kind than its name takes ("数组", "对象或数组"...): what it set is lost.
void wrongKind(const char* what, const char* kind);
// A member no story file holds: a name changed in a damaged file, which loses what it set.
void strangeMember(const char* name, const char* where);
}  // namespace plotjson
