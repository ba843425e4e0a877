// Packs the readable tables into the scrambled "Prototype.data" and turns any
// scrambled file (tables, stories, saves) back into readable JSON.
//
//   datatool pack <tables folder> <Prototype.data>
//   datatool unpack <Prototype.data> <tables folder>
//   datatool decode <scrambled file> [<json file>]     (standard output without one)
//   datatool encode <json file> <scrambled file>
//
// A readable table is <Name>.json holding {"columns": [...], "rows": [{...}]};
// each row names every column and is keyed by its "keyId". Int-list cells may
// be written as arrays and JSON cells as JSON; packing turns them into the
// texts the game reads.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Base/Util/Scramble.h"
#include "Data/Save/SaveCheck.h"
#include "Data/Prototype/PrototypeData.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "engine/DocumentNumber.h"

namespace {

using rapidjson::Document;
using rapidjson::Value;

// Reads byte for byte, without newline changes. An empty file counts as read and leaves out empty,
// so callers judge the content themselves.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

bool writeFile(const std::string& path, const std::string& text) {
    // Opening already empties an existing file, so overwritesInput has to be asked before this is
    // called.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << text;
    return bool(f);
}

// Whether both paths name one file that is there: one device, one inode (a link or a second name too).
bool sameFile(const std::string& a, const std::string& b) {
    // stat follows links, so a link and its target compare equal. A path that is not there makes
    // the answer false, which is the usual case for a new output.
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// An output that would overwrite the file it is made from is refused before anything is written.
bool overwritesInput(const std::string& in, const std::string& out) {
    if (!sameFile(in, out)) return false;
    fprintf(stderr, "datatool: %s is the input %s: writing it would overwrite what it is made from\n", out.c_str(),
            in.c_str());
    return true;
}

std::string compact(const Value& v) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    v.Accept(w);
    return std::string(buf.GetString(), buf.GetSize());
}

std::string pretty(const Value& v) {
    rapidjson::StringBuffer buf;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
    w.SetIndent(' ', 2);
    v.Accept(w);
    return std::string(buf.GetString(), buf.GetSize()) + "\n";
}

bool parse(const std::string& text, Document& doc, const std::string& what) {
    std::string why;
    if (!engine::parseJson(doc, text, &why)) {
        fprintf(stderr, "datatool: %s: %s\n", what.c_str(), why.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> tableFiles(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, the same as one without tables; pack
    // reports both with one message.
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            // More than 5 characters, so that a file named just ".json" does not become a table
            // with an empty name.
            if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) names.push_back(n);
        }
        closedir(d);
    }
    // readdir gives no fixed order; sorted, the same tables pack to the same sequence.
    std::sort(names.begin(), names.end());
    return names;
}

const PrototypeColumnInfo* findColumn(const PrototypeTableInfo* info, const std::string& column) {
    // A table without a known record class comes with a null info: none of its columns has a kind,
    // so unpackCell copies its cells as they are.
    if (!info) return nullptr;
    for (const auto& c : info->columns)
        if (column == c.name) return &c;
    return nullptr;
}

// The cell as the data file holds it.
void packCell(const Value& in, const PrototypeColumnInfo* column, Value& out, Document::AllocatorType& a) {
    // Three cases: an int-list cell [4, 15] becomes the text 4,15; another array or object becomes
    // its compact JSON, brackets included; a plain value, a list already written as text among
    // them, is copied.
    const bool list = column && column->kind == PrototypeColumnKind::INT_LIST;
    if (list && in.IsArray()) {
        std::string text;
        for (rapidjson::SizeType i = 0; i < in.Size(); ++i) {
            if (i) text += ',';
            text += in[i].IsInt() ? std::to_string(in[i].GetInt()) : compact(in[i]);
        }
        out.SetString(text.c_str(), rapidjson::SizeType(text.size()), a);
    } else if (in.IsArray() || in.IsObject()) {
        std::string text = compact(in);
        out.SetString(text.c_str(), rapidjson::SizeType(text.size()), a);
    } else {
        out.CopyFrom(in, a);
    }
}

bool packTable(const std::string& table, const Document& src, Document& root) {
    // Everything that goes into out is allocated from root, because src is gone when the caller
    // moves to the next file.
    auto& a = root.GetAllocator();
    const auto columns = src.IsObject() ? src.FindMember("columns") : src.MemberEnd();
    const auto rows = src.IsObject() ? src.FindMember("rows") : src.MemberEnd();
    if (!src.IsObject() || columns == src.MemberEnd() || !columns->value.IsArray() || rows == src.MemberEnd() ||
        !rows->value.IsArray()) {
        fprintf(stderr, "datatool: %s: needs a \"columns\" array and a \"rows\" array\n", table.c_str());
        return false;
    }
    const PrototypeTableInfo* info = PrototypeData::findTableInfo(table);
    std::vector<std::string> names;
    for (const auto& c : columns->value.GetArray()) {
        if (!c.IsString()) {
            fprintf(stderr, "datatool: %s: a column name is no text\n", table.c_str());
            return false;
        }
        names.emplace_back(c.GetString());
        // A column that does not match the record class, like a missing one below, only warns; the
        // table is still packed.
        if (info && !findColumn(info, names.back()))
            fprintf(stderr, "datatool: warning: %s: column %s is not one of its record class\n", table.c_str(),
                    names.back().c_str());
    }
    if (info)
        for (const auto& c : info->columns)
            if (std::find(names.begin(), names.end(), c.name) == names.end())
                fprintf(stderr, "datatool: warning: %s: column %s is missing\n", table.c_str(), c.name);

    // Builds {"columnNames": ["keyId", "name"], "7": [7, "x"]}: a row is a member named by its
    // keyId, and its cells carry no names, only positions in the order of names.
    Value out(rapidjson::kObjectType);
    Value nameList(rapidjson::kArrayType);
    for (const auto& n : names) nameList.PushBack(Value(n.c_str(), a), a);
    out.AddMember("columnNames", nameList, a);
    std::set<std::string> seen;
    for (const auto& row : rows->value.GetArray()) {
        if (!row.IsObject()) {
            fprintf(stderr, "datatool: %s: a row is no object\n", table.c_str());
            return false;
        }
        auto key = row.FindMember("keyId");
        // IsInt refuses a key written as text, as a fraction or beyond 32 bits.
        if (key == row.MemberEnd() || !key->value.IsInt()) {
            fprintf(stderr, "datatool: %s: a row has no integer keyId\n", table.c_str());
            return false;
        }
        const std::string keyName = std::to_string(key->value.GetInt());
        // AddMember does not look for an existing name, so a repeated key would give the object
        // two members called the same.
        if (!seen.insert(keyName).second) {
            fprintf(stderr, "datatool: %s: row %s appears twice\n", table.c_str(), keyName.c_str());
            return false;
        }
        // The loop over names below never looks at extra cells, so without this test they would be
        // dropped without a word.
        for (auto m = row.MemberBegin(); m != row.MemberEnd(); ++m)
            if (std::find(names.begin(), names.end(), m->name.GetString()) == names.end()) {
                fprintf(stderr, "datatool: %s: row %s names the unknown column %s\n", table.c_str(), keyName.c_str(),
                        m->name.GetString());
                return false;
            }
        Value cells(rapidjson::kArrayType);
        // Goes by the column list, not by the row's own order. A missing cell is refused because
        // leaving it out would shift every later cell one place to the left.
        for (const auto& n : names) {
            auto cell = row.FindMember(n.c_str());
            if (cell == row.MemberEnd()) {
                fprintf(stderr, "datatool: %s: row %s lacks the column %s\n", table.c_str(), keyName.c_str(), n.c_str());
                return false;
            }
            Value v;
            packCell(cell->value, findColumn(info, n), v, a);
            cells.PushBack(v, a);
        }
        // The name is copied into root's memory, since keyName ends with this round. AddMember
        // moves cells rather than copying it.
        out.AddMember(Value(keyName.c_str(), a), cells, a);
    }
    // Reached only when every row passed, so a refused table leaves nothing in root.
    root.AddMember(Value(table.c_str(), a), out, a);
    return true;
}

int pack(const std::string& folder, const std::string& outPath) {
    Document root;
    root.SetObject();
    const auto files = tableFiles(folder);
    if (files.empty()) {
        fprintf(stderr, "datatool: no tables in %s\n", folder.c_str());
        return 1;
    }
    // The packed file must not take a table's place, nor land in the folder as one more table.
    for (const auto& file : files)
        if (overwritesInput(folder + "/" + file, outPath)) return 1;
    const size_t slash = outPath.find_last_of('/');
    // The slash stays on, so that "/P.json" gives "/" and not an empty path; a bare "P.json" lies
    // in ".".
    const std::string outFolder = slash == std::string::npos ? "." : outPath.substr(0, slash + 1);
    if (outPath.size() > 5 && outPath.compare(outPath.size() - 5, 5, ".json") == 0 && sameFile(outFolder, folder)) {
        fprintf(stderr, "datatool: %s lies in the tables folder %s: the next pack would read it as a table\n",
                outPath.c_str(), folder.c_str());
        return 1;
    }
    // The output is written only after all tables went in, so a failure in one file leaves an
    // older packed file as it was.
    for (const auto& file : files) {
        std::string text;
        Document src;
        const std::string table = file.substr(0, file.size() - 5);
        if (!readFile(folder + "/" + file, text) || !parse(text, src, file) || !packTable(table, src, root)) return 1;
    }
    // With the check value a save ends with, which the game's reader tests.
    const std::string text = compact(root);
    if (!writeFile(outPath, savecheck::sealedText(text.data(), text.size(), true))) {
        fprintf(stderr, "datatool: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

// The readable form of one cell: int lists as arrays, JSON texts as JSON.
void unpackCell(const Value& in, const PrototypeColumnInfo* column, Value& out, Document::AllocatorType& a) {
    // Starts with a plain copy, so each early return below leaves the cell as it was packed.
    out.CopyFrom(in, a);
    if (!column || !in.IsString()) return;
    const std::string text(in.GetString(), in.GetStringLength());
    if (column->kind == PrototypeColumnKind::INT_LIST) {
        Value list(rapidjson::kArrayType);
        size_t start = 0;
        // For "4,15" the first round takes "4" and sets start to 2; the second finds no comma,
        // takes "15" and ends.
        while (true) {
            size_t end = text.find(',', start);
            std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            int v = 0;
            if (!PrototypeDataJson::isCanonicalKeyName(piece.c_str(), piece.size(), &v)) return;  // keep the text
            list.PushBack(v, a);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        out = list;
    } else if (column->kind == PrototypeColumnKind::JSON) {
        Document parsed;
        // A JSON column holding only a number, such as the text 5, stays a text: as a bare number
        // it would be packed back as a number.
        if (engine::parseJson(parsed, text) && (parsed.IsArray() || parsed.IsObject())) out.CopyFrom(parsed, a);
    }
}

int unpack(const std::string& inPath, const std::string& folder) {
    std::string bytes;
    if (!readFile(inPath, bytes)) {
        fprintf(stderr, "datatool: cannot read %s\n", inPath.c_str());
        return 1;
    }
    // The check the game's loader takes: a table file without one is damaged.
    switch (PrototypeDataJson::checkOf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
        case PrototypeDataJson::Check::Holds:
            break;
        case PrototypeDataJson::Check::Fails:
            fprintf(stderr, "datatool: %s fails its check value: it was changed after it was packed; pack it again "
                    "from its tables (datatool pack)\n", inPath.c_str());
            return 1;
        case PrototypeDataJson::Check::Missing:
            fprintf(stderr, "datatool: %s has no check value: it was not packed by this datatool, or its ending was changed; "
                    "pack it again from its tables (datatool pack)\n", inPath.c_str());
            return 1;
    }
    bool ok = false;
    std::string text = descrambleText(bytes, &ok);
    Document root;
    if (!ok || !parse(text, root, inPath) || !root.IsObject()) {
        fprintf(stderr, "datatool: %s holds no tables\n", inPath.c_str());
        return 1;
    }
    // All output names are checked before the first write, so a refusal leaves every table file
    // untouched.
    for (auto t = root.MemberBegin(); t != root.MemberEnd(); ++t)
        if (overwritesInput(inPath, folder + "/" + t->name.GetString() + ".json")) return 1;
    // The result is not looked at: the folder may be there already, and one that could not be made
    // shows when the first table is written.
    mkdir(folder.c_str(), 0755);
    for (auto t = root.MemberBegin(); t != root.MemberEnd(); ++t) {
        const std::string table = t->name.GetString();
        if (!t->value.IsObject()) continue;
        const PrototypeTableInfo* info = PrototypeData::findTableInfo(table);
        Document out;
        out.SetObject();
        auto& a = out.GetAllocator();
        // Runs parallel to columns: kinds[i] belongs to columns[i], and a name that is no text
        // takes a place in both, so the cells behind it keep their columns.
        std::vector<const PrototypeColumnInfo*> kinds;
        Value columns(rapidjson::kArrayType);
        auto names = t->value.FindMember("columnNames");
        if (names != t->value.MemberEnd() && names->value.IsArray())
            for (const auto& n : names->value.GetArray()) {
                columns.PushBack(Value().CopyFrom(n, a), a);
                kinds.push_back(n.IsString() ? findColumn(info, n.GetString()) : nullptr);
            }
        Value rows(rapidjson::kArrayType);
        for (auto r = t->value.MemberBegin(); r != t->value.MemberEnd(); ++r) {
            // The columnNames member sits among the rows and is no row itself. A row's member name
            // is not written out, since in a file made by pack the keyId cell carries the same
            // number.
            if (r == names || !r->value.IsArray()) continue;
            Value row(rapidjson::kObjectType);
            // Stops at the shorter of the two, so cells without a column name are left out, and so
            // are names without a cell.
            for (rapidjson::SizeType i = 0; i < r->value.Size() && i < columns.Size(); ++i) {
                if (!columns[i].IsString()) continue;
                Value v;
                unpackCell(r->value[i], kinds[i], v, a);
                row.AddMember(Value(columns[i].GetString(), a), v, a);
            }
            rows.PushBack(row, a);
        }
        // Has to follow the row loop: AddMember moves columns away and leaves it null, and the
        // loop reads its names.
        out.AddMember("columns", columns, a);
        out.AddMember("rows", rows, a);
        if (!writeFile(folder + "/" + table + ".json", pretty(out))) {
            fprintf(stderr, "datatool: cannot write %s/%s.json\n", folder.c_str(), table.c_str());
            return 1;
        }
    }
    return 0;
}

// Exit codes of decode: 0 readable JSON, 1 the file cannot be read or is not ours, 2 it decodes to
// a text that is not JSON (shown as it decoded, to see what went wrong). Each failure says why on
// standard error.
int decode(const std::string& inPath, const std::string* outPath) {
    struct stat st;
    // Opening a folder as a stream can succeed and read nothing; it would then be reported as
    // empty.
    if (stat(inPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        fprintf(stderr, "datatool: %s is a folder, not a scrambled file\n", inPath.c_str());
        return 1;
    }
    std::string bytes;
    if (!readFile(inPath, bytes)) {
        fprintf(stderr, "datatool: %s cannot be read\n", inPath.c_str());
        return 1;
    }
    // The game reads the first word of the file; what surrounds it is blank.
    size_t b = bytes.find_first_not_of(" \t\r\n"), e = bytes.find_last_not_of(" \t\r\n");
    // With two leading blanks, "ab" and a newline, b is 2 and e is 3, so two characters are taken.
    std::string word = b == std::string::npos ? "" : bytes.substr(b, e - b + 1);
    std::string why;
    if (word.empty()) {
        fprintf(stderr, "datatool: %s is empty\n", inPath.c_str());
        return 1;
    }
    // A save ends with its check value: tested, then left out of the word.
    size_t body = word.size();
    // Only a bad seal ends the work here, while unpack also turns away a file that has no check
    // value.
    if (savecheck::openSeal(word.data(), word.size(), &body) == savecheck::Seal::Bad) {
        fprintf(stderr, "datatool: %s fails its check value: it was changed after it was written\n", inPath.c_str());
        return 1;
    }
    word.resize(body);
    if (!isScrambledWord(word, &why)) {
        // The word can be empty after the cut; word[0] is then the closing null character, so the
        // JSON hint stays away.
        fprintf(stderr, "datatool: %s is not a file the game wrote: %s%s\n", inPath.c_str(), why.c_str(),
                word[0] == '{' || word[0] == '[' ? " (it looks like readable JSON)" : "");
        return 1;
    }
    bool ok = false;
    std::string text = descrambleText(word, &ok);
    if (!ok) {
        fprintf(stderr, "datatool: %s does not decode\n", inPath.c_str());
        return 1;
    }
    Document doc;
    const bool json = engine::parseJson(doc, text, &why);
    if (!json) fprintf(stderr, "datatool: %s decodes, but not to JSON: %s\n", inPath.c_str(), why.c_str());
    // A text that is no JSON is shown as it decoded, to see what went wrong.
    const std::string shown = json ? pretty(doc) : text;
    if (!outPath) {
        // The messages go to standard error, so redirected standard output holds the text alone.
        // fwrite takes the length, since a text that is no JSON may hold null bytes.
        fwrite(shown.data(), 1, shown.size(), stdout);
        return json ? 0 : 2;
    }
    if (overwritesInput(inPath, *outPath)) return 1;
    if (!writeFile(*outPath, shown)) {
        fprintf(stderr, "datatool: cannot write %s\n", outPath->c_str());
        return 1;
    }
    return json ? 0 : 2;
}

int encode(const std::string& inPath, const std::string& outPath) {
    std::string text;
    Document doc;
    if (!readFile(inPath, text)) {
        fprintf(stderr, "datatool: cannot read %s\n", inPath.c_str());
        return 1;
    }
    if (!parse(text, doc, inPath)) return 1;
    if (overwritesInput(inPath, outPath)) return 1;
    // Only the content survives: compact drops the source's blanks and line breaks, and a later
    // decode lays the JSON out afresh.
    if (!writeFile(outPath, scrambleText(compact(doc)))) {
        fprintf(stderr, "datatool: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

const char* const kUsage =
    "usage: datatool pack <tables folder> <Prototype.data>\n"
    "       datatool unpack <Prototype.data> <tables folder>\n"
    "       datatool decode <scrambled file> [<json file>]\n"
    "       datatool encode <json file> <scrambled file>\n";

// Asked for, the usage is the answer; after a call it cannot read, it is the refusal.
int usage(bool asked) {
    fputs(kUsage, asked ? stdout : stderr);
    // 64 keeps a misread call apart from 1, a failed command, and 2, decode's text that is not
    // JSON.
    return asked ? 0 : 64;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) return usage(true);
    // Has to come before argv[1] is read below: without arguments it is a null pointer, which
    // std::string must not be given.
    if (argc < 3) return usage(false);
    const std::string cmd = argv[1];
    if (cmd == "pack" && argc == 4) return pack(argv[2], argv[3]);
    if (cmd == "unpack" && argc == 4) return unpack(argv[2], argv[3]);
    if (cmd == "decode" && (argc == 3 || argc == 4)) {
        // decode tells the cases apart by the pointer: null means standard output, while an empty
        // path given on the command line still counts as a path.
        std::string out = argc == 4 ? argv[3] : "";
        return decode(argv[2], argc == 4 ? &out : nullptr);
    }
    if (cmd == "encode" && argc == 4) return encode(argv[2], argv[3]);
    return usage(false);
}
