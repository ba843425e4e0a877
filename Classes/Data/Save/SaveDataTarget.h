#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Util/AntiCheatingValue.h"

namespace engine {
class Ref;
}
class SaveRowText;

// What every saved object implements next to engine::Ref: it writes its own row
// and reads it back. The member helpers below are the only sanctioned way to touch
// a row, so that a damaged or older save never reaches a class unchecked.
class SaveDataTarget {
public:
    virtual ~SaveDataTarget() = default;

    // row is always an object; members may be missing or of another kind.
    virtual void decode(const rapidjson::Value& row) = 0;
    virtual void encode(rapidjson::Value& row, rapidjson::Document& document) = 0;
    // The row encode builds, written straight into the save's text without a
    // document. False for a class that has only encode, or whose row would not
    // come out as encode's: the caller drops what was written and takes encode.
    virtual bool encodeText(SaveRowText& row) {
        (void)row;
        return false;
    }

    // A fresh, undecoded object for a row of the table, carrying one reference for
    // the caller; null for a table without a factory or a row its factory refuses.
    static engine::Ref* createSaveDataTarget(const std::string& tableName, int keyId);

    // The member, added with initial when the row lacks it. row must be an object.
    static rapidjson::Value& getJsonMember(rapidjson::Value& row, const char* name, rapidjson::Value initial,
                                           rapidjson::Document& document);

    // The member named by a key id ("12"), added with initial when the row lacks it.
    static rapidjson::Value& getKeyedJsonMember(rapidjson::Value& row, int keyId, rapidjson::Value initial,
                                                rapidjson::Document& document);

    // Writers. Single values replace what was there; maps and lists are written
    // whole (maps in ascending key order), so encoding twice never doubles a list.
    static void setJsonMember(rapidjson::Value& row, const char* name, int value, rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, float value, rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, long long value,
                              rapidjson::Document& document);
    // int64_t is long here; without this it would be ambiguous.
    static void setJsonMember(rapidjson::Value& row, const char* name, long value, rapidjson::Document& document) {
        setJsonMember(row, name, (long long)value, document);
    }
    static void setJsonMember(rapidjson::Value& row, const char* name, const std::string& value,
                              rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, const char* value,
                              rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, const ACInt& value,
                              rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, const ACFloat& value,
                              rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, const ACInt64& value,
                              rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, const std::map<int, int>& value,
                              rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, const std::map<int, ACInt>& value,
                              rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, const std::map<int, float>& value,
                              rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, const std::map<int, ACFloat>& value,
                              rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, const std::vector<int>& value,
                              rapidjson::Document& document);
    static void setJsonMember(rapidjson::Value& row, const char* name, const std::vector<ACInt>& value,
                              rapidjson::Document& document);

    // Checked readers of single values: a missing member gives the fallback
    // silently, a member of another kind gives it with a log line.
    static int getJsonMember_Int(const rapidjson::Value& row, const char* name, int fallback = 0);
    static long long getJsonMember_Int64(const rapidjson::Value& row, const char* name, long long fallback = 0);
    static float getJsonMember_Float(const rapidjson::Value& row, const char* name, float fallback = 0.0f);
    static std::string getJsonMember_String(const rapidjson::Value& row, const char* name,
                                            const std::string& fallback = std::string());
    // A nested object owned by the row's class, or null when missing or no object.
    static const rapidjson::Value* getJsonMember_Object(const rapidjson::Value& row, const char* name);

    // Container readers: empty when the member is missing; entries that are not
    // numbers, and map keys that are not decimal integers, are dropped with a log line.
    static std::map<int, int> getJsonMember_ValueMap(const rapidjson::Value& row, const char* name);
    static std::map<int, ACInt> getJsonMember_AntValueMap(const rapidjson::Value& row, const char* name);
    static std::map<int, ACFloat> getJsonMember_AntFloatValueMap(const rapidjson::Value& row, const char* name);
    static std::vector<int> getJsonMember_ValueVector(const rapidjson::Value& row, const char* name);
    static std::vector<ACInt> getJsonMember_AntValueVector(const rapidjson::Value& row, const char* name);

    // Strict decimal int ("-5", "12"); false for anything else, "" and overflow included.
    static bool parseKeyId(const char* text, int* out);
};
