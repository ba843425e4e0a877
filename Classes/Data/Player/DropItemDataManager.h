#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"

// Kinds of a reward key id (key id / 100000).
enum DropItemType {
    DROP_ITEM = 1,
    DROP_WUHUN = 2,
    DROP_HUNLING = 3,
    DROP_HUNJI = 5,
    DROP_HUNSHI = 6,
    DROP_HUNSHOU = 7,
    DROP_MONEY = 9,
};

// One entry of a reward or a cost: a key id and a count (negative: taken away).
class DropItemDataManager : public engine::Ref {
public:
    static DropItemDataManager* create(int id, int count);

    ~DropItemDataManager() override;
    virtual int getItemId() const;
    virtual void setItemId(int id);
    virtual int getItemCount() const;
    virtual void setItemCount(int count);
    virtual int getItemType() const;
    virtual void setItemType(int type);
    virtual const std::vector<int>& getHunshiUIdList() const;
    virtual void setHunshiUIdList(const std::vector<int>& list);
    virtual const std::string& getHunshiName() const;
    virtual void setHunshiName(const std::string& name);

    std::string getName() const;
    std::string getDescription() const;

private:
    DropItemDataManager() = default;

    int _itemId = 0;
    int _itemCount = 0;
    int _itemType = 0;
    std::vector<int> _hunshiUIdList;
    std::string _hunshiName;
};
