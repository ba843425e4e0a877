/*
 * Expands the manifest's table and column lists into the record classes' member functions, the
 * class map and the table manifest. PROTOTYPE_TABLES applies a macro to the tables, and a table's
 * PROTOTYPE_COLUMNS_ list applies one to its columns. The class map leads from a table name to
 * createData, whose constructor then fills the members cell by cell. Because constructor, dump and
 * manifest expand the same lists, a column added there reaches them together.
 */
#include "Data/Prototype/PrototypeRecords.h"

#include "engine/Log.h"

// The kind's name is pasted onto these prefixes. A new kind therefore needs a reader and a log
// macro here, an enumerator in PrototypeColumnKind, and the member type, result type and result
// macros in the header.
#define PROTOTYPE_READ_INT prototype::readInt
#define PROTOTYPE_READ_FLOAT prototype::readFloat
#define PROTOTYPE_READ_STRING prototype::readString
#define PROTOTYPE_READ_INT_LIST prototype::readIntList
#define PROTOTYPE_READ_JSON prototype::readJson

// Int list and JSON columns are left out of the dump.
#define PROTOTYPE_LOG_INT(column) engine::log("%s = %d", "_" #column, _##column);
#define PROTOTYPE_LOG_FLOAT(column) engine::log("%s = %.2f", "_" #column, double(_##column));
#define PROTOTYPE_LOG_STRING(column) engine::log("%s = %s", "_" #column, _##column.c_str());
// The empty definitions are needed: PROTOTYPE_LOG_COLUMN pastes whatever kind a column has, and an
// undefined name would stay in logDescription and fail to compile.
#define PROTOTYPE_LOG_INT_LIST(column)
#define PROTOTYPE_LOG_JSON(column)

// The cells are read in the manifest's order; "at" counts the columns.
#define PROTOTYPE_INIT_MEMBER(KIND, column, Getter) _##column = PROTOTYPE_READ_##KIND(cells.cell(at++, #column));
#define PROTOTYPE_LOG_COLUMN(KIND, column, Getter) PROTOTYPE_LOG_##KIND(column)

#define PROTOTYPE_DEFINE_RECORD(Table)                                                            \
    PrototypeData* Table##Data::createData(const PrototypeCells& cells) { return new Table##Data(cells); } \
    Table##Data::Table##Data(const PrototypeCells& cells) {                                       \
        int at = 0;                                                                               \
        PROTOTYPE_COLUMNS_##Table(PROTOTYPE_INIT_MEMBER)                                          \
    }                                                                                             \
    Table##Data::~Table##Data() = default;                                                        \
    void Table##Data::logDescription() {                                                          \
        engine::log("**********%s***********", #Table "Data");                                   \
        PROTOTYPE_COLUMNS_##Table(PROTOTYPE_LOG_COLUMN)                                           \
        engine::log("**********DATA_LOG_END***********");                                        \
    }

PROTOTYPE_TABLES(PROTOTYPE_DEFINE_RECORD)

// The factory and the manifest the tool and the store read.
#define PROTOTYPE_CLASS_ENTRY(Table) map->emplace(#Table, &Table##Data::createData);

void PrototypeData::initPrototypeDataClassMap() {
    if (_prototypeDataClassMap) return;
    // Filled through a local pointer and published last, so the check above sees either no map or
    // a filled one.
    auto* map = new std::map<std::string, Creator>();
    PROTOTYPE_TABLES(PROTOTYPE_CLASS_ENTRY)
    _prototypeDataClassMap = map;
}

#define PROTOTYPE_INFO_COLUMN(KIND, column, Getter) {#column, PrototypeColumnKind::KIND},
#define PROTOTYPE_INFO_TABLE(Table) {#Table, #Table "Data", {PROTOTYPE_COLUMNS_##Table(PROTOTYPE_INFO_COLUMN)}},

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<PrototypeTableInfo>& PrototypeData::getTableManifest() {
    static const std::vector<PrototypeTableInfo> manifest = {PROTOTYPE_TABLES(PROTOTYPE_INFO_TABLE)};
    return manifest;
}
