/*
 * Tracks the climb through an arena tower and saves it through two lists of named fields. win and
 * lose move the floor and the state, and getFloorNpcId finds the opponent row for the floor that
 * results. decode, encode and encodeText share the same lists, so a field added to one of them is
 * read and written by all three. The arena id and the table row are not in the lists; init sets
 * them.
 */
#include "Data/Player/IArenaDataManager.h"

#include "Data/RecordTables.h"
#include "Data/Save/SaveFields.h"

IArenaDataManager* IArenaDataManager::create(int id, int level) {
    auto* p = new (std::nothrow) IArenaDataManager();
    if (p && p->init(id, level)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool IArenaDataManager::init(int id, int level) {
    _arenaId = id;
    setArenaData(recordRowLogged<IArenaData>("IArena", id, "IArenaDataManager"));
    setLevel(level);
    return true;
}

IArenaDataManager::~IArenaDataManager() = default;

// The list is built on the first call and then shared by all objects, so it holds member pointers
// rather than values. The strings are the names in the save row, and renaming one cuts it off from
// older saves.
const std::vector<SaveField<IArenaDataManager>>& IArenaDataManager::saveFields() {
    static const std::vector<SaveField<IArenaDataManager>> fields = {
        saveField("level", &IArenaDataManager::_level),
        saveField("state", &IArenaDataManager::_state),
        saveField("levelHighest", &IArenaDataManager::_levelHighest),
    };
    return fields;
}

// Written always, read as a group only when "inMapId" is there: older rows have none.
const std::vector<SaveField<IArenaDataManager>>& IArenaDataManager::entryFields() {
    static const std::vector<SaveField<IArenaDataManager>> fields = {
        saveField("inMapId", &IArenaDataManager::_inMapId),
        saveFieldOf<IArenaDataManager, float>("inPosX", [](IArenaDataManager& a) -> float& { return a._inPosition.x; }),
        saveFieldOf<IArenaDataManager, float>("inPosY", [](IArenaDataManager& a) -> float& { return a._inPosition.y; }),
        saveField("inFace", &IArenaDataManager::_inFace),
    };
    return fields;
}

void IArenaDataManager::decode(const rapidjson::Value& row) {
    readSaveFields(*this, saveFields(), row, "IArena");
    // Without "inMapId" the map, position and face keep the values the object already has.
    if (row.IsObject() && row.HasMember("inMapId")) readSaveFields(*this, entryFields(), row, "IArena");
}

void IArenaDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    writeSaveFields(*this, saveFields(), row, document);
    writeSaveFields(*this, entryFields(), row, document);
}

bool IArenaDataManager::encodeText(SaveRowText& row) {
    // On false the caller drops what was written and takes encode.
    return writeSaveFieldsText(*this, saveFields(), row) && writeSaveFieldsText(*this, entryFields(), row);
}

void IArenaDataManager::win() {
    // The comparison comes before the raise because the current floor is the one just won. Winning
    // floor 5 with a highest of 4 records 5 and moves on to 6; in the other order the unfought 6
    // would be recorded.
    if (getLevel() > getLevelHighest()) setLevelHighest(getLevel());
    setLevel(getLevel() + 1);
    setState(1);
}

// The climb starts over at floor 1, while the highest floor and the entry position stay.
void IArenaDataManager::lose() {
    setLevel(1);
    setState(0);
}

int IArenaDataManager::getFloorNpcId() const {
    auto* store = PrototypeDataManager::getInstance();
    const int level = getLevel();
    for (int keyId : store->getKeyIdsInTable("IArenaNpc")) {
        auto* row = store->getDataEntity<IArenaNpcData>("IArenaNpc", keyId);
        if (!row || row->getLevelInterval().size() < 2) continue;
        // Both ends count: an interval of 1 to 10 holds floor 10, and floor 11 needs another row.
        if (row->getLevelInterval()[0] <= level && level <= row->getLevelInterval()[1]) return keyId;
    }
    return 0;
}
