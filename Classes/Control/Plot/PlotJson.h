#pragma once
#include <string>

#include <rapidjson/document.h>

// Checked reads for the story files: a value of another kind is logged and refused.
namespace plotjson {
bool readInt(const rapidjson::Value& v, const char* what, int& out);
bool readString(const rapidjson::Value& v, const char* what, std::string& out);
}  // namespace plotjson
