/*
 * Reads XML property lists into Value trees. Both public readers go through readList, which loads
 * the file, parses it and checks the kind of the root; readDict, readArray and readNode then walk
 * the elements and call one another for nested containers. A wrong root fails the whole read,
 * while damage further in is reported and the walk carries on with what follows. The elements
 * point into the caller's XMLDocument, so that document has to outlive the walk.
 */
#include <tinyxml2.h>

#include <climits>
#include <cstdlib>

#include "PropertyList.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
Value readNode(const tinyxml2::XMLElement* e);

ValueMap readDict(const tinyxml2::XMLElement* dict) {
    ValueMap m;
    // Keys and values are siblings, so a normal round uses up two elements: k is moved onto the
    // value and the loop then steps past it. After a renamed key only one element is passed, so
    // its value is taken for a key and skipped as well, until the next real key puts the walk back
    // in step.
    for (auto* k = dict->FirstChildElement(); k; k = k->NextSiblingElement()) {
        if (std::string(k->Name()) != "key") {
            // A key's element renamed: its value is lost.
            tellDamagedReading(formatLine("plist: <%s> where a <key> belongs, skipped", k->Name()));
            continue;
        }
        auto* v = k->NextSiblingElement();
        if (!v) {
            tellDamagedReading(formatLine("plist: key \"%s\" has no value", k->GetText() ? k->GetText() : ""));
            break;
        }
        // When a key occurs twice, the later value replaces the earlier one.
        m[k->GetText() ? k->GetText() : ""] = readNode(v);
        k = v;
    }
    return m;
}

ValueVector readArray(const tinyxml2::XMLElement* arr) {
    ValueVector v;
    for (auto* c = arr->FirstChildElement(); c; c = c->NextSiblingElement()) v.push_back(readNode(c));
    return v;
}

Value readNode(const tinyxml2::XMLElement* e) {
    std::string n = e->Name();
    const char* text = e->GetText();
    if (n == "dict") return Value(readDict(e));
    if (n == "array") return Value(readArray(e));
    if (n == "string" || n == "date" || n == "data") return Value(text ? text : "");
    if (n == "integer") {
        // Values past the int range keep their magnitude as a real.
        long long v = text ? std::strtoll(text, nullptr, 10) : 0;
        // For example, 3000000000 is above INT_MAX (2147483647) and comes back as the double
        // 3000000000.0.
        if (v < INT_MIN || v > INT_MAX) return Value(double(v));
        return Value(int(v));
    }
    if (n == "real") return Value(text ? std::strtod(text, nullptr) : 0.0);
    if (n == "true") return Value(true);
    if (n == "false") return Value(false);
    tellDamagedReading(formatLine("plist: <%s> is no value of a property list, read as none", n.c_str()));
    return Value();
}

const tinyxml2::XMLElement* rootElement(tinyxml2::XMLDocument& doc, const std::string& text) {
    if (text.empty() || doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return nullptr;
    auto* plist = doc.FirstChildElement("plist");
    // A document without the plist wrapper is accepted too, with its first element as the root.
    return plist ? plist->FirstChildElement() : doc.FirstChildElement();
}

// The list's root of that kind, or null once told.
const tinyxml2::XMLElement* readList(tinyxml2::XMLDocument& doc, const std::string& filename, const char* kind,
                                     const char* element, const char* reader) {
    std::string text;
    if (!readNeededFile(filename, text, reader)) return nullptr;
    auto* root = rootElement(doc, text);
    if (!root || std::string(root->Name()) != element) {
        tellDamagedFile(filename, formatLine("%s: cannot read %s from %s", reader, kind, filename.c_str()));
        return nullptr;
    }
    // Read as it stands: only the text holding the byte is garbled.
    checkUtf8(filename, text, reader);
    return root;
}
}  // namespace

bool readPropertyDict(const std::string& file, const char* reader, ValueMap& out) {
    // Cleared before anything can fail, so a false result leaves an empty map and no older
    // entries.
    out.clear();
    tinyxml2::XMLDocument doc;
    auto* root = readList(doc, file, "a dictionary", "dict", reader);
    if (!root) return false;
    ReadingFile reading(file);
    out = readDict(root);
    return true;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    ValueMap m;
    readPropertyDict(filename, "plist", m);
    return m;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    tinyxml2::XMLDocument doc;
    auto* root = readList(doc, filename, "an array", "array", "plist");
    if (!root) return ValueVector();
    ReadingFile reading(filename);
    return readArray(root);
}

}  // namespace engine
