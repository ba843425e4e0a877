#pragma once
#include "Base/Util/AntiCheatingValue.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Save/SaveDataTarget.h"
#include "engine/Ref.h"

// One stack of an item: its "Item" row and how many. Saved as a row of "Item".
class ItemDataManager : public engine::Ref, public SaveDataTarget {
public:
    static ItemDataManager* create(int id, int count);
    // The save store's factory builds it with the constructor alone.
    ItemDataManager() = default;
    bool init(int id, int count);

    ~ItemDataManager() override;
    virtual ItemData* getItemData() const;
    virtual void setItemData(ItemData* data);
    virtual int getCount() const;
    virtual void setCount(int count);
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;

    void addCount(int n);
    // The item id the stack was made for, also without a row.
    int getItemId() const { return _itemId; }

private:
    ItemData* _itemData = nullptr;
    ACInt _count = 0;
    int _itemId = 0;
};
