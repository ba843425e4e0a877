#pragma once
#include <string>
#include <vector>

#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveTargetRegistry.h"
#include "engine/Ref.h"

namespace savetest {

// A small saved object: a version, a text and a payload whose length follows the
// version, so a file cut anywhere cannot pass for a whole one.
class FakeRow : public engine::Ref, public SaveDataTarget {
public:
    static int& live() {
        static int n = 0;
        return n;
    }
    FakeRow() { ++live(); }
    explicit FakeRow(int v) : version(v) { ++live(); }
    ~FakeRow() override { --live(); }

    void decode(const rapidjson::Value& row) override {
        version = getJsonMember_Int(row, "version", -1);
        name = getJsonMember_String(row, "name");
        payload = getJsonMember_ValueVector(row, "payload");
        ++decodes;
    }
    void encode(rapidjson::Value& row, rapidjson::Document& document) override {
        setJsonMember(row, "version", version, document);
        setJsonMember(row, "name", name, document);
        setJsonMember(row, "payload", payload, document);
    }
    void fillFor(int v) {
        version = v;
        payload.assign(size_t(20 + v % 37), v);
    }
    bool consistent() const {
        if (version < 0 || payload.size() != size_t(20 + version % 37)) return false;
        for (int p : payload)
            if (p != version) return false;
        return true;
    }

    int version = 0;
    std::string name;
    std::vector<int> payload;
    int decodes = 0;
};

// Registers FakeRow for the given tables while alive.
class FakeFactories {
public:
    explicit FakeFactories(std::vector<std::string> tables) : _tables(std::move(tables)) {
        for (const auto& t : _tables) SaveTargetRegistry::registerClass<FakeRow>(t);
    }
    ~FakeFactories() {
        for (const auto& t : _tables) SaveTargetRegistry::unregisterFactory(t);
    }

private:
    std::vector<std::string> _tables;
};

}  // namespace savetest
