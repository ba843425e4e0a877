/*
 * Stores one script command as plain values, filled by decode() or by the setters and add methods,
 * and read by the PlotEventItem that retains it. Maps and texts are addressed by position, so the
 * order in which they were added is part of their meaning.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/Ref.h"

// One command object of a story script.
class PlotEventItemData : public engine::Ref {
public:
    using ParameterMap = std::map<std::string, int>;
    static PlotEventItemData* create();
    ~PlotEventItemData() override;
    virtual int getId() const;
    virtual void setId(int id);
    virtual std::string getType() const;
    virtual void setType(std::string type);

    void decode(const rapidjson::Value& value);

    // Absent maps, names and indexes read 0 / false / "".
    int getParameter(const std::string& name) const { return getParameter(0, name); }
    int getParameter(size_t index, const std::string& name) const;
    bool hasParameter(const std::string& name) const { return hasParameter(0, name); }
    bool hasParameter(size_t index, const std::string& name) const;
    size_t getParametersArraySize() const { return _parameters.size(); }
    // Appends at the next index; on an empty record the first call fills index 0, the one the
    // getters without an index read.
    void addParameters(const ParameterMap& map) { _parameters.push_back(map); }

    std::string getText() const { return getText(0); }
    std::string getText(size_t i) const;
    size_t getTextCount() const { return _texts.size(); }
    void addText(const std::string& text) { _texts.push_back(text); }
    // The widget a tutorial command points at: the second text line.
    std::string getNodeKey() const;
    // Returned as a copy; empty when the command has no sound.
    ParameterMap getSoundParameters() const { return _sound; }
    std::string getDescription() const;

private:
    PlotEventItemData() = default;
    int _id = 0;
    std::string _type;
    // Kept as a list because a command can carry several maps, each with its own set of names.
    std::vector<ParameterMap> _parameters;
    // Index 0 is what getText() returns, index 1 what getNodeKey() returns.
    std::vector<std::string> _texts;
    ParameterMap _sound;
};
