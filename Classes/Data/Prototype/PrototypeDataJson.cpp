#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include "Base/Util/Scramble.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "Data/Save/SaveCheck.h"
#include "engine/Log.h"

PrototypeDataSource::~PrototypeDataSource() = default;

PrototypeDataJson::PrototypeDataJson() = default;

PrototypeDataJson::~PrototypeDataJson() { clearDataSource(); }

#if defined(__x86_64__)
#include <immintrin.h>
#define SM_DESCRAMBLE_AVX2 1
#endif

namespace {
const char kColumnNames[] = "columnNames";

// A character's value by its high four bits (a table) and its low four (the
// place in it); 0x80 for a character outside the alphabet.
using NibbleTables = unsigned char[8][16];

#ifdef SM_DESCRAMBLE_AVX2
// 32 characters to 24 bytes at a time while all 32 are of the alphabet; the
// exact path takes a block with a stray or the end. Stops 48 characters before
// the end, so the 32-byte store stays inside what the caller's output holds.
// With a check, each block decoded is also taken into it, while it is in a register's reach.
__attribute__((target("avx2"))) size_t decodeBlocksAvx2(const unsigned char* p, size_t length, char* o,
                                                         const NibbleTables& lut, unsigned usedTables,
                                                         size_t* consumed, savecheck::CheckStream* check) {
    const __m256i lowMask = _mm256_set1_epi8(0x0F);
    __m256i tables[8];
    for (int h = 0; h < 8; ++h)
        tables[h] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lut[h])));
    const __m256i pairs = _mm256_set1_epi32(0x01400140);
    const __m256i quads = _mm256_set1_epi32(0x00011000);
    const __m256i pack = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10,
                                          9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i gather = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    size_t i = 0, n = 0;
    while (i + 48 <= length) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const __m256i lo = _mm256_and_si256(c, lowMask);
        const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(c, 4), lowMask);
        __m256i v = _mm256_set1_epi8(char(0x80));
        for (unsigned h = 0; h < 8; ++h) {
            if (!(usedTables >> h & 1)) continue;
            const __m256i in = _mm256_cmpeq_epi8(hi, _mm256_set1_epi8(char(h)));
            v = _mm256_blendv_epi8(v, _mm256_shuffle_epi8(tables[h], lo), in);
        }
        if (_mm256_movemask_epi8(v) != 0) break;
        if (check) check->block(p + i);
        __m256i w = _mm256_madd_epi16(_mm256_maddubs_epi16(v, pairs), quads);
        w = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(w, pack), gather);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + n), w);
        i += 32;
        n += 24;
    }
    *consumed = i;
    return n;
}

// As above, 64 characters to 48 bytes at a time through one 128-entry lookup,
// where the processor has it; a masked store, so it may run to the end.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) size_t decodeBlocksVbmi(const unsigned char* p,
                                                                               size_t length, char* o,
                                                                               const unsigned char* lut,
                                                                               size_t* consumed,
                                                                               savecheck::CheckStream* check) {
    const __m512i low = _mm512_loadu_si512(lut), high = _mm512_loadu_si512(lut + 64);
    const __m512i pairs = _mm512_set1_epi32(0x01400140);
    const __m512i quads = _mm512_set1_epi32(0x00011000);
    unsigned char order[64] = {};
    for (int j = 0; j < 48; ++j) order[j] = (unsigned char)(4 * (j / 3) + 2 - j % 3);
    const __m512i pack = _mm512_loadu_si512(order);
    const __mmask64 whole = 0x0000FFFFFFFFFFFFull;
    size_t i = 0, n = 0;
    while (i + 64 <= length) {
        const __m512i c = _mm512_loadu_si512(p + i);
        const __m512i v = _mm512_permutex2var_epi8(low, c, high);
        // A character above 127, or one the table does not hold, ends the wide path.
        if (_mm512_movepi8_mask(_mm512_or_si512(c, v)) != 0) break;
        if (check) {
            check->block(p + i);
            check->block(p + i + 32);
        }
        const __m512i w = _mm512_madd_epi16(_mm512_maddubs_epi16(v, pairs), quads);
        _mm512_mask_storeu_epi8(o + n, whole, _mm512_maskz_permutexvar_epi8(whole, pack, w));
        i += 64;
        n += 48;
    }
    *consumed = i;
    return n;
}
#endif

// The shared codec's decoding (strays skipped, "=" ends it, one character
// after the last whole group is an error), which may be fed piece by piece. Groups
// of four alphabet characters, the common case, take a fast path.
class Descrambler {
public:
    Descrambler() {
        for (auto& x : _v) x = -1;
        for (auto& t : _lut)
            for (auto& x : t) x = 0x80;
        for (int i = 0; i < 64; ++i) {
            const unsigned char c = (unsigned char)kScrambleAlphabet[i];
            _v[c] = (signed char)i;
            if (c < 0x80) {
                _lut[c >> 4][c & 15] = (unsigned char)i;
                _usedTables |= 1u << (c >> 4);
            }
        }
#ifdef SM_DESCRAMBLE_AVX2
        _avx2 = __builtin_cpu_supports("avx2");
        _vbmi = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
#endif
    }
    // Writes at most length / 4 * 3 + 3 bytes; gives the number written. With
    // a check, the whole blocks from p that the wide path decodes are taken
    // into it too; hashed receives their length.
    size_t feed(const unsigned char* p, size_t length, char* o, savecheck::CheckStream* check = nullptr,
                size_t* hashed = nullptr) {
        size_t n = 0, i = 0;
        if (hashed) *hashed = 0;
        while (i < length && !_sawPad) {
#ifdef SM_DESCRAMBLE_AVX2
            if (_avx2 && _pending == 0) {
                size_t used = 0;
                const bool first = i == 0;
                n += _vbmi ? decodeBlocksVbmi(p + i, length - i, o + n, &_lut[0][0], &used, first ? check : nullptr)
                           : decodeBlocksAvx2(p + i, length - i, o + n, _lut, _usedTables, &used,
                                              first ? check : nullptr);
                if (first && hashed) *hashed = used;
                i += used;
            }
#endif
            while (_pending == 0 && i + 4 <= length) {
                const int a = _v[p[i]], b = _v[p[i + 1]], c = _v[p[i + 2]], d = _v[p[i + 3]];
                if ((a | b | c | d) < 0) break;
                const unsigned v = unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6 | unsigned(d);
                o[n] = char(v >> 16);
                o[n + 1] = char(v >> 8);
                o[n + 2] = char(v);
                n += 3;
                i += 4;
            }
            if (i >= length) break;
            const unsigned char ch = p[i++];
            if (ch == '=') {
                _sawPad = true;
                break;
            }
            const int v = _v[ch];
            if (v < 0) continue;
            _acc = _acc << 6 | unsigned(v);
            if (++_pending == 4) {
                o[n++] = char(_acc >> 16);
                o[n++] = char(_acc >> 8);
                o[n++] = char(_acc);
                _acc = 0;
                _pending = 0;
            }
        }
        return n;
    }
    // The bytes a padded end still holds; false for a broken end.
    bool finish(char* o, size_t& n) {
        if (!_sawPad) return true;
        if (_pending == 1) return false;
        if (_pending == 2) {
            o[n++] = char(_acc >> 4);
        } else if (_pending == 3) {
            o[n++] = char(_acc >> 10);
            o[n++] = char(_acc >> 2);
        }
        return true;
    }

private:
    signed char _v[256];
    NibbleTables _lut;
    unsigned _usedTables = 0;
    bool _avx2 = false;
    bool _vbmi = false;
    unsigned _acc = 0;
    int _pending = 0;
    bool _sawPad = false;
};
}  // namespace

bool PrototypeDataJson::descramble(const std::string& in, std::string& out) {
    Descrambler d;
    out.resize(in.size() / 4 * 3 + 3);
    size_t n = d.feed(reinterpret_cast<const unsigned char*>(in.data()), in.size(), &out[0]);
    bool ok = d.finish(&out[0], n);
    out.resize(ok ? n : 0);
    return ok;
}

namespace {
bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The file's one word, between the blanks around it.
const char* wordOf(const unsigned char* p, size_t size, size_t* length) {
    size_t begin = 0, end = size;
    while (begin < end && isBlank(p[begin])) ++begin;
    while (end > begin && isBlank(p[end - 1])) --end;
    *length = end - begin;
    return reinterpret_cast<const char*>(p + begin);
}

// Checked and decoded a piece at a time: the wide decoding takes each block
// into the check as it decodes it, and what it leaves is checked while the
// piece is still in the cache. One pass over the file.
constexpr size_t kPiece = 512 * savecheck::CheckStream::kBlock;
}  // namespace

// The ending the pack writes, as a save's: the word, "=", sixteen hex digits.
// Every table file is packed with it; a file without one is damaged as much
// as one whose ending does not match (a changed "=" would otherwise let every
// other change through).
PrototypeDataJson::Check PrototypeDataJson::checkOf(const unsigned char* bytes, size_t size) {
    size_t length = 0, body = 0;
    const char* word = wordOf(bytes, size, &length);
    uint64_t written = 0;
    if (!savecheck::readSeal(word, length, &body, &written)) return Check::Missing;
    return savecheck::checkValue(word, body) == written ? Check::Holds : Check::Fails;
}

PrototypeDataJson::Check PrototypeDataJson::decodeChecked(const unsigned char* bytes, size_t size, char* out,
                                                          size_t* written, bool* ok) {
    Descrambler d;
    size_t length = 0, body = 0;
    const char* word = wordOf(bytes, size, &length);
    uint64_t sealed = 0;
    if (!savecheck::readSeal(word, length, &body, &sealed)) {
        // Decoded all the same, for what the log can tell of it.
        *written = d.feed(bytes, size, out);
        *ok = d.finish(out, *written);
        return Check::Missing;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(word);
    savecheck::CheckStream check;
    size_t n = 0;
    for (size_t at = 0; at < body; at += kPiece) {
        const size_t piece = body - at < kPiece ? body - at : kPiece;
        size_t hashed = 0;
        n += d.feed(p + at, piece, out + n, &check, &hashed);
        check.feed(word + at + hashed, piece - hashed);  // what the wide path left, still in the cache
    }
    n += d.feed(p + body, 1, out + n);  // the ending's "=" ends a word without a pad
    *ok = d.finish(out, n);
    *written = n;
    return check.value() == sealed ? Check::Holds : Check::Fails;
}

// Read directly, not through the engine's file lookup: its cache belongs to
// the main thread and this runs on the loader's worker. Empty for a missing
// or empty file.
bool PrototypeDataJson::readFile(const std::string& path, bool decode) {
    _text.reset();
    _textLength = 0;
    _check = Check::Holds;
    FILE* f = path.empty() ? nullptr : fopen(path.c_str(), "rb");
    if (!f) return false;
    long size = -1;
    if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
    if (size <= 0 || fseek(f, 0, SEEK_SET) != 0) {
        fclose(f);
        return false;
    }
    bool ok = true;
    if (decode && decodeMapped(fileno(f), size_t(size), ok)) {
        // decoded from the mapping
    } else if (!decode) {
        _text.reset(new char[size_t(size) + 1]);
        _textLength = fread(_text.get(), 1, size_t(size), f);
    } else {
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[size_t(size)]);
        const size_t got = fread(bytes.get(), 1, size_t(size), f);
        _text.reset(new char[got / 4 * 3 + 64]);
        _check = decodeChecked(bytes.get(), got, _text.get(), &_textLength, &ok);
    }
    fclose(f);
    _text[ok ? _textLength : 0] = 0;
    if (!ok) _textLength = 0;
    return true;
}

// Decodes the file straight from its pages in the page cache, without copying
// it into a buffer first; false when it cannot be mapped.
bool PrototypeDataJson::decodeMapped(int fd, size_t size, bool& ok) {
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (map == MAP_FAILED) return false;
    ::madvise(map, size, MADV_SEQUENTIAL);
    const size_t capacity = size / 4 * 3 + 64;
    _text.reset(new char[capacity]);
    // Fewer, larger page faults for the text where the system grants them.
    const uintptr_t huge = 2u << 20, begin = (uintptr_t(_text.get()) + huge - 1) & ~(huge - 1);
    if (begin + huge <= uintptr_t(_text.get()) + capacity)
        ::madvise(reinterpret_cast<void*>(begin), (uintptr_t(_text.get()) + capacity - begin) & ~(huge - 1),
                  MADV_HUGEPAGE);
    _check = decodeChecked(static_cast<const unsigned char*>(map), size, _text.get(), &_textLength, &ok);
    ::munmap(map, size);
    return true;
}

bool PrototypeDataJson::isCanonicalKeyName(const char* name, size_t length, int* keyId) {
    size_t i = 0;
    bool negative = false;
    if (i < length && name[i] == '-') {
        negative = true;
        ++i;
    }
    if (i == length) return false;
    if (name[i] == '0' && (length - i > 1 || negative)) return false;  // leading zeros, "-0"
    long long v = 0;
    for (; i < length; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        v = v * 10 + (name[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    if (keyId) *keyId = int(v);
    return true;
}

engine::Value PrototypeDataJson::typedCell(const rapidjson::Value& cell) {
    if (cell.IsString()) return engine::Value(std::string(cell.GetString(), cell.GetStringLength()));
    if (cell.IsInt()) return engine::Value(cell.GetInt());
    if (cell.IsDouble()) return engine::Value(cell.GetDouble());
    return engine::Value(-1);
}

void PrototypeDataJson::RowIndex::reserve(size_t rows) {
    size_t capacity = 16;
    while (capacity < rows * 2) capacity *= 2;
    if (capacity <= _slots.size()) return;
    std::vector<Slot> old;
    old.swap(_slots);
    _slots.resize(capacity);
    _mask = capacity - 1;
    _used = 0;
    for (const Slot& slot : old)
        if (slot.row) insert(slot.keyId, slot.row);
}

bool PrototypeDataJson::RowIndex::insert(int keyId, const rapidjson::Value* row) {
    if ((_used + 1) * 2 > _slots.size()) reserve(_used + 1);
    for (size_t at = slotOf(keyId);; at = (at + 1) & _mask) {
        Slot& slot = _slots[at];
        if (!slot.row) {
            slot.keyId = keyId;
            slot.row = row;
            ++_used;
            return true;
        }
        if (slot.keyId == keyId) return false;
    }
}

const rapidjson::Value* PrototypeDataJson::RowIndex::find(int keyId) const {
    if (_slots.empty()) return nullptr;
    for (size_t at = slotOf(keyId);; at = (at + 1) & _mask) {
        const Slot& slot = _slots[at];
        if (!slot.row) return nullptr;
        if (slot.keyId == keyId) return slot.row;
    }
}

PrototypeCell PrototypeDataJson::cellOf(const rapidjson::Value& cell) {
    PrototypeCell c;
    if (cell.IsString()) {
        c.type = PrototypeCell::Type::TEXT;
        c.text = cell.GetString();
        c.length = cell.GetStringLength();
    } else if (cell.IsInt()) {
        c = PrototypeCell::ofInt(cell.GetInt());
    } else if (cell.IsDouble()) {
        c.type = PrototypeCell::Type::DOUBLE;
        c.d = cell.GetDouble();
    } else {
        c = PrototypeCell::ofInt(-1);
    }
    return c;
}

void PrototypeDataJson::initDataSource(const std::string& filePath) {
    if (_document) clearDataSource();
    _filePath = filePath;
    _document = std::make_unique<rapidjson::Document>();
    if (!readFile(filePath, _encoded != 0)) {
        engine::log("GetParseError prototype data file \"%s\" is missing or empty", filePath.c_str());
        _document->SetObject();
        return;
    }
    if (_check == Check::Fails)
        engine::log("GetParseError prototype data file \"%s\" fails its check value: it was changed after it was "
                    "packed; its tables are damaged",
                    filePath.c_str());
    else if (_check == Check::Missing)
        engine::log("GetParseError prototype data file \"%s\" has no check value: it was not packed by this "
                    "build, or its ending was changed; its tables are damaged",
                    filePath.c_str());
    if (_textLength == 0) {
        engine::log("GetParseError prototype data file \"%s\" does not decode", filePath.c_str());
        _document->SetObject();
        return;
    }
    parseText();
}

void PrototypeDataJson::initWithText(const std::string& jsonText) {
    if (_document) clearDataSource();
    _document = std::make_unique<rapidjson::Document>();
    _text.reset(new char[jsonText.size() + 1]);
    std::memcpy(_text.get(), jsonText.c_str(), jsonText.size() + 1);
    _textLength = jsonText.size();
    parseText();
}

namespace {
// Far deeper than any table, and shallow enough for a worker's stack: the
// recursive parse (a fifth faster than the iterative one) takes stack for every
// level.
const int kMaxDepth = 256;

// The document's own handler, stopped where the nesting gets deeper than kMaxDepth.
struct DepthCappedHandler {
    explicit DepthCappedHandler(rapidjson::Document& document) : d(document) {}
    using SizeType = rapidjson::SizeType;
    bool Null() { return d.Null(); }
    bool Bool(bool b) { return d.Bool(b); }
    bool Int(int i) { return d.Int(i); }
    bool Uint(unsigned u) { return d.Uint(u); }
    bool Int64(int64_t i) { return d.Int64(i); }
    bool Uint64(uint64_t u) { return d.Uint64(u); }
    bool Double(double x) { return d.Double(x); }
    bool RawNumber(const char* s, SizeType n, bool copy) { return d.RawNumber(s, n, copy); }
    bool String(const char* s, SizeType n, bool copy) { return d.String(s, n, copy); }
    bool Key(const char* s, SizeType n, bool copy) { return d.Key(s, n, copy); }
    bool StartObject() { return deeper() && d.StartObject(); }
    bool EndObject(SizeType n) { --depth; return d.EndObject(n); }
    bool StartArray() { return deeper() && d.StartArray(); }
    bool EndArray(SizeType n) { --depth; return d.EndArray(n); }
    bool deeper() {
        tooDeep = ++depth > kMaxDepth;
        return !tooDeep;
    }
    rapidjson::Document& d;
    int depth = 0;
    bool tooDeep = false;
};
}  // namespace

namespace {
// Below this a file's document is small enough for the ordinary heap.
constexpr size_t kPooledText = 1u << 20;
}  // namespace

PrototypeDataJson::DocumentMemory::DocumentMemory(size_t textLength) {
    if (textLength < kPooledText) return;
    constexpr uintptr_t huge = 2u << 20;
    // The values of a table file take about as much room as its text. Whole
    // huge pages from a huge-page boundary; untouched pages cost nothing.
    const size_t size = textLength + textLength / 2;
    const size_t wanted = (size + huge - 1) & ~(huge - 1), mapped = wanted + huge;
    void* map = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (map == MAP_FAILED) return;
    const uintptr_t start = uintptr_t(map), begin = (start + huge - 1) & ~(huge - 1);
    if (begin > start) ::munmap(map, begin - start);
    if (start + mapped > begin + wanted)
        ::munmap(reinterpret_cast<void*>(begin + wanted), start + mapped - begin - wanted);
    _data = reinterpret_cast<void*>(begin);
    _size = wanted;
    ::madvise(_data, _size, MADV_HUGEPAGE);
    _allocator = std::make_unique<rapidjson::MemoryPoolAllocator<>>(_data, _size, 1u << 20);
}

void PrototypeDataJson::DocumentMemory::release() {
    _allocator.reset();
    if (_data) ::munmap(_data, _size);
    _data = nullptr;
    _size = 0;
}

PrototypeDataJson::DocumentMemory::~DocumentMemory() { release(); }

PrototypeDataJson::DocumentMemory& PrototypeDataJson::DocumentMemory::operator=(DocumentMemory&& other) noexcept {
    if (this != &other) {
        release();
        _data = other._data;
        _size = other._size;
        _allocator = std::move(other._allocator);
        other._data = nullptr;
        other._size = 0;
    }
    return *this;
}

// In place: the strings of the document stay in the decoded text, which the
// source keeps, instead of being copied out of it. The values read are the
// same; the load saves a third of its parsing time.
void PrototypeDataJson::parseText() {
    _pool = DocumentMemory(_textLength);
    if (_pool.allocator()) _document = std::make_unique<rapidjson::Document>(_pool.allocator());
    rapidjson::Reader reader;
    rapidjson::InsituStringStream stream(_text.get());
    DepthCappedHandler handler(*_document);
    rapidjson::ParseResult result;
    auto parse = [&](rapidjson::Document&) {
        result = reader.Parse<rapidjson::kParseInsituFlag>(stream, handler);
        return !result.IsError();
    };
    _document->Populate(parse);
    if (handler.tooDeep) {
        engine::log("GetParseError the prototype data nests deeper than %d levels (offset %zu)", kMaxDepth,
                    result.Offset());
        _document->SetObject();
    } else if (result.IsError()) {
        engine::log("GetParseError %s (offset %zu)", rapidjson::GetParseError_En(result.Code()), result.Offset());
        _document->SetObject();
    } else if (!_document->IsObject()) {
        engine::log("GetParseError the prototype data is no object of tables");
        _document->SetObject();
    }
}

void PrototypeDataJson::clearDataSource() {
    _check = Check::Holds;
    _tables.clear();
    _document.reset();
    _pool = DocumentMemory();
    _text.reset();
    _textLength = 0;
}

void PrototypeDataJson::ensureDocument() {
    if (!_document) initDataSource(_filePath);
}

void PrototypeDataJson::getTableNames(std::vector<std::string>& out) {
    ensureDocument();
    for (auto it = _document->MemberBegin(); it != _document->MemberEnd(); ++it)
        out.emplace_back(it->name.GetString(), it->name.GetStringLength());
}

PrototypeDataJson::TableIndex* PrototypeDataJson::tableIndex(std::string_view tableName) {
    auto found = _tables.find(tableName);
    if (found != _tables.end()) return &found->second;
    auto member = _document->FindMember(rapidjson::StringRef(tableName.data(), rapidjson::SizeType(tableName.size())));
    if (member == _document->MemberEnd()) return nullptr;
    if (!member->value.IsObject()) {
        engine::log("Prototype table %.*s is no object; it has no rows", int(tableName.size()), tableName.data());
        return nullptr;
    }
    TableIndex& index = _tables[std::string(tableName)];
    index.table = &member->value;
    return &index;
}

void PrototypeDataJson::buildRows(std::string_view tableName, TableIndex& index) {
    if (index.rowsBuilt) return;
    index.rowsBuilt = true;
    index.rows.reserve(index.table->MemberCount());
    index.order.reserve(index.table->MemberCount());
    const auto begin = index.table->MemberBegin();
    const size_t count = index.table->MemberCount();
    // The names lie far apart in a text long out of the cache, and the rows'
    // slots far apart in the index: a row's name is asked for kNameAhead rows
    // early and read kSlotAhead rows early, when its slot is asked for.
    constexpr size_t kNameAhead = 16, kSlotAhead = 8;
    enum class Name : unsigned char { KeyId, ColumnNames, Other };
    struct Read {
        Name name;
        int keyId;
    };
    auto readName = [&](size_t at) {
        const auto& member = begin[rapidjson::SizeType(at)];
        const char* name = member.name.GetString();
        const size_t length = member.name.GetStringLength();
        Read read{Name::Other, 0};
        if (length == sizeof kColumnNames - 1 && std::memcmp(name, kColumnNames, length) == 0)
            read.name = Name::ColumnNames;
        else if (isCanonicalKeyName(name, length, &read.keyId))
            read.name = Name::KeyId;
        if (read.name == Name::KeyId) index.rows.prefetch(read.keyId);
        return read;
    };
    Read ahead[kSlotAhead];
    for (size_t at = 0; at < kNameAhead && at < count; ++at)
        __builtin_prefetch(begin[rapidjson::SizeType(at)].name.GetString());
    for (size_t at = 0; at < kSlotAhead && at < count; ++at) ahead[at] = readName(at);
    for (size_t at = 0; at < count; ++at) {
        if (at + kNameAhead < count) __builtin_prefetch(begin[rapidjson::SizeType(at + kNameAhead)].name.GetString());
        const Read read = ahead[at % kSlotAhead];
        if (at + kSlotAhead < count) ahead[at % kSlotAhead] = readName(at + kSlotAhead);
        const auto& member = begin[rapidjson::SizeType(at)];
        if (read.name == Name::ColumnNames) continue;
        if (read.name == Name::Other) {
            engine::log("Prototype table %.*s: row name \"%s\" is no key id; row skipped", int(tableName.size()),
                        tableName.data(), member.name.GetString());
            continue;
        }
        if (!index.rows.insert(read.keyId, &member.value)) {
            engine::log("Prototype table %.*s: row %d appears twice; the first one is used", int(tableName.size()),
                        tableName.data(), read.keyId);
            continue;
        }
        if (!member.value.IsArray())
            engine::log("Prototype table %.*s: row %d is no array of cells", int(tableName.size()), tableName.data(),
                        read.keyId);
        index.order.push_back(read.keyId);
    }
}

void PrototypeDataJson::getTableRowKeyIds(const std::string& tableName, std::vector<int>& out) {
    ensureDocument();
    TableIndex* index = tableIndex(tableName);
    if (!index) return;
    buildRows(tableName, *index);
    out.insert(out.end(), index->order.begin(), index->order.end());
}

void PrototypeDataJson::getTableColumnName(const std::string& tableName, std::map<std::string, int>& out) {
    ensureDocument();
    TableIndex* index = tableIndex(tableName);
    if (!index) return;
    auto names = index->table->FindMember(kColumnNames);
    if (names == index->table->MemberEnd() || !names->value.IsArray()) {
        engine::log("Prototype table %s has no \"columnNames\" array", tableName.c_str());
        return;
    }
    const auto& list = names->value;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        if (!list[i].IsString()) continue;
        out.emplace(std::string(list[i].GetString(), list[i].GetStringLength()), int(i));
    }
}

engine::Value PrototypeDataJson::getTableColumnValue(const std::string& tableName, int keyId, int column) {
    ensureDocument();
    TableIndex* index = tableIndex(tableName);
    if (!index) return engine::Value(-1);
    buildRows(tableName, *index);
    const rapidjson::Value* row = index->rows.find(keyId);
    if (!row) return engine::Value(-1);
    const rapidjson::Value& cells = *row;
    if (!cells.IsArray() || column < 0 || rapidjson::SizeType(column) >= cells.Size()) return engine::Value(-1);
    return typedCell(cells[rapidjson::SizeType(column)]);
}

const rapidjson::Value* PrototypeDataJson::getTableRow(std::string_view tableName, int keyId) {
    ensureDocument();
    TableIndex* index = tableIndex(tableName);
    if (!index) return nullptr;
    buildRows(tableName, *index);
    return index->rows.find(keyId);
}
