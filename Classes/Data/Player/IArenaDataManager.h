#pragma once
#include "Base/Util/AntiCheatingValue.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Save/SaveDataTarget.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

template <class T>
struct SaveField;

// The progress in one arena tower: the floor to fight next, a state the story
// reads, the highest floor won and where on the field map it was entered.
// Saved under "IArena" with the arena id as key id.
class IArenaDataManager : public engine::Ref, public SaveDataTarget {
public:
    static IArenaDataManager* create(int id, int level);
    // The save store's factory builds it with the constructor alone.
    IArenaDataManager() = default;
    bool init(int id, int level);

    ~IArenaDataManager() override;
    virtual IArenaData* getArenaData() const { return _arenaData; }
    virtual void setArenaData(IArenaData* data) { _arenaData = data; }
    virtual int getLevel() const { return _level; }
    virtual void setLevel(int level) { _level = level; }
    virtual int getState() const { return _state; }
    virtual void setState(int state) { _state = state; }
    virtual int getLevelHighest() const { return _levelHighest; }
    virtual void setLevelHighest(int level) { _levelHighest = level; }
    virtual int getInMapId() const { return _inMapId; }
    virtual void setInMapId(int id) { _inMapId = id; }
    virtual engine::Vec2 getInPosition() const { return _inPosition; }
    virtual void setInPosition(const engine::Vec2& p) { _inPosition = p; }
    virtual int getInFace() const { return _inFace; }
    virtual void setInFace(int face) { _inFace = face; }
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    bool encodeText(SaveRowText& row) override;

    void win();
    void lose();

    // The "IArenaNpc" row whose level interval holds the floor to fight next
    // (first in file order), 0 when no row does: the tower has no such floor.
    int getFloorNpcId() const;
    bool isNextFloorHeld() const { return getFloorNpcId() != 0; }
    int getArenaId() const { return _arenaId; }

private:
    static const std::vector<SaveField<IArenaDataManager>>& saveFields();
    static const std::vector<SaveField<IArenaDataManager>>& entryFields();

    IArenaData* _arenaData = nullptr;  // borrowed from the table store
    ACInt _level = 0;
    ACInt _state = 0;
    ACInt _levelHighest = 0;
    ACInt _inMapId = 0;
    engine::Vec2 _inPosition;
    ACInt _inFace = 0;
    int _arenaId = 0;
};
