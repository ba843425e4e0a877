#pragma once
#include "Control/Plot/PlotEventItem.h"

// Map commands. Actors are addressed by "spritetype" and "spriteid".

// A kind that makes one map call per parameter map and ends after as many
// replies of its own type (whatever their integers). An entry that can get no
// reply (a missing actor, no map) is logged and counted at once.
class PlotEventItemCounting : public PlotEventItem {
public:
    void begin() override;
    void process(std::string type, std::vector<int> params) override;
    int getPendingReplies() const { return _pending; }

protected:
    // The call of entry i; false when no reply will come for it.
    virtual bool callEntry(size_t i, bool immediately) = 0;
    // The skip's calls for a command not done yet.
    void callAllImmediately();
    int _pending = 0;

private:
    void countDown();
};

// Per entry: walks the actor to ("x", "y") by "pspace"; "toplace" on arrival.
class PlotEventItemToPlace : public PlotEventItemCounting {
public:
    bool skip() override;

protected:
    bool callEntry(size_t i, bool immediately) override;
};

// Per entry: shows ("visible" not 0) or hides the actor; ends at once.
class PlotEventItemSpriteVisible : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;

private:
    void apply();
};

// Per entry: shows or hides temporary NPC "npcid" of look "spriteid"; "tempnpc".
class PlotEventItemTempNpc : public PlotEventItemCounting {
public:
    bool skip() override;

protected:
    bool callEntry(size_t i, bool immediately) override;
};

// Per entry: temporary effect "effectid"; "tempeffect".
class PlotEventItemTempEffect : public PlotEventItemCounting {
public:
    bool skip() override;

protected:
    bool callEntry(size_t i, bool immediately) override;
};

// Per entry: emotion icon "face" over the actor; "face" when it ends.
class PlotEventItemFace : public PlotEventItemCounting {
public:
    bool skip() override;

protected:
    bool callEntry(size_t i, bool immediately) override;
};

// Per entry: a speech bubble with text "index" over the actor; "airtalk".
class PlotEventItemAirTalk : public PlotEventItemCounting {
public:
    bool skip() override;

protected:
    bool callEntry(size_t i, bool immediately) override;
};

// Per entry: the actor turns to "face" (0 towards the player); "toface".
class PlotEventItemToFace : public PlotEventItemCounting {
public:
    bool skip() override;

protected:
    bool callEntry(size_t i, bool immediately) override;
};

// The camera to tile ("x", "y") (-1, -1 the player); "screenmove".
class PlotEventItemScreenMove : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;
};

// "state" 1 "type" 1 one shake, type 2 an endless one; other states stop; "screenshake".
class PlotEventItemScreenShake : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;
};

// Changes the map through exit "exit"; ends at once. The skip stops here.
class PlotEventItemToMap : public PlotEventItem {
public:
    void begin() override;
    bool skip() override { return false; }
};

// Scrolls the area map to map "map"; "areamapmove".
class PlotEventItemAreaMapMove : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;
};

// The hero's map sprite "spriteid", the lead role's file (text 0) and skin (text 1).
class PlotEventItemSkin : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;

private:
    bool apply();
};
