#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Util/AntiCheatingValue.h"
#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveTextWriter.h"

// One list per saved class drives both encode and decode, the way the table
// manifest drives the record classes: each line names the JSON member, the
// class member and whether a missing member is logged.
//
//   const std::vector<SaveField<PlayerDataManager>>& PlayerDataManager::saveFields() {
//       static const std::vector<SaveField<PlayerDataManager>> fields = {
//           saveField("spriteId", &PlayerDataManager::_spriteId),
//           saveField("lastDrawTime", &PlayerDataManager::_lastDrawTime, SaveNeed::Optional),
//       };
//       return fields;
//   }
//   encode: writeSaveFields(*this, saveFields(), row, document);
//   decode: readSaveFields(*this, saveFields(), row, "Player");
//   encodeText: return writeSaveFieldsText(*this, saveFields(), row);
//
// A missing member keeps the object's current value; a required one says so in
// the log ("<who> save row: member "x" is missing, default kept").
enum class SaveNeed { Required, Optional };

namespace savefields {

// The read wrappers of every saved class.
bool present(const rapidjson::Value& row, const char* name, const char* who);
int requiredInt(const rapidjson::Value& row, const char* name, int fallback, const char* who);
std::string requiredString(const rapidjson::Value& row, const char* name, const std::string& fallback,
                           const char* who);
float requiredFloat(const rapidjson::Value& row, const char* name, float fallback, const char* who);
// Times written by older builds may be doubles: those are truncated toward zero.
long long requiredTime(const rapidjson::Value& row, const char* name, long long fallback, const char* who);

void read(const rapidjson::Value& row, const char* name, SaveNeed need, const char* who, ACInt& out);
void read(const rapidjson::Value& row, const char* name, SaveNeed need, const char* who, ACInt64& out);
void read(const rapidjson::Value& row, const char* name, SaveNeed need, const char* who, float& out);
void read(const rapidjson::Value& row, const char* name, SaveNeed need, const char* who, std::string& out);
void read(const rapidjson::Value& row, const char* name, SaveNeed need, const char* who, std::map<int, ACInt>& out);
void read(const rapidjson::Value& row, const char* name, SaveNeed need, const char* who, std::vector<int>& out);
void read(const rapidjson::Value& row, const char* name, SaveNeed need, const char* who, std::vector<ACInt>& out);

}  // namespace savefields

template <class T>
struct SaveField {
    const char* name;
    std::function<void(T&, const rapidjson::Value& row, const char* who)> read;
    std::function<void(const T&, rapidjson::Value& row, rapidjson::Document& document)> write;
    // The same member straight as text.
    std::function<void(const T&, SaveRowText& row)> text;
};

// A field straight on a member of the class.
template <class T, class M>
SaveField<T> saveField(const char* name, M T::*member, SaveNeed need = SaveNeed::Required) {
    return {name,
            [name, member, need](T& t, const rapidjson::Value& row, const char* who) {
                savefields::read(row, name, need, who, t.*member);
            },
            [name, member](const T& t, rapidjson::Value& row, rapidjson::Document& document) {
                SaveDataTarget::setJsonMember(row, name, t.*member, document);
            },
            [name, member](const T& t, SaveRowText& row) { row.member(name, t.*member); }};
}

// A field on a part of a member (a point's x, say): get hands out the part.
template <class T, class M>
SaveField<T> saveFieldOf(const char* name, std::function<M&(T&)> get, SaveNeed need = SaveNeed::Required) {
    return {name,
            [name, get, need](T& t, const rapidjson::Value& row, const char* who) {
                savefields::read(row, name, need, who, get(t));
            },
            [name, get](const T& t, rapidjson::Value& row, rapidjson::Document& document) {
                SaveDataTarget::setJsonMember(row, name, get(const_cast<T&>(t)), document);
            },
            [name, get](const T& t, SaveRowText& row) { row.member(name, get(const_cast<T&>(t))); }};
}

template <class T>
void writeSaveFields(const T& object, const std::vector<SaveField<T>>& fields, rapidjson::Value& row,
                     rapidjson::Document& document) {
    for (const auto& f : fields) f.write(object, row, document);
}

// The row writeSaveFields builds, written straight as text: a class whose
// encode is nothing but its lists says so by overriding encodeText with this.
// False, having written nothing, when a field of the list has no text writer.
template <class T>
bool writeSaveFieldsText(const T& object, const std::vector<SaveField<T>>& fields, SaveRowText& row) {
    for (const auto& f : fields)
        if (!f.text) return false;
    for (const auto& f : fields) f.text(object, row);
    return true;
}

template <class T>
void readSaveFields(T& object, const std::vector<SaveField<T>>& fields, const rapidjson::Value& row, const char* who) {
    for (const auto& f : fields) f.read(object, row, who);
}
