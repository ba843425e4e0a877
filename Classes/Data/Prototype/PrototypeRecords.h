#pragma once
// The record classes of the prototype tables: one class NameData per table of
// PrototypeManifest.h, one member "_column" and one const virtual getter
// "getColumn" per column in the manifest's order. For "Hunshi" this gives
//
//   class HunshiData : public PrototypeData {
//   public:
//       static PrototypeData* createData(const PrototypeCells& cells);
//       explicit HunshiData(const PrototypeCells& cells);
//       explicit HunshiData(const PrototypeRow& row);
//       ~HunshiData() override;
//       void logDescription() override;
//       virtual const std::string& getSkinName() const;
//       ...
//       virtual const std::vector<int>& getWuhunIds() const;
//       virtual int getKeyId() const;
//   };
//
// Records are borrowed from the table store: never retain or release them.
#include <string>
#include <vector>

#include "Data/Prototype/PrototypeData.h"
#include "Data/Prototype/PrototypeManifest.h"

#define PROTOTYPE_MEMBER_TYPE_INT int
#define PROTOTYPE_MEMBER_TYPE_FLOAT float
#define PROTOTYPE_MEMBER_TYPE_STRING std::string
#define PROTOTYPE_MEMBER_TYPE_INT_LIST std::vector<int>
#define PROTOTYPE_MEMBER_TYPE_JSON PrototypeJsonCell

#define PROTOTYPE_RESULT_TYPE_INT int
#define PROTOTYPE_RESULT_TYPE_FLOAT float
#define PROTOTYPE_RESULT_TYPE_STRING const std::string&
#define PROTOTYPE_RESULT_TYPE_INT_LIST const std::vector<int>&
#define PROTOTYPE_RESULT_TYPE_JSON const rapidjson::Value&

#define PROTOTYPE_RESULT_INT(m) m
#define PROTOTYPE_RESULT_FLOAT(m) m
#define PROTOTYPE_RESULT_STRING(m) m
#define PROTOTYPE_RESULT_INT_LIST(m) m
#define PROTOTYPE_RESULT_JSON(m) m.root()

#define PROTOTYPE_DECLARE_GETTER(KIND, column, Getter) \
    virtual PROTOTYPE_RESULT_TYPE_##KIND get##Getter() const { return PROTOTYPE_RESULT_##KIND(_##column); }
#define PROTOTYPE_DECLARE_MEMBER(KIND, column, Getter) PROTOTYPE_MEMBER_TYPE_##KIND _##column;

#define PROTOTYPE_DECLARE_RECORD(Table)                                                \
    class Table##Data : public PrototypeData {                                         \
    public:                                                                            \
        static PrototypeData* createData(const PrototypeCells& cells);                 \
        explicit Table##Data(const PrototypeCells& cells);                             \
        explicit Table##Data(const PrototypeRow& row) : Table##Data(PrototypeRowCells(row)) {} \
        ~Table##Data() override;                                                       \
        void logDescription() override;                                                \
        PROTOTYPE_COLUMNS_##Table(PROTOTYPE_DECLARE_GETTER)                            \
                                                                                       \
    private:                                                                           \
        PROTOTYPE_COLUMNS_##Table(PROTOTYPE_DECLARE_MEMBER)                            \
    };

PROTOTYPE_TABLES(PROTOTYPE_DECLARE_RECORD)
