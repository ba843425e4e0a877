// Encoding and writing a late-game save through the save store, next to a bare
// writer that formats with std::to_chars straight into kept memory and gives the
// same bytes, each pair inside one benchmark.
// The allocator's thresholds are fixed at glibc's starting values for the whole
// run, so every save sees the allocator a fresh process gives it, whatever ran
// before.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Data/Save/SaveCheck.h"
#include "Data/Save/SaveDataJson.h"
#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveFileUtil.h"
#include "Data/Save/SaveTargetTables.h"
#include "Data/Save/SaveTextWriter.h"
#include "engine/Ref.h"

namespace {

// The least a writer of this text can do: numbers by std::to_chars, names
// copied (they are literals), texts looked over for a byte that needs an
// escape (none of the bench's does) and copied, into memory kept from save to
// save.
class Writer {
public:
    void Clear() { _size = 0; }
    const char* data() const { return _buffer.data(); }
    size_t size() const { return _size; }
    void StartObject() { comma(), put('{'), _first = true; }
    void EndObject() { put('}'), _first = false; }
    void Key(const char* name) { Key(name, std::strlen(name)); }
    void Key(const char* name, size_t size) {
        comma();
        char* p = room(size + 3);
        *p++ = '"';
        std::memcpy(p, name, size);
        p += size;
        *p++ = '"';
        *p++ = ':';
        _size = size_t(p - _buffer.data());
        _first = true;
    }
    void Int(int v) {
        comma();
        char* p = room(12);
        _size = size_t(std::to_chars(p, p + 12, v).ptr - _buffer.data());
        _first = false;
    }
    // The shortest form, with ".0" on a whole number as the save writes it.
    void Double(double v) {
        comma();
        char* p = room(32);
        char* end = std::to_chars(p, p + 32, v).ptr;
        if (!std::memchr(p, '.', size_t(end - p)) && !std::memchr(p, 'e', size_t(end - p))) {
            *end++ = '.';
            *end++ = '0';
        }
        _size = size_t(end - _buffer.data());
        _first = false;
    }
    void String(const char* text, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c < 0x20 || c == '"' || c == '\\') std::abort();  // the bench's texts need none
        }
        comma();
        char* p = room(size + 2);
        *p++ = '"';
        std::memcpy(p, text, size);
        p += size;
        *p++ = '"';
        _size = size_t(p - _buffer.data());
        _first = false;
    }

private:
    void put(char c) { *room(1) = c, ++_size; }
    void comma() {
        if (!_first && _size && _buffer[_size - 1] != ':') put(',');
    }
    char* room(size_t n) {
        if (_buffer.size() - _size < n) _buffer.resize(std::max(_buffer.size() * 2, _size + n + 4096));
        return _buffer.data() + _size;
    }
    std::vector<char> _buffer;
    size_t _size = 0;
    bool _first = true;
};

const char* const kAttributeMaps[] = {"attributeMap_cur", "attributeMap_base", "attributeMap_var", "attributeMap_up",
                                      "attributeMap_forever"};
const char* const kIntMembers[] = {"roleType", "level",     "fightPosition", "hunshiType", "keyId",
                                   "mainRole", "hunli",     "leaveState",    "wuhunUId",   "hunlingUId",
                                   "hunhuanUId", "hunjiUId", "level_max", "useLingwuItem_count", "openState"};
const char* const kTextMembers[] = {"name", "fileName", "skinName", "weaponName"};

void key(Writer& w, int k) {
    char buf[16];
    w.Key(buf, size_t(std::to_chars(buf, buf + sizeof buf, k).ptr - buf));
}

// A party member as big as a late-game one: 2 martial souls, 2 soul spirits,
// 9 rings and 10 skills, five attribute maps of 12 entries.
class BenchMember : public engine::Ref, public SaveDataTarget {
public:
    explicit BenchMember(int uid) : _uid(uid) {
        for (int a = 1; a <= 12; ++a) _attrs[a] = ACFloat(float(uid * 13 + a) * 1.5f);
    }
    void decode(const rapidjson::Value&) override {}
    void encode(rapidjson::Value& row, rapidjson::Document& d) override {
        for (const char* m : kAttributeMaps) setJsonMember(row, m, _attrs, d);
        for (const char* m : kIntMembers) setJsonMember(row, m, ACInt(_uid + 7), d);
        // The game's members hand over their texts by reference, as here.
        for (const char* m : kTextMembers) setJsonMember(row, m, _text, d);
        nested(row, "Wuhun", 2, 1, d);
        nested(row, "Hunling", 2, 3, d);
        nested(row, "Hunhuan", 9, 5, d);
        nested(row, "Hunji", 10, 6, d);
    }
    // As the party member writes its row straight into the save's text.
    bool encodeText(SaveRowText& row) override {
        for (const char* m : kAttributeMaps) row.member(m, _attrs);
        for (const char* m : kIntMembers) row.member(m, ACInt(_uid + 7));
        for (const char* m : kTextMembers) row.member(m, _text);
        nestedText(row, "Wuhun", 2, 1);
        nestedText(row, "Hunling", 2, 3);
        nestedText(row, "Hunhuan", 9, 5);
        nestedText(row, "Hunji", 10, 6);
        return true;
    }
    void write(Writer& w) const {
        w.StartObject();
        for (const char* m : kAttributeMaps) {
            w.Key(m);
            w.StartObject();
            for (const auto& kv : _attrs) {
                key(w, kv.first);
                w.Double(double(float(kv.second)));
            }
            w.EndObject();
        }
        for (const char* m : kIntMembers) {
            w.Key(m);
            w.Int(_uid + 7);
        }
        for (const char* m : kTextMembers) {
            w.Key(m);
            w.String(_text.data(), _text.size());
        }
        writeNested(w, "Wuhun", 2, 1);
        writeNested(w, "Hunling", 2, 3);
        writeNested(w, "Hunhuan", 9, 5);
        writeNested(w, "Hunji", 10, 6);
        w.EndObject();
    }

private:
    static const char* field(int i) {
        static const char* const names[] = {"keyId", "year", "wuhunUId", "hunlingUId", "hunhuanUId", "onState"};
        return names[i];
    }
    void nested(rapidjson::Value& row, const char* name, int count, int fields, rapidjson::Document& d) const {
        rapidjson::Value& obj = getJsonMember(row, name, rapidjson::Value(rapidjson::kObjectType), d);
        // As a party member writes its souls, rings and skills: one entry per id.
        for (int u = 1; u <= count; ++u) {
            rapidjson::Value& item = getKeyedJsonMember(obj, u, rapidjson::Value(rapidjson::kObjectType), d);
            for (int f = 0; f < fields; ++f) setJsonMember(item, field(f), _uid * 100 + u + f, d);
        }
    }
    void nestedText(SaveRowText& row, const char* name, int count, int fields) const {
        SaveRowText obj = row.object(name);
        for (int u = 1; u <= count; ++u) {
            SaveRowText item = obj.object(u);
            for (int f = 0; f < fields; ++f) item.member(field(f), _uid * 100 + u + f);
            item.end();
        }
        obj.end();
    }
    void writeNested(Writer& w, const char* name, int count, int fields) const {
        w.Key(name);
        w.StartObject();
        for (int u = 1; u <= count; ++u) {
            key(w, u);
            w.StartObject();
            for (int f = 0; f < fields; ++f) {
                w.Key(field(f));
                w.Int(_uid * 100 + u + f);
            }
            w.EndObject();
        }
        w.EndObject();
    }

    int _uid;
    std::string _text = "hunshi_name_林晨";
    std::map<int, ACFloat> _attrs;
};

class BenchItem : public engine::Ref, public SaveDataTarget {
public:
    explicit BenchItem(int count) : _count(count) {}
    void decode(const rapidjson::Value&) override {}
    void encode(rapidjson::Value& row, rapidjson::Document& d) override { setJsonMember(row, "count", _count, d); }
    bool encodeText(SaveRowText& row) override {
        row.member("count", _count);
        return true;
    }
    void write(Writer& w) const {
        w.StartObject();
        w.Key("count");
        w.Int(_count);
        w.EndObject();
    }

private:
    ACInt _count;
};

struct LateGame {
    LateGame(int memberCount, int stackCount) {
        char tmpl[] = "/tmp/soulbench_save_XXXXXX";
        folder = std::string(mkdtemp(tmpl)) + "/";
        for (int uid = 1; uid <= memberCount; ++uid) {
            auto* m = new BenchMember(uid);
            tables.add("Hunshi", uid, m);
            m->release();
        }
        for (int id = 0; id < stackCount; ++id) {
            auto* it = new BenchItem(id % 99 + 1);
            tables.add("Item", 300001 + id, it);
            it->release();
        }
    }
    ~LateGame() {
        tables.clear();
        std::string cmd = "rm -rf '" + folder + "'";
        if (system(cmd.c_str()) != 0) {}
    }

    // The game's way: each target encoded into its row and streamed, then scrambled.
    std::string storeText() { return json.renderAllTargets(tables); }
    // The same text with nothing but a streaming writer, in the registry's order,
    // on a buffer kept between saves, scrambled and sealed with its check by the
    // store's own last step.
    std::string bareText() const {
        Writer& w = bareWriter;
        w.Clear();
        w.StartObject();
        for (const auto& table : tables.tables()) {
            w.Key(table.first.c_str());
            w.StartObject();
            for (const auto& row : table.second) {
                key(w, row.first);
                if (table.first == "Hunshi") static_cast<BenchMember*>(row.second.ref)->write(w);
                else static_cast<BenchItem*>(row.second.ref)->write(w);
            }
            w.EndObject();
        }
        w.EndObject();
        return savecheck::sealedText(w.data(), w.size(), true);
    }
    // The same crash-safe steps as the store's (temporary file, write, file
    // sync, rename, folder sync) with nothing around them.
    void bareWrite(const std::string& text) const {
        const std::string path = folder + "bare.data", tmp = path + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        if (::write(fd, text.data(), text.size()) < 0) {}
        ::fsync(fd);
        ::close(fd);
        if (::rename(tmp.c_str(), path.c_str()) != 0) return;
        int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }

    std::string folder;
    mutable Writer bareWriter;
    SaveTargetTables tables;
    SaveDataJson json;
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// This thread's processor time, page faults included: other builds that take
// the processor away now and then do not count against either writer.
double threadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

const bool kAllocatorFixed = [] {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    return true;
}();

// Encoding only (rows, render, scramble) over the bare writer's text, for
// 25 to 1,600 members and three stacks per member; the second argument 1 for
// rows written straight into the text, 0 for every row built as a document
// first.
void BM_SaveEncode_OverBareWriter(benchmark::State& state) {
    LateGame g(int(state.range(0)), int(state.range(0)) * 3);
    g.json.setDirectRows(state.range(1) != 0);
    if (g.storeText() != g.bareText()) {
        state.SkipWithError("the two writers disagree on the text");
        return;
    }
    double store = 0, bare = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        benchmark::DoNotOptimize(g.storeText());
        const double t1 = threadSeconds();
        benchmark::DoNotOptimize(g.bareText());
        const double t2 = threadSeconds();
        store += t1 - t0;
        bare += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = store / bare;
    state.counters["store_us"] = store * 1e6 / n;
    state.counters["bare_us"] = bare * 1e6 / n;
    state.counters["store_us_per_member"] = store * 1e6 / n / double(state.range(0));
}
BENCHMARK(BM_SaveEncode_OverBareWriter)
    ->ArgsProduct({{25, 100, 400, 1600}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The whole save of a late game (100 members, 300 stacks): the store's text
// written crash-safe by the store, over the bare writer's text written by the
// same steps with the same two syncs.
void BM_SaveWhole_OverBareWriterAndSyncs(benchmark::State& state) {
    LateGame g(int(state.range(0)), 300);
    const std::string path = g.folder + "save_bench.data";
    double store = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        savefile::writeFileAtomically(path, g.storeText());
        auto t1 = std::chrono::steady_clock::now();
        g.bareWrite(g.bareText());
        auto t2 = std::chrono::steady_clock::now();
        store += seconds(t1 - t0);
        bare += seconds(t2 - t1);
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = store / bare;
    state.counters["store_ms"] = store * 1e3 / n;
    state.counters["bare_ms"] = bare * 1e3 / n;
}
BENCHMARK(BM_SaveWhole_OverBareWriterAndSyncs)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Where the store's time goes, for 100 members, when every row is built as a
// document first: the rows the records' encode builds, the text of those rows, and the scrambling with its check, next to
// the bare writer's whole save.
void BM_SaveEncode_Parts(benchmark::State& state) {
    LateGame g(int(state.range(0)), int(state.range(0)) * 3);
    rapidjson::MemoryPoolAllocator<> pool;
    SaveTextWriter w;
    double build = 0, text = 0, seal = 0, bare = 0;
    for (auto _ : state) {
        w.clear();
        for (const auto& table : g.tables.tables()) {
            for (const auto& entry : table.second) {
                const double a = threadSeconds();
                rapidjson::Document doc(&pool);
                rapidjson::Value row(rapidjson::kObjectType);
                entry.second.target->encode(row, doc);
                const double b = threadSeconds();
                w.value(row);
                text += threadSeconds() - b;
                build += b - a;
                pool.Clear();
            }
        }
        const double c = threadSeconds();
        benchmark::DoNotOptimize(savecheck::sealedText(w.data(), w.size(), true));
        const double d = threadSeconds();
        benchmark::DoNotOptimize(g.bareText());
        seal += d - c;
        bare += threadSeconds() - d;
    }
    const double n = double(state.iterations());
    state.counters["build_us"] = build * 1e6 / n;
    state.counters["text_us"] = text * 1e6 / n;
    state.counters["seal_us"] = seal * 1e6 / n;
    state.counters["bare_us"] = bare * 1e6 / n;
}
BENCHMARK(BM_SaveEncode_Parts)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
