#pragma once
#include <memory>
#include <string>

#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeDataSource.h"

namespace testenv {

// Serves a table set given as packed JSON text instead of a file.
class TableTextSource : public PrototypeDataJson {
public:
    explicit TableTextSource(std::string text) : _text(std::move(text)) {}
    void initDataSource(const std::string&) override { initWithText(_text); }

private:
    std::string _text;
};

// Loads the table store synchronously from the text.
inline void loadTableText(const std::string& text, const char* name = "test.data") {
    auto* store = PrototypeDataManager::getInstance();
    store->setDataSourceFactory([text] { return std::make_unique<TableTextSource>(text); });
    store->initDataMap(name);
}

}  // namespace testenv
