/*
 * Parses a byte stream into an NrbfGraph in one forward pass, then checks the links between its
 * parts. Run reads the header and dispatches top-level records until the message end; class
 * members and array elements go through Reference, which can call back into ReadObjectRecord for
 * inline objects. The read position, element budget, class table and list of seen references are
 * shared by these methods, so one Reader serves one stream. Errors travel as FormatError up to
 * ReadNrbf, which turns them into a result without a graph.
 */
#include "framework/runtime/nrbf_reader.h"

#include "framework/runtime/nrbf_records.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace fw {

namespace {

namespace rec = nrbf_record;

// Private to this file, so ReadNrbf can tell malformed input apart from other exceptions.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Inline object records nest (a member value may be a whole object); deeper input is refused.
constexpr int kMaxNesting = 64;

// Runs of nulls let a few bytes stand for many array elements, so array lengths are bounded by a
// budget for the whole stream instead: at most 128 elements per byte of input (a run of 255 nulls
// takes 2 bytes) and never more than this many in all.
constexpr std::size_t kMaxElements = std::size_t{1} << 22;

// Single-use parser: Run moves the graph out at the end. Each read method expects m_Pos at the
// first byte it consumes and leaves it just past the last one.
class Reader {
public:
    // A 10-byte stream gets a budget of 1280 elements; from 32768 bytes upward the fixed cap of
    // 4194304 applies.
    explicit Reader(ByteView bytes)
        : m_Bytes(bytes), m_ElementBudget(std::min(kMaxElements, bytes.size() * 128)) {}

    NrbfGraph Run() {
        if (U8() != rec::kHeader) Fail("no serialization header");
        m_Graph.rootId = I32();
        I32();  // header id, unused
        std::int32_t major = I32();
        std::int32_t minor = I32();
        if (major != 1 || minor != 0) Fail(fmt::format("unsupported version {}.{}", major, minor));
        for (;;) {
            std::size_t at = m_Pos;
            std::uint8_t type = U8();
            if (type == rec::kMessageEnd) break;
            if (type == rec::kLibrary) {
                ReadLibrary();
            } else if (!ReadObjectRecord(type)) {
                // Steps back to the record's type byte so that the reported offset points at the
                // offending record and not past it.
                m_Pos = at;
                Fail(fmt::format("unexpected record {} at top level", type));
            }
        }
        // Runs only after the message end because objects may refer to others that come later in
        // the stream.
        Validate();
        return std::move(m_Graph);
    }

    std::size_t Position() const { return m_Pos; }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatError(fmt::format("{} at byte {}", what, m_Pos));
    }

    std::size_t Left() const { return m_Bytes.size() - m_Pos; }

    void Need(std::size_t count) const {
        // Comparing with the bytes left, instead of adding count to m_Pos, means a huge count
        // cannot wrap around and pass.
        if (count > Left()) Fail("stream ends early");
    }

    template <class T>
    T Raw() {
        Need(sizeof(T));
        T value;
        // The copy avoids a misaligned read, since values sit at arbitrary offsets in the stream.
        std::memcpy(&value, m_Bytes.data() + m_Pos, sizeof(T));
        m_Pos += sizeof(T);
        static_assert(std::endian::native == std::endian::little, "the format is little endian");
        return value;
    }

    std::uint8_t U8() { return Raw<std::uint8_t>(); }
    std::int32_t I32() { return Raw<std::int32_t>(); }

    // A count that each needs at least one byte of what follows.
    std::size_t Count(const char* what) {
        // The sign is tested before the cast, as a negative count would become a huge unsigned
        // one. Bounding by the bytes left keeps the caller's resize in proportion to the input: a
        // count of 1000 with 20 bytes left fails here.
        std::int32_t count = I32();
        if (count < 0 || static_cast<std::size_t>(count) > Left()) Fail(fmt::format("bad {} {}", what, count));
        return static_cast<std::size_t>(count);
    }

    std::size_t ArrayLength() {
        std::int32_t length = I32();
        if (length < 0 || static_cast<std::size_t>(length) > m_ElementBudget) Fail(fmt::format("bad array length {}", length));
        // The budget is spent across the whole stream, so many medium arrays are limited just as
        // one large array is. With 1280 available, an array of 1000 leaves 280 for those that
        // follow.
        m_ElementBudget -= static_cast<std::size_t>(length);
        return static_cast<std::size_t>(length);
    }

    // Reads a length in 7-bit groups, lowest group first, where a set high bit means another byte
    // follows. The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. An empty text is a single
    // zero byte.
    std::string Text() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = U8();
            // The fifth byte is shifted by 28, so only its low three bits fit in a non-negative
            // 32-bit length; this limits texts to 0x7FFFFFFF bytes.
            if (i == 4 && b > 0x07) Fail("bad length prefix");
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
            if (i == 4) Fail("bad length prefix");
        }
        // Must come before the string is built, which would otherwise copy beyond the end of the
        // input.
        Need(length);
        std::string text(reinterpret_cast<const char*>(m_Bytes.data() + m_Pos), length);
        m_Pos += length;
        return text;
    }

    // Only checks the id; the caller has to add the object to the graph before any other object is
    // read, or a repeat would go unnoticed.
    std::int32_t NewObjectId() {
        std::int32_t id = I32();
        if (id == 0 || m_Graph.objects.count(id) != 0) Fail(fmt::format("bad or repeated object id {}", id));
        return id;
    }

    void ReadLibrary() {
        std::int32_t id = I32();
        std::string name = Text();
        if (!m_Graph.libraries.emplace(id, std::move(name)).second) Fail(fmt::format("repeated library id {}", id));
    }

    // Reads the extra bytes that follow a type code, which vary by type: one byte for primitives,
    // a name for system classes, a name and library id for classes, and nothing for the rest. The
    // primitive code is cast unchecked here; Primitive rejects an unsupported one when a member
    // value of that type is read.
    NrbfTypeInfo TypeInfoAdditional(NrbfBinaryType type) {
        NrbfTypeInfo info;
        info.binaryType = type;
        switch (type) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                info.primitiveType = static_cast<NrbfPrimitiveType>(U8());
                break;
            case NrbfBinaryType::SystemClass:
                info.className = Text();
                break;
            case NrbfBinaryType::Class:
                info.className = Text();
                info.libraryId = I32();
                break;
            default:
                break;
        }
        return info;
    }

    NrbfBinaryType BinaryType() {
        std::uint8_t type = U8();
        // The range check comes before the cast so later switches see only the declared
        // enumerators.
        if (type > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) Fail(fmt::format("bad binary type {}", type));
        return static_cast<NrbfBinaryType>(type);
    }

    // Reads the object record of type `type` (its type byte already read); false when `type` is
    // not an object record.
    bool ReadObjectRecord(std::uint8_t type) {
        switch (type) {
            case rec::kClassWithMembersAndTypes: ReadClassWithMembers(); return true;
            case rec::kClassWithId: ReadClassWithId(); return true;
            case rec::kObjectString: ReadString(); return true;
            case rec::kBinaryArray: ReadBinaryArray(); return true;
            case rec::kArraySingleString: ReadStringArray(); return true;
            default: return false;
        }
    }

    std::int32_t ReadString() {
        std::int32_t id = NewObjectId();
        NrbfObject object;
        object.kind = NrbfObject::Kind::String;
        object.text = Text();
        m_Graph.objects.emplace(id, std::move(object));
        m_LastObject = id;
        return id;
    }

    // Reads a class description and its first object together. Names, type codes and additional
    // type data are three consecutive lists, not one group per member, hence the separate loops;
    // the type codes are kept aside until the third list can be decoded.
    void ReadClassWithMembers() {
        std::int32_t id = NewObjectId();
        auto cls = std::make_shared<NrbfClass>();
        cls->name = Text();
        std::size_t count = Count("member count");
        cls->members.resize(count);
        for (auto& member : cls->members) member.name = Text();
        std::vector<NrbfBinaryType> types(count);
        for (auto& t : types) t = BinaryType();
        for (std::size_t i = 0; i < count; ++i) cls->members[i].type = TypeInfoAdditional(types[i]);
        cls->libraryId = I32();
        // Registered before the members are read, so an object nested in them can already refer to
        // this description by id.
        m_Classes[id] = cls;
        ReadMembers(id, std::move(cls));
    }

    void ReadClassWithId() {
        std::int32_t id = NewObjectId();
        // This is the id of an earlier object whose record carried the full description, not an id
        // of the class itself. The description must already have been read; forward use fails.
        std::int32_t metadataId = I32();
        auto it = m_Classes.find(metadataId);
        if (it == m_Classes.end()) Fail(fmt::format("no class described by object {}", metadataId));
        ReadMembers(id, it->second);
    }

    // Fills in an object whose id was just checked. Values are gathered locally and stored in the
    // placeholder only when complete, because inline members add their own objects to the graph
    // meanwhile.
    void ReadMembers(std::int32_t id, std::shared_ptr<const NrbfClass> cls) {
        m_Graph.objects.emplace(id, NrbfObject{});  // holds the id while inline members are read
        std::vector<NrbfValue> values;
        values.reserve(cls->members.size());
        for (const NrbfMember& member : cls->members) {
            if (member.type.binaryType == NrbfBinaryType::Primitive) {
                // Primitive values carry no record type byte; their width comes solely from the
                // member's declared type.
                values.push_back(Primitive(member.type.primitiveType));
            } else {
                values.push_back(Reference(/*inArray=*/false).first);
            }
        }
        NrbfObject& object = m_Graph.objects.at(id);
        object.kind = NrbfObject::Kind::Class;
        object.cls = std::move(cls);
        object.values = std::move(values);
        // Set last, since inline members have overwritten it with their own ids and Reference
        // needs the id of the outer object.
        m_LastObject = id;
    }

    void ReadBinaryArray() {
        std::int32_t id = NewObjectId();
        std::uint8_t shape = U8();
        std::int32_t rank = I32();
        if (shape != rec::kArraySingle || rank != 1) Fail("only single-dimension arrays are read");
        std::size_t length = ArrayLength();
        // The element type follows the length in the stream, so the budget is charged before an
        // unsupported element type is rejected.
        NrbfBinaryType type = BinaryType();
        if (type != NrbfBinaryType::Class && type != NrbfBinaryType::String) Fail("only class and string arrays are read");
        NrbfTypeInfo element = TypeInfoAdditional(type);
        ReadElements(id, std::move(element), length);
    }

    void ReadStringArray() {
        std::int32_t id = NewObjectId();
        std::size_t length = ArrayLength();
        NrbfTypeInfo element;
        element.binaryType = NrbfBinaryType::String;
        ReadElements(id, std::move(element), length);
    }

    // Shared by both array forms. One record may supply several elements, so the loop counts
    // values and not records; a length of 0 reads no records at all.
    void ReadElements(std::int32_t id, NrbfTypeInfo element, std::size_t length) {
        m_Graph.objects.emplace(id, NrbfObject{});  // holds the id while inline elements are read
        std::vector<NrbfValue> values;
        values.reserve(length);
        while (values.size() < length) {
            auto [value, count] = Reference(/*inArray=*/true);
            // For length 5 with one element read, a run of 4 nulls fits exactly, while a run of 5
            // fails instead of growing the array past its declared length.
            if (count > length - values.size()) Fail("null run longer than the array");
            values.insert(values.end(), count, value);
        }
        NrbfObject& object = m_Graph.objects.at(id);
        object.kind = NrbfObject::Kind::Array;
        object.elementType = std::move(element);
        object.values = std::move(values);
        m_LastObject = id;
    }

    // A value that is a record: null, a reference, or an inline object (read here). In arrays a
    // run of nulls gives a count above one.
    std::pair<NrbfValue, std::size_t> Reference(bool inArray) {
        for (;;) {
            std::uint8_t type = U8();
            switch (type) {
                // A library record may come ahead of the value it serves; it yields no value
                // itself, so the loop goes on to the next record.
                case rec::kLibrary: ReadLibrary(); continue;
                case rec::kObjectNull: return {NrbfNull{}, 1};
                case rec::kMemberReference: {
                    std::int32_t target = I32();
                    // Only noted here, because the target may not have been read yet; Validate
                    // looks it up later.
                    m_References.push_back(target);
                    return {NrbfRef{target}, 1};
                }
                case rec::kNullMultiple256:
                case rec::kNullMultiple: {
                    if (!inArray) Fail("null run outside an array");
                    // A negative 32-bit count turns into a value above 0x7FFFFFFF when cast, so
                    // the next line rejects it together with zero. Zero must fail, as it would let
                    // an array loop consume records without progress.
                    std::size_t count = type == rec::kNullMultiple256 ? U8() : static_cast<std::size_t>(I32());
                    if (count == 0 || count > 0x7FFFFFFF) Fail("bad null run");
                    return {NrbfNull{}, count};
                }
                default: {
                    // Bounds the recursion through ReadObjectRecord, and so the stack use. The
                    // top-level object is not counted: 64 inline levels below it pass and the 65th
                    // fails. The counter is not restored on failure because the exception ends the
                    // whole read.
                    if (++m_Nesting > kMaxNesting) Fail("objects nested too deeply");
                    bool known = ReadObjectRecord(type);
                    --m_Nesting;
                    if (!known) Fail(fmt::format("unexpected record {}", type));
                    return {NrbfRef{m_LastObject}, 1};
                }
            }
        }
    }

    // The C++ type returned here selects the variant alternative, so each case must yield exactly
    // the type that matches the enumerator; the writer compares the two without conversion.
    NrbfValue Primitive(NrbfPrimitiveType type) {
        switch (type) {
            case NrbfPrimitiveType::Boolean: return U8() != 0;
            case NrbfPrimitiveType::Byte: return Raw<std::uint8_t>();
            case NrbfPrimitiveType::SByte: return Raw<std::int8_t>();
            case NrbfPrimitiveType::Int16: return Raw<std::int16_t>();
            case NrbfPrimitiveType::UInt16: return Raw<std::uint16_t>();
            case NrbfPrimitiveType::Int32: return Raw<std::int32_t>();
            case NrbfPrimitiveType::UInt32: return Raw<std::uint32_t>();
            case NrbfPrimitiveType::Int64: return Raw<std::int64_t>();
            case NrbfPrimitiveType::UInt64: return Raw<std::uint64_t>();
            case NrbfPrimitiveType::Single: return Raw<float>();
            case NrbfPrimitiveType::Double: return Raw<double>();
            default: Fail(fmt::format("unsupported primitive type {}", static_cast<int>(type)));
        }
    }

    // Checks what can only be known once the stream is complete: reference targets, the libraries
    // of classes, of class-typed members and of class arrays, and the root. Failures here report
    // the offset just past the message end, not the place of the bad id.
    void Validate() {
        for (std::int32_t id : m_References) {
            if (m_Graph.objects.count(id) == 0) Fail(fmt::format("reference to missing object {}", id));
        }
        auto checkLibrary = [&](std::int32_t id) {
            if (m_Graph.libraries.count(id) == 0) Fail(fmt::format("reference to missing library {}", id));
        };
        for (const auto& [id, cls] : m_Classes) {
            checkLibrary(cls->libraryId);
            for (const auto& member : cls->members) {
                if (member.type.binaryType == NrbfBinaryType::Class) checkLibrary(member.type.libraryId);
            }
        }
        for (const auto& [id, object] : m_Graph.objects) {
            if (object.kind == NrbfObject::Kind::Array && object.elementType.binaryType == NrbfBinaryType::Class) {
                checkLibrary(object.elementType.libraryId);
            }
        }
        if (m_Graph.objects.count(m_Graph.rootId) == 0) Fail(fmt::format("no root object {}", m_Graph.rootId));
    }

    ByteView m_Bytes;
    std::size_t m_Pos = 0;
    std::size_t m_ElementBudget;
    NrbfGraph m_Graph;
    std::map<std::int32_t, std::shared_ptr<const NrbfClass>> m_Classes;  // by the id of their first object
    // Targets of all member references in reading order, possibly with repeats.
    std::vector<std::int32_t> m_References;
    // Id of the object completed most recently, which is how Reference learns the id of an inline
    // object.
    std::int32_t m_LastObject = 0;
    int m_Nesting = 0;
};

}  // namespace

NrbfReadResult ReadNrbf(ByteView bytes) {
    Reader reader(bytes);
    try {
        // The error string stays empty on success; on failure the partly built graph is discarded
        // with the reader.
        return {reader.Run(), {}};
    } catch (const FormatError& e) {
        return {std::nullopt, e.what()};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, "out of memory"};
    }
}

}  // namespace fw
