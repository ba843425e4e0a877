/*
 * Reads a save file's text into a JSON document and turns save targets back into file text.
 * Reading runs through readFileText, which finds the word, checks its seal, descrambles and parses
 * it; _document, _text, _readState and _sealed then change together. Writing has two routes:
 * encodeAllTargets fills _document for renderText, while renderAllTargets streams rows from the
 * registry and leaves _document alone. Both end in savecheck::sealedText. A file has to be bound
 * before a save method can write.
 */
#include "Data/Save/SaveDataJson.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "Base/Util/Scramble.h"
#include "Data/Save/SaveCheck.h"
#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveFileUtil.h"
#include "Data/Save/SaveTargetTables.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

bool isSpace(char c) { return std::isspace((unsigned char)c) != 0; }

// The file's one word; false when anything but white space follows it.
bool onlyWord(const std::string& content, size_t* begin, size_t* size) {
    // For " abc\n" begin is 1, size 3 and the result true. For "ab cd" size is 2 and the result
    // false, as the last loop stops at the "c". Blank content gives size 0 and true.
    size_t b = 0;
    while (b < content.size() && isSpace(content[b])) ++b;
    size_t e = b;
    while (e < content.size() && !isSpace(content[e])) ++e;
    *begin = b;
    *size = e - b;
    while (e < content.size() && isSpace(content[e])) ++e;
    return e == content.size();
}

}  // namespace

// A default rapidjson document is null, while member lookups need an object; this lets the getters
// work before a file is read.
SaveDataJson::SaveDataJson() { _document.SetObject(); }

// Members are destroyed in reverse order of declaration: _document goes first, and each allocator
// goes before the pool it works on. Reordering them in the class would break that.
SaveDataJson::~SaveDataJson() = default;

SaveDataJson::ReadState SaveDataJson::readFileText(const std::string& content, bool encoded, std::string* text,
                                                   rapidjson::Document* document, std::string* why, bool* sealed) {
    // Outputs are reset ahead of the first return, so an Absent or Damaged result leaves an empty
    // text and an empty object instead of a former save's data.
    text->clear();
    document->SetObject();
    if (sealed) *sealed = false;
    auto damaged = [why](const char* reason) {
        if (why) *why = reason;
        return ReadState::Damaged;
    };
    size_t begin = 0, size = 0;
    const bool alone = onlyWord(content, &begin, &size);
    if (size == 0) return ReadState::Absent;
    // A save is one word: a word cut in two by a changed byte is damage.
    if (!alone) return damaged("more than one word");
    size_t bodySize = 0;
    const savecheck::Seal seal = savecheck::openSeal(content.data() + begin, size, &bodySize);
    // A seal that is neither Good nor Bad passes, which is how files without a check value still
    // load; sealed then reports false.
    if (seal == savecheck::Seal::Bad) return damaged("its check value does not match");
    const std::string word = content.substr(begin, bodySize);
    std::string json;
    if (encoded) {
        // Starts false, so a word that isScrambledWord turns down is damage just like one that
        // fails to descramble.
        bool ok = false;
        if (isScrambledWord(word)) json = descrambleText(word, &ok);
        if (!ok || json.empty()) return damaged("it does not descramble");
    } else {
        json = word;
    }
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());  // deep nesting cannot overflow the stack
    if (parsed.HasParseError() || !parsed.IsObject()) return damaged("it holds no JSON object");
    // Swapped in after the last check: the caller's document takes over the parsed tree with its
    // allocator, and on failure it keeps the empty object.
    document->Swap(parsed);
    *text = std::move(json);
    if (sealed) *sealed = seal == savecheck::Seal::Good;
    return ReadState::Loaded;
}

void SaveDataJson::bindFile(const std::string& fileName) {
    _path = engine::FileUtils::getInstance()->getWritablePath() + fileName;
}

bool SaveDataJson::readWholeFile(const std::string& path, std::string* content, std::string* error) {
    return savefile::readWholeFile(path, content, error);
}

void SaveDataJson::initSaveJson(const std::string& fileName) {
    bindFile(fileName);
    std::string content, error;
    if (readWholeFile(_path, &content, &error)) initSaveJsonFromContent(fileName, content);
    else initSaveJsonUnreadable(fileName, error);
}

void SaveDataJson::initSaveJsonUnreadable(const std::string& fileName, const std::string& error) {
    bindFile(fileName);
    _text.clear();
    _document.SetObject();
    // Damaged rather than Absent lets a caller tell a file that failed to read from one that is
    // not there; isSaveExsit is false for both.
    _readState = ReadState::Damaged;
    _sealed = false;
    engine::log("save: %s cannot be read: %s", _path.c_str(), error.c_str());
}

void SaveDataJson::markDamaged(const std::string& why) {
    // Takes back a load that succeeded, dropping everything read from the file at once so that the
    // getters agree. _path stays, so a later save still goes to this file.
    _text.clear();
    _document.SetObject();
    _readState = ReadState::Damaged;
    _sealed = false;
    engine::log("save: %s is no save the game writes (%s)", _path.c_str(), why.c_str());
}

void SaveDataJson::initSaveJsonFromContent(const std::string& fileName, const std::string& content) {
    bindFile(fileName);
    std::string why;
    // _encoded is used as it stands now, so setEncoded has to be called before reading.
    _readState = readFileText(content, _encoded, &_text, &_document, &why, &_sealed);
    if (_readState == ReadState::Damaged)
        engine::log("save: %s is no readable save (%zu bytes: %s)", _path.c_str(), content.size(), why.c_str());
}

void SaveDataJson::getSaveTableNames(std::vector<std::string>& out) const {
    for (auto it = _document.MemberBegin(); it != _document.MemberEnd(); ++it)
        out.emplace_back(it->name.GetString(), it->name.GetStringLength());
}

void SaveDataJson::getSaveTableKeyIds(const std::string& tableName, std::vector<int>& out) const {
    auto t = _document.FindMember(tableName.c_str());
    if (t == _document.MemberEnd() || !t->value.IsObject()) return;
    for (auto it = t->value.MemberBegin(); it != t->value.MemberEnd(); ++it) {
        int key;
        if (SaveDataTarget::parseKeyId(it->name.GetString(), &key)) out.push_back(key);
        else engine::log("save: row \"%s\" of \"%s\" has no key id, skipped", it->name.GetString(), tableName.c_str());
    }
}

void SaveDataJson::getSaveTableColumnNames(const std::string& tableName, std::vector<std::string>& out) const {
    auto t = _document.FindMember(tableName.c_str());
    if (t == _document.MemberEnd() || !t->value.IsObject() || t->value.MemberCount() == 0) return;
    // The first row stands for the whole table; members found only in later rows are not reported.
    const rapidjson::Value& row = t->value.MemberBegin()->value;
    if (!row.IsObject()) return;
    for (auto it = row.MemberBegin(); it != row.MemberEnd(); ++it)
        out.emplace_back(it->name.GetString(), it->name.GetStringLength());
}

// The pointer reaches into _document and holds until the document is cleared, read again or given
// new members, since adding can move the member array.
const rapidjson::Value* SaveDataJson::getSaveTableColumnValue(const std::string& tableName, int keyId) const {
    auto t = _document.FindMember(tableName.c_str());
    if (t == _document.MemberEnd() || !t->value.IsObject()) return nullptr;
    std::string key = std::to_string(keyId);
    auto r = t->value.FindMember(key.c_str());
    if (r == t->value.MemberEnd() || !r->value.IsObject()) return nullptr;
    return &r->value;
}

engine::Value SaveDataJson::getSaveValue(const std::string& tableName, int keyId,
                                         const std::string& memberName) const {
    const rapidjson::Value* row = getSaveTableColumnValue(tableName, keyId);
    if (!row) return engine::Value(-1);
    auto m = row->FindMember(memberName.c_str());
    if (m == row->MemberEnd()) return engine::Value(-1);
    const rapidjson::Value& v = m->value;
    // The narrow test comes first because IsInt64 also holds for 32-bit ints. 7 comes back as the
    // int 7, 3000000000 as a double; beyond 2^53 a double cannot hold every integer exactly.
    if (v.IsInt()) return engine::Value(v.GetInt());
    if (v.IsInt64()) return engine::Value(double(v.GetInt64()));
    if (v.IsDouble()) return engine::Value(v.GetDouble());
    if (v.IsString()) return engine::Value(std::string(v.GetString(), v.GetStringLength()));
    return engine::Value(-1);
}

void SaveDataJson::clearSaveDataJson() {
    // A fresh document on memory already touched, as large as the last one
    // used: a save does not fault its document's pages in again. The old
    // document goes first, then its allocator, then its memory.
    const size_t used = _document.GetAllocator().Size();
    std::vector<char> pool;
    // A document that used 1000 bytes on an 800-byte pool gets a new pool of 1250 bytes; one that
    // used 700 starts again on the same 800.
    if (used > _pool.size()) pool.resize(used + used / 4);
    std::unique_ptr<rapidjson::MemoryPoolAllocator<>> allocator;
    // With both pools empty the allocator stays null, and rapidjson then creates one of its own
    // for the document.
    if (!pool.empty() || !_pool.empty()) {
        std::vector<char>& memory = pool.empty() ? _pool : pool;
        allocator = std::make_unique<rapidjson::MemoryPoolAllocator<>>(memory.data(), memory.size());
    }
    rapidjson::Document fresh(allocator.get());
    fresh.SetObject();
    // After the swaps the locals hold the old document, allocator and pool. They are destroyed in
    // reverse order of declaration, so fresh must stay declared after allocator, and allocator
    // after pool.
    _document.Swap(fresh);
    _allocator.swap(allocator);
    if (!pool.empty()) _pool.swap(pool);
}

void SaveDataJson::saveTargetIntoJsonObj(const std::string& tableName, int keyId, SaveDataTarget* target) {
    if (!target) return;
    auto& alloc = _document.GetAllocator();
    auto t = _document.FindMember(tableName.c_str());
    if (t == _document.MemberEnd()) {
        _document.AddMember(rapidjson::Value(tableName.c_str(), alloc), rapidjson::Value(rapidjson::kObjectType), alloc);
        // AddMember may move the member array, which invalidates earlier iterators; the new member
        // is the last one.
        t = _document.MemberEnd() - 1;
    }
    std::string key = std::to_string(keyId);
    auto r = t->value.FindMember(key.c_str());
    if (r == t->value.MemberEnd()) {
        t->value.AddMember(rapidjson::Value(key.c_str(), alloc), rapidjson::Value(rapidjson::kObjectType), alloc);
        r = t->value.MemberEnd() - 1;
    }
    // An existing row is passed with its members, so whatever encode does not write stays from
    // before.
    target->encode(r->value, _document);
    if (!r->value.IsObject()) r->value.SetObject();
}

void SaveDataJson::encodeAllTargets(const SaveTargetTables& registry) {
    clearSaveDataJson();
    // Taken after the clear, because that swaps in another allocator.
    auto& alloc = _document.GetAllocator();
    // Key ids are unique within a registry table, so rows are appended without a search.
    registry.forEachTable([&](const std::string& name, const SaveTargetTables::Table* targets,
                              const SaveTargetTables::KeptRows* kept) {
        // A table without targets is left out unless it comes with kept rows; even an empty set of
        // those gives it an object. renderAllTargets makes the same test, and the two must agree
        // for their texts to match.
        if ((!targets || targets->empty()) && !kept) return;
        rapidjson::Value rows(rapidjson::kObjectType);
        char key[16];
        if (targets) {
            for (const auto& entry : *targets) {
                if (!entry.second.target) continue;
                const size_t n = size_t(std::to_chars(key, key + sizeof key, entry.first).ptr - key);
                rapidjson::Value row(rapidjson::kObjectType);
                entry.second.target->encode(row, _document);
                if (!row.IsObject()) row.SetObject();
                rows.AddMember(rapidjson::Value(key, rapidjson::SizeType(n), alloc), row, alloc);
            }
        }
        if (kept) {
            for (const auto& entry : *kept) {
                const size_t n = size_t(std::to_chars(key, key + sizeof key, entry.first).ptr - key);
                rapidjson::Document parsed(&alloc);
                parsed.Parse(entry.second.data(), entry.second.size());
                rapidjson::Value row(rapidjson::kObjectType);
                if (!parsed.HasParseError() && parsed.IsObject()) row.CopyFrom(parsed, alloc);
                rows.AddMember(rapidjson::Value(key, rapidjson::SizeType(n), alloc), row, alloc);
            }
        }
        _document.AddMember(rapidjson::Value(name.c_str(), rapidjson::SizeType(name.size()), alloc), rows, alloc);
    });
}

std::string SaveDataJson::renderText() const {
    SaveTextWriter writer;
    writer.value(_document);
    return savecheck::sealedText(writer.data(), writer.size(), _encoded);
}

std::string SaveDataJson::renderAllTargets(const SaveTargetTables& registry) {
    constexpr size_t kRowPool = 64 * 1024;  // a late-game party member takes about 10 KB
    if (!_rowAllocator) {
        // _rowAllocator keeps the address of this buffer, so _rowPool must not be resized while
        // the allocator lives.
        _rowPool.resize(kRowPool);
        _rowAllocator = std::make_unique<rapidjson::MemoryPoolAllocator<>>(_rowPool.data(), _rowPool.size());
    }
    // The text's memory is kept from save to save, as the document's is.
    SaveTextWriter& w = _writer;
    w.clear();
    w.put('{');
    bool firstTable = true;
    registry.forEachTable([&](const std::string& name, const SaveTargetTables::Table* targets,
                              const SaveTargetTables::KeptRows* kept) {
        if ((!targets || targets->empty()) && !kept) return;
        if (!firstTable) w.put(',');
        // Cleared after the skip test, so an omitted table leaves no stray comma: A, an empty B
        // and C give {"A":{...},"C":{...}}.
        firstTable = false;
        w.key(name.data(), name.size());
        w.put('{');
        bool first = true;
        if (targets) {
            for (const auto& entry : *targets) {
                if (!entry.second.target) continue;
                if (!first) w.put(',');
                first = false;
                w.key(entry.first);
                if (_directRows) {
                    // The mark lies behind the key. If encodeText gives up halfway through row 12,
                    // truncate drops the partial row but leaves "12": in place for the encode path
                    // to complete.
                    const size_t mark = w.size();
                    SaveRowText text(w);
                    if (entry.second.target->encodeText(text)) {
                        text.end();
                        continue;
                    }
                    w.truncate(mark);
                }
                {
                    // The inner scope ends the document and its row before Clear takes back the
                    // memory they stand on.
                    rapidjson::Document rowDocument(_rowAllocator.get());
                    rapidjson::Value row(rapidjson::kObjectType);
                    entry.second.target->encode(row, rowDocument);
                    if (!row.IsObject()) row.SetObject();
                    w.value(row);
                }
                // Everything past the kept memory goes back; the kept memory is reused.
                _rowAllocator->Clear();
            }
        }
        if (kept) {
            for (const auto& entry : *kept) {
                if (!first) w.put(',');
                first = false;
                w.key(entry.first);
                // Copied in unparsed, so a kept text must already be one complete JSON value.
                w.raw(entry.second.data(), entry.second.size());
            }
        }
        w.put('}');
    });
    w.put('}');
    return savecheck::sealedText(w.data(), w.size(), _encoded);
}

std::string SaveDataJson::rowText(SaveDataTarget& target, bool direct) {
    SaveTextWriter w;
    if (direct) {
        SaveRowText text(w);
        if (target.encodeText(text)) {
            text.end();
            return std::string(w.data(), w.size());
        }
        w.clear();
    }
    rapidjson::Document document;
    rapidjson::Value row(rapidjson::kObjectType);
    target.encode(row, document);
    if (!row.IsObject()) row.SetObject();
    w.value(row);
    return std::string(w.data(), w.size());
}

bool SaveDataJson::saveJsonObjToUserDefault() {
    if (_path.empty()) {
        engine::log("save: document bound to no file, nothing written");
        return false;
    }
    // Writes _document as it stands, so targets have to be encoded into it beforehand.
    return savefile::writeFileAtomically(_path, renderText());
}

bool SaveDataJson::saveAllTargets(const SaveTargetTables& registry) {
    if (_path.empty()) {
        engine::log("save: document bound to no file, nothing written");
        return false;
    }
    // Streams from the registry; _document, _text and the read state keep what they held.
    return savefile::writeFileAtomically(_path, renderAllTargets(registry));
}
