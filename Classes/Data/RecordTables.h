#pragma once
#include <string_view>

#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

// Row lookups of the records. Rows are borrowed from the table store and never
// retained. A key id of 0 means "no row" and is not looked up.
template <class T>
inline T* recordRow(std::string_view table, int keyId) {
    if (keyId == 0) return nullptr;
    return dynamic_cast<T*>(PrototypeDataManager::getInstance()->getDataEntity(table, keyId));
}

// The same, with a log line when the row is missing: for rows the record cannot
// do without, so a gap in the tables shows up in the log instead of a crash.
template <class T>
inline T* recordRowLogged(std::string_view table, int keyId, const char* who) {
    T* row = recordRow<T>(table, keyId);
    if (!row) {
        engine::log("%s: table \"%.*s\" has no row %d", who, int(table.size()), table.data(), keyId);
        if (keyId != 0) PrototypeDataManager::getInstance()->noteMissingRow();
    }
    return row;
}
