#pragma once
#include <map>

#include "Control/Plot/PlotEventItem.h"

class TaskItem;

// Reward, task and party commands.

// Per entry a drop ("itemid", "itemcount"), granted in one go; "giveitem" when the tips are over.
class PlotEventItemGiveItem : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;

private:
    void grant();
};

// Offers branch task "btask": "accepttask" 1 accepts and jumps to "yes" (to "no"
// with ten ongoing), other values jump to "no".
class PlotEventItemAcceptTask : public PlotEventItem {
public:
    void begin() override;
    bool skip() override { return false; }
    void process(std::string type, std::vector<int> params) override;
};

// Pays the costs of the current main task ("mtask" not 0) or of branch task
// "btask"; martial-soul costs are paid with soul masters the player picks.
class PlotEventItemCostTaskItem : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;

private:
    // Pays and shows the cost tips (reply "costtaskitem" 2).
    void pay(TaskItem* task);
    bool _choosing = false;  // the soul-master choice is open
};

// Hands in the current main task or branch task "btask"; "submittask" when the reward tips are over.
class PlotEventItemSubmitTask : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;
};

// Per entry: main task "mtask" or branch task "btask" to "state".
class PlotEventItemTaskState : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;

private:
    void apply();
};

// Per entry: soul master "roleid" joins ("state" 1) or leaves.
class PlotEventItemTeam : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;

private:
    std::map<int, int> apply();
};

// Per entry: member "roleid" to "level".
class PlotEventItemLevel : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;

private:
    void apply();
};

// Per entry: member "roleid" learns skill "skillid" of "year"; "skill" when the tips are over.
class PlotEventItemSkill : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;
    void process(std::string type, std::vector<int> params) override;

private:
    std::vector<std::string> apply();
};

// Per entry: member "roleid" restored to full state.
class PlotEventItemFullState : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;

private:
    void apply();
};

// Per entry: fight position "posid" locked to member "roleid" until a battle ends.
class PlotEventItemLockFightRole : public PlotEventItem {
public:
    void begin() override;
    bool skip() override;

private:
    void apply();
};
