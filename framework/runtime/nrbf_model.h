#pragma once
// A generic in-memory form of a binary object graph in the published .NET remoting binary format
// (MS-NRBF): classes with named, typed members, strings, single-dimension arrays of class
// objects or strings, nulls and references between them. The reader produces it and the writer
// consumes it; mappings to concrete record types sit on top.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace fw {

// BinaryTypeEnumeration: how a member's value is written.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// PrimitiveTypeEnumeration. The fixed-size numeric types and Boolean are supported; Char,
// Decimal, TimeSpan, DateTime, Null and String as primitives are not.
enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// A member's or an array element's type with its additional information.
struct NrbfTypeInfo {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;  // Primitive and PrimitiveArray
    std::string className;                                      // SystemClass and Class
    std::int32_t libraryId = 0;                                 // Class
};

struct NrbfMember {
    std::string name;
    NrbfTypeInfo type;
};

// A class's metadata, written in full with the first object of the class.
struct NrbfClass {
    std::string name;
    std::int32_t libraryId = 0;
    std::vector<NrbfMember> members;
};

struct NrbfNull {
    bool operator==(const NrbfNull&) const = default;
};

// A reference to the object with that id.
struct NrbfRef {
    std::int32_t id = 0;
    bool operator==(const NrbfRef&) const = default;
};

// A member value or array element: null, a reference (strings, arrays and class objects are
// always objects of the graph, reached by reference), or a primitive of the member's type.
using NrbfValue = std::variant<NrbfNull, NrbfRef, bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t,
                               std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double>;

struct NrbfObject {
    enum class Kind { String, Class, Array };
    Kind kind = Kind::String;
    std::string text;                     // String
    std::shared_ptr<const NrbfClass> cls;  // Class: shared by every object of the class
    NrbfTypeInfo elementType;             // Array: Class (with its class name) or String
    std::vector<NrbfValue> values;        // Class: one per member, in member order; Array: elements
};

struct NrbfGraph {
    std::int32_t rootId = 0;
    std::map<std::int32_t, std::string> libraries;  // library id -> its full name
    std::map<std::int32_t, NrbfObject> objects;     // object id -> object

    // Null when there is no object of that id.
    const NrbfObject* Find(std::int32_t id) const {
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : &it->second;
    }
};

}  // namespace fw
