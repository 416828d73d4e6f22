/*
 * Serializes an NrbfGraph breadth first from its root, so objects the root does not reach are left
 * out. Run takes ids from a queue, and writing an object's values schedules the classes and arrays
 * they refer to, while strings are written in place at first use. Graph ids are replaced by fresh
 * stream ids drawn from one counter that objects and libraries share. An inconsistent graph raises
 * GraphError, which WriteNrbf turns into an error without bytes.
 */
#include "framework/runtime/nrbf_writer.h"

#include "framework/runtime/nrbf_records.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <deque>
#include <set>
#include <stdexcept>

namespace fw {

namespace {

namespace rec = nrbf_record;

// Signals a graph that cannot be expressed in the format; the constructor is inherited so that a
// plain message is enough.
class GraphError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The variant alternative that holds a primitive type's values.
template <class T>
bool Holds(const NrbfValue& value) {
    return std::holds_alternative<T>(value);
}

// Demands the exact alternative and never converts: an int32 value in an Int64 member does not
// match, since it would put 4 bytes where a reader takes 8. Types without a supported
// representation match nothing.
bool Matches(NrbfPrimitiveType type, const NrbfValue& value) {
    switch (type) {
        case NrbfPrimitiveType::Boolean: return Holds<bool>(value);
        case NrbfPrimitiveType::Byte: return Holds<std::uint8_t>(value);
        case NrbfPrimitiveType::SByte: return Holds<std::int8_t>(value);
        case NrbfPrimitiveType::Int16: return Holds<std::int16_t>(value);
        case NrbfPrimitiveType::UInt16: return Holds<std::uint16_t>(value);
        case NrbfPrimitiveType::Int32: return Holds<std::int32_t>(value);
        case NrbfPrimitiveType::UInt32: return Holds<std::uint32_t>(value);
        case NrbfPrimitiveType::Int64: return Holds<std::int64_t>(value);
        case NrbfPrimitiveType::UInt64: return Holds<std::uint64_t>(value);
        case NrbfPrimitiveType::Single: return Holds<float>(value);
        case NrbfPrimitiveType::Double: return Holds<double>(value);
        default: return false;
    }
}

// Single-use: the output is moved out at the end of Run, and the id tables belong to one stream.
// It holds the graph by reference, so the graph must outlive it and stay unchanged while it runs.
class Writer {
public:
    explicit Writer(const NrbfGraph& graph) : m_Graph(graph) {}

    Bytes Run() {
        // Tested before any output, so that the header never names a root that does not exist.
        if (m_Graph.Find(m_Graph.rootId) == nullptr) throw GraphError(fmt::format("no root object {}", m_Graph.rootId));
        U8(rec::kHeader);
        // The first id handed out, so the root is 1 in the stream whatever its id in the graph.
        I32(StreamId(m_Graph.rootId));
        // Fills the header id field, which the reader skips; the 1 and 0 that follow are the major
        // and minor version it insists on.
        I32(-1);
        I32(1);
        I32(0);
        Schedule(m_Graph.rootId);
        // The queue grows while it is drained, as WriteObject schedules further objects. Using a
        // queue in place of recursion keeps long chains of objects from deepening the stack and
        // lets cycles end, since an id is queued only once.
        while (!m_Queue.empty()) {
            std::int32_t id = m_Queue.front();
            m_Queue.pop_front();
            if (m_Written.count(id) == 0) WriteObject(id, Object(id));
        }
        U8(rec::kMessageEnd);
        return std::move(m_Out);
    }

private:
    template <class T>
    void Raw(T value) {
        static_assert(std::endian::native == std::endian::little, "the format is little endian");
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_Out.insert(m_Out.end(), bytes, bytes + sizeof(T));
    }
    void U8(std::uint8_t value) { m_Out.push_back(value); }
    void I32(std::int32_t value) { Raw(value); }
    void Count(std::size_t count) {
        // Counts are signed 32-bit numbers in the stream, so a larger one would turn negative in
        // the cast.
        if (count > 0x7FFFFFFF) throw GraphError("count too large");
        I32(static_cast<std::int32_t>(count));
    }
    void Text(const std::string& text) {
        if (text.size() > 0x7FFFFFFF) throw GraphError("text too long");
        auto length = static_cast<std::uint32_t>(text.size());
        // Emits the length in 7-bit groups, lowest first, with the high bit set while more follow:
        // 300 becomes AC 02. The body runs at least once because an empty text still needs its
        // zero byte.
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            if (length != 0) b |= 0x80;
            U8(b);
        } while (length != 0);
        m_Out.insert(m_Out.end(), text.begin(), text.end());
    }

    // The lookup for every object about to be written or referred to, so a dangling id stops the
    // write here.
    const NrbfObject& Object(std::int32_t id) const {
        const NrbfObject* object = m_Graph.Find(id);
        if (object == nullptr) throw GraphError(fmt::format("reference to missing object {}", id));
        return *object;
    }

    // Ids in the stream are handed out in the order objects and libraries are first met, from 1.
    std::int32_t StreamId(std::int32_t id) {
        // Emplace leaves an existing entry alone, so a repeated call returns the same number, and
        // the counter moves only for a new id. An object may thus be numbered by a reference long
        // before its record is written.
        auto [it, added] = m_ObjectIds.emplace(id, m_NextId);
        if (added) ++m_NextId;
        return it->second;
    }

    void Schedule(std::int32_t id) {
        // The set remembers ids even after they leave the queue, which prevents an object from
        // being queued again when it is met later.
        if (m_Scheduled.insert(id).second) m_Queue.push_back(id);
    }

    // Writes the library record at its first use and does nothing afterwards. Callers must invoke
    // it before they start their own record, since a library record cannot be placed in the middle
    // of a class or array header.
    void Library(std::int32_t id) {
        if (m_Libraries.count(id) != 0) return;
        auto it = m_Graph.libraries.find(id);
        if (it == m_Graph.libraries.end()) throw GraphError(fmt::format("reference to missing library {}", id));
        U8(rec::kLibrary);
        I32(LibraryStreamId(id));
        Text(it->second);
        m_Libraries.insert(id);
    }

    std::int32_t LibraryStreamId(std::int32_t id) {
        auto [it, added] = m_LibraryIds.emplace(id, m_NextId);
        if (added) ++m_NextId;
        return it->second;
    }

    // Must emit exactly the bytes that the reader's TypeInfoAdditional consumes for the same type.
    // For a class it writes only the library's number, so the library record has to be out
    // already.
    void AdditionalInfo(const NrbfTypeInfo& type) {
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(type.primitiveType)); break;
            case NrbfBinaryType::SystemClass: Text(type.className); break;
            case NrbfBinaryType::Class:
                Text(type.className);
                I32(LibraryStreamId(type.libraryId));
                break;
            default: break;
        }
    }

    void WriteObject(std::int32_t id, const NrbfObject& object) {
        // Marked before the content is written; Element uses this to decide whether a string is
        // written in place or only referred to.
        m_Written.insert(id);
        switch (object.kind) {
            case NrbfObject::Kind::String:
                U8(rec::kObjectString);
                I32(StreamId(id));
                Text(object.text);
                break;
            case NrbfObject::Kind::Class: WriteClassObject(id, object); break;
            case NrbfObject::Kind::Array: WriteArray(id, object); break;
        }
    }

    void WriteClassObject(std::int32_t id, const NrbfObject& object) {
        if (!object.cls) throw GraphError(fmt::format("object {} has no class", id));
        const NrbfClass& cls = *object.cls;
        // Guarantees that the loop below can index values by member position.
        if (object.values.size() != cls.members.size()) throw GraphError(fmt::format("object {} has the wrong member count", id));
        // Classes are recognised by address, not by content: objects that share one NrbfClass get
        // the short record after the first, while an equal description at another address is
        // written in full again.
        auto described = m_Classes.find(&cls);
        if (described != m_Classes.end()) {
            U8(rec::kClassWithId);
            I32(StreamId(id));
            // Names the object that carried the full description, by its stream id, which is what
            // the reader looks up in its class table.
            I32(described->second);
        } else {
            // All libraries used by the class or its members go out first, so their records stand
            // ahead of the class record.
            Library(cls.libraryId);
            for (const auto& member : cls.members) {
                if (member.type.binaryType == NrbfBinaryType::Class) Library(member.type.libraryId);
            }
            U8(rec::kClassWithMembersAndTypes);
            I32(StreamId(id));
            Text(cls.name);
            Count(cls.members.size());
            // Three separate passes, because the format lists all names, then all type codes, then
            // all additional data.
            for (const auto& member : cls.members) Text(member.name);
            for (const auto& member : cls.members) U8(static_cast<std::uint8_t>(member.type.binaryType));
            for (const auto& member : cls.members) AdditionalInfo(member.type);
            I32(LibraryStreamId(cls.libraryId));
            m_Classes.emplace(&cls, StreamId(id));
        }
        for (std::size_t i = 0; i < cls.members.size(); ++i) {
            const NrbfTypeInfo& type = cls.members[i].type;
            const NrbfValue& value = object.values[i];
            if (type.binaryType == NrbfBinaryType::Primitive) {
                if (!Matches(type.primitiveType, value)) {
                    throw GraphError(fmt::format("member {} of object {} does not match its type", cls.members[i].name, id));
                }
                std::visit([this](auto v) {
                    // The visitor is compiled for each alternative, so null and reference need a
                    // branch that writes nothing; the Matches test above means neither arrives
                    // here at run time.
                    if constexpr (!std::is_same_v<decltype(v), NrbfNull> && !std::is_same_v<decltype(v), NrbfRef>) {
                        if constexpr (std::is_same_v<decltype(v), bool>) {
                            // Written as an explicit 0 or 1 byte, so the output does not depend on
                            // how the compiler stores a bool.
                            U8(v ? 1 : 0);
                        } else {
                            Raw(v);
                        }
                    }
                }, value);
            } else {
                Element(value);
            }
        }
    }

    void WriteArray(std::int32_t id, const NrbfObject& object) {
        const NrbfTypeInfo& element = object.elementType;
        // String arrays have a compact record without shape, rank or element type; class arrays
        // need the general form, here with a single dimension and rank 1.
        if (element.binaryType == NrbfBinaryType::String) {
            U8(rec::kArraySingleString);
            I32(StreamId(id));
            Count(object.values.size());
        } else if (element.binaryType == NrbfBinaryType::Class) {
            Library(element.libraryId);
            U8(rec::kBinaryArray);
            I32(StreamId(id));
            U8(rec::kArraySingle);
            I32(1);
            Count(object.values.size());
            U8(static_cast<std::uint8_t>(element.binaryType));
            AdditionalInfo(element);
        } else {
            throw GraphError(fmt::format("array {} holds neither class objects nor strings", id));
        }
        for (std::size_t i = 0; i < object.values.size();) {
            std::size_t nulls = 0;
            while (i + nulls < object.values.size() && Holds<NrbfNull>(object.values[i + nulls])) ++nulls;
            // Consecutive nulls are joined into the shortest record that can hold them: one takes
            // 1 byte, 2 to 255 take 2 bytes, and 256 or more take 5. Thus 300 nulls become one
            // type byte and a 32-bit count.
            if (nulls == 0) {
                Element(object.values[i++]);
                continue;
            }
            if (nulls == 1) {
                U8(rec::kObjectNull);
            } else if (nulls < 256) {
                U8(rec::kNullMultiple256);
                U8(static_cast<std::uint8_t>(nulls));
            } else {
                U8(rec::kNullMultiple);
                Count(nulls);
            }
            i += nulls;
        }
    }

    // A null, a reference, or a string written in place the first time it is met.
    void Element(const NrbfValue& value) {
        if (Holds<NrbfNull>(value)) return U8(rec::kObjectNull);
        const auto* ref = std::get_if<NrbfRef>(&value);
        if (ref == nullptr) throw GraphError("a primitive where an object belongs");
        const NrbfObject& target = Object(ref->id);
        if (target.kind == NrbfObject::Kind::String && m_Written.count(ref->id) == 0) {
            // Keeps the string out of the queue, since its record is being written right here;
            // later uses become references.
            m_Scheduled.insert(ref->id);
            return WriteObject(ref->id, target);
        }
        // Classes and arrays are not nested in place: the reference comes first, and the queue
        // supplies the record later at top level.
        U8(rec::kMemberReference);
        I32(StreamId(ref->id));
        Schedule(ref->id);
    }

    const NrbfGraph& m_Graph;
    Bytes m_Out;
    std::deque<std::int32_t> m_Queue;
    std::set<std::int32_t> m_Scheduled;
    std::set<std::int32_t> m_Written;
    // Graph ids of libraries whose record has been written, as distinct from m_LibraryIds, which
    // only tracks their numbers.
    std::set<std::int32_t> m_Libraries;
    std::map<const NrbfClass*, std::int32_t> m_Classes;  // class -> stream id of the object that described it
    std::map<std::int32_t, std::int32_t> m_ObjectIds;    // graph id -> stream id
    std::map<std::int32_t, std::int32_t> m_LibraryIds;   // graph library id -> stream id
    // Shared by objects and libraries, so the two kinds never receive the same number: with the
    // root as 1, its library takes 2 and the next object 3.
    std::int32_t m_NextId = 1;
};

}  // namespace

NrbfWriteResult WriteNrbf(const NrbfGraph& graph) {
    try {
        // On failure the bytes written so far are dropped along with the temporary Writer, so
        // callers never receive a partial stream.
        return {Writer(graph).Run(), {}};
    } catch (const GraphError& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace fw
