/*
 * Holds one value of a kind chosen at run time, including lists and maps of further values, so
 * whole trees can be passed around as data. The type tag says which storage counts: the union for
 * plain numbers and flags, the string, or one of three owned containers.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;  // key order, so iteration is deterministic
using ValueMapIntKey = std::map<int, Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, UNSIGNED, FLOAT, DOUBLE, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;

    Value();
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(unsigned int v);
    explicit Value(float v);
    explicit Value(double v);
    // Without this overload a string literal would pick the bool constructor, as pointer to bool
    // is a built-in conversion and ranks above building a std::string.
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(const ValueVector& v);
    explicit Value(const ValueMap& v);
    explicit Value(const ValueMapIntKey& v);
    Value(const Value& other);
    // Being noexcept lets a growing std::vector move its elements; otherwise it would copy each
    // one with everything inside it.
    Value(Value&& other) noexcept;
    ~Value();
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    bool asBool() const;
    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Empty containers when the value is of another type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    std::string getDescription() const;

private:
    void reset(Type t);
    void copyFrom(const Value& o);

    Type _type = Type::NONE;
    // One member is live at a time, so read only the one that _type names.
    union {
        bool b;
        int i;
        unsigned int u;
        float f;
        double d;
    } _n{};
    std::string _s;
    // Held by pointer because Value is still incomplete here and a std::map of it cannot be a
    // direct member. Unique ownership also rules out default copying, hence the hand-written copy
    // operations.
    std::unique_ptr<ValueVector> _vec;
    std::unique_ptr<ValueMap> _map;
    std::unique_ptr<ValueMapIntKey> _imap;
};

// Absent key reads as null.
const Value& valueAt(const ValueMap& m, const std::string& key);

}  // namespace engine
