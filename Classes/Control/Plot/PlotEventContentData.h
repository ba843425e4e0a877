/*
 * Keeps one trigger record as plain values, filled by decode() or the setters and read by
 * PlotEventContent when a trigger is compared.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/Ref.h"

// One element of "pEventContents.json": when a story event's script starts.
class PlotEventContentData : public engine::Ref {
public:
    static PlotEventContentData* create();
    ~PlotEventContentData() override;
    virtual int getId() const;
    virtual void setId(int id);
    virtual std::string getType() const;
    virtual void setType(std::string type);
    virtual int getRepeat() const;
    virtual void setRepeat(int repeat);
    virtual int getEnding() const;
    virtual void setEnding(int ending);
    virtual int getSkip() const;
    virtual void setSkip(int skip);

    // The condition getters return copies, so changing a result does not change the record.
    std::vector<int> getEventConditions() const { return _eventConditions; }
    std::vector<int> getMainTaskConditions() const { return _mainTaskConditions; }
    std::vector<int> getBranchTaskConditions() const { return _branchTaskConditions; }
    std::map<std::string, int> getAdditionConditions() const { return _additionConditions; }

    // Members of another JSON kind keep their default, with a log line.
    void decode(const rapidjson::Value& value);

private:
    // Private, so that objects come from create() on the heap and are already autoreleased.
    PlotEventContentData() = default;
    int _id = 0;
    std::string _type;
    int _repeat = 0;
    int _ending = 0;
    int _skip = 0;
    // Flat pairs of event id and required value, 1 for happened and 0 for not; all pairs must
    // hold.
    std::vector<int> _eventConditions;
    // Flat pairs of task id and state, here and in the branch list; one matching pair is enough,
    // and an empty list sets no condition.
    std::vector<int> _mainTaskConditions;
    std::vector<int> _branchTaskConditions;
    // Which names are looked up depends on the type, for example "npcid" for "talk" and "area" for
    // "toarea".
    std::map<std::string, int> _additionConditions;
};
