/*
 * Converts one asset-bundle table between plain records and an object graph, in both directions.
 * Writing goes through GraphBuilder, which hands out object ids and collects the objects; reading
 * goes through ObjectView, which checks class, member name and member type before it gives a
 * value. Both directions spell out the same class and member names, so a rename on one side must
 * be made on the other or written tables no longer read back. Inside the reading half a mismatch
 * is thrown as MappingError, and AssetTableFromGraph turns it into the error text of its result.
 */
#include "framework/runtime/asset_table_file.h"

#include <fmt/format.h>

#include <stdexcept>

namespace fw {

namespace {

constexpr const char* kSerializeData = "TovexFramework.AssetDataPackage+SerializeData";
constexpr const char* kABUnit = "TovexFramework.ABUnit";
constexpr const char* kAssetData = "TovexFramework.AssetData";
constexpr std::int32_t kLibraryId = 2;

NrbfTypeInfo StringType() { return {NrbfBinaryType::String}; }
NrbfTypeInfo StringArrayType() { return {NrbfBinaryType::StringArray}; }
NrbfTypeInfo PrimitiveType(NrbfPrimitiveType type) { return {NrbfBinaryType::Primitive, type}; }
// Int32 only fills the slot before the name here: on read the primitive type is compared for
// Primitive members alone.
NrbfTypeInfo ClassType(std::string name) { return {NrbfBinaryType::Class, NrbfPrimitiveType::Int32, std::move(name), kLibraryId}; }

// The definition is shared and const, so the objects of one class can point to a single copy
// instead of each carrying the member list.
std::shared_ptr<const NrbfClass> MakeClass(std::string name, std::vector<NrbfMember> members) {
    return std::make_shared<const NrbfClass>(NrbfClass{std::move(name), kLibraryId, std::move(members)});
}

// Builds a graph with fresh ids; equal texts share one string object.
class GraphBuilder {
public:
    // Registers the library under the id that MakeClass and ClassType put into the classes; the
    // two must stay the same number.
    GraphBuilder() { m_Graph.libraries[kLibraryId] = kAssetTableLibrary; }

    // Returns a reference to the string object for this text and creates the object on first use.
    // With the next id at 5, the texts "a", "b", "a" give the ids 5, 6 and 5. An empty text gets
    // an object too, so it is written as an empty string and not as null.
    NrbfValue Text(const std::string& text) {
        auto it = m_Strings.find(text);
        if (it != m_Strings.end()) return NrbfRef{it->second};
        NrbfObject object;
        object.kind = NrbfObject::Kind::String;
        object.text = text;
        std::int32_t id = Add(std::move(object));
        m_Strings.emplace(text, id);
        return NrbfRef{id};
    }

    // Hands out an id before its object exists, which lets a parent refer to a child that is built
    // later. An id that is reserved and referred to must get its object through Set before Take,
    // or the reference leads nowhere. Ids start at 1, so 0 is free to mean "no object".
    std::int32_t Reserve() { return m_NextId++; }

    void Set(std::int32_t id, NrbfObject object) { m_Graph.objects[id] = std::move(object); }

    std::int32_t Add(NrbfObject object) {
        std::int32_t id = Reserve();
        Set(id, std::move(object));
        return id;
    }

    // Moves the graph out, so the builder is spent afterwards and must not be used for a second
    // table.
    NrbfGraph Take(std::int32_t root) {
        m_Graph.rootId = root;
        return std::move(m_Graph);
    }

private:
    NrbfGraph m_Graph;
    std::map<std::string, std::int32_t> m_Strings;
    std::int32_t m_NextId = 1;
};

NrbfObject ClassObject(std::shared_ptr<const NrbfClass> cls, std::vector<NrbfValue> values) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Class;
    object.cls = std::move(cls);
    object.values = std::move(values);
    return object;
}

NrbfObject ArrayObject(NrbfTypeInfo element, std::vector<NrbfValue> values) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Array;
    object.elementType = std::move(element);
    object.values = std::move(values);
    return object;
}

class MappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the members of one class object by name.
class ObjectView {
public:
    // Resolves the reference and checks the class once, so the member readers can rely on a
    // non-null class object. The view keeps a reference to the graph and a pointer into it, so the
    // graph must outlive the view and stay unchanged meanwhile.
    ObjectView(const NrbfGraph& graph, const NrbfValue& value, const char* className) : m_Graph(graph) {
        const auto* ref = std::get_if<NrbfRef>(&value);
        if (ref == nullptr) throw MappingError(fmt::format("{} expected, found no object", className));
        m_Object = graph.Find(ref->id);
        if (m_Object == nullptr || m_Object->kind != NrbfObject::Kind::Class || m_Object->cls->name != className) {
            throw MappingError(fmt::format("object {} is not a {}", ref->id, className));
        }
    }

    std::string Text(const char* member) const {
        // The declared type is checked before the null test: a null in a member that is not
        // declared as a string still fails.
        const NrbfValue& value = Member(member, NrbfBinaryType::String);
        if (std::holds_alternative<NrbfNull>(value)) return {};
        return TextOf(m_Graph, value, member);
    }

    template <class T>
    T Number(const char* member, NrbfPrimitiveType type) const {
        const NrbfValue& value = Member(member, NrbfBinaryType::Primitive, type);
        // Two checks are needed: Member compares the type the class declares, and this one the
        // type the value really holds. T and the primitive type passed in must therefore agree,
        // such as int16_t with Int16.
        const T* number = std::get_if<T>(&value);
        if (number == nullptr) throw MappingError(fmt::format("member {} holds no number", member));
        return *number;
    }

    // The array object of a member, or null when the member is null.
    const NrbfObject* Array(const char* member, NrbfBinaryType binaryType, const char* elementClass) const {
        const NrbfValue& value = Member(member, binaryType);
        if (std::holds_alternative<NrbfNull>(value)) return nullptr;
        const auto* ref = std::get_if<NrbfRef>(&value);
        const NrbfObject* array = ref ? m_Graph.Find(ref->id) : nullptr;
        // A null class name asks for an array of strings. For class arrays the element class is
        // compared on the array object itself, because Member only sees that the field is declared
        // as some class: without this test an array of assets would pass as the bundle list and
        // fail later at its first item, or not at all when empty.
        bool strings = elementClass == nullptr;
        if (array == nullptr || array->kind != NrbfObject::Kind::Array ||
            array->elementType.binaryType != (strings ? NrbfBinaryType::String : NrbfBinaryType::Class) ||
            (!strings && array->elementType.className != elementClass)) {
            throw MappingError(fmt::format("member {} is not the expected array", member));
        }
        return array;
    }

    // Stricter than the member reader Text: a null is an error here, so a caller that accepts
    // nulls has to test for them first.
    static std::string TextOf(const NrbfGraph& graph, const NrbfValue& value, const char* what) {
        const auto* ref = std::get_if<NrbfRef>(&value);
        const NrbfObject* object = ref ? graph.Find(ref->id) : nullptr;
        if (object == nullptr || object->kind != NrbfObject::Kind::String) throw MappingError(fmt::format("{} is not a text", what));
        return object->text;
    }

private:
    // Searches by name, so the member order in a file does not matter and extra members are
    // ignored. The values run parallel to the class's member list, so the index found in one is
    // used in the other. The first member with the name decides: if its type does not fit, the
    // search ends with an error.
    const NrbfValue& Member(const char* name, NrbfBinaryType binaryType,
                            NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32) const {
        const auto& members = m_Object->cls->members;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].name != name) continue;
            const NrbfTypeInfo& type = members[i].type;
            bool fits = type.binaryType == binaryType && (binaryType != NrbfBinaryType::Primitive || type.primitiveType == primitive);
            if (!fits) throw MappingError(fmt::format("member {} of {} has another type", name, m_Object->cls->name));
            return m_Object->values[i];
        }
        throw MappingError(fmt::format("member {} missing from {}", name, m_Object->cls->name));
    }

    const NrbfGraph& m_Graph;
    const NrbfObject* m_Object = nullptr;
};

ABUnitRecord ReadUnit(const NrbfGraph& graph, const NrbfValue& value) {
    ObjectView unit(graph, value, kABUnit);
    ABUnitRecord record;
    record.abName = unit.Text("abName");
    // A null array leaves the list empty, which mirrors how the writer stores a bundle without
    // dependencies.
    if (const NrbfObject* depends = unit.Array("abDepends", NrbfBinaryType::StringArray, nullptr)) {
        for (const NrbfValue& item : depends->values) {
            // A null item becomes an empty text instead of being dropped, so the later items keep
            // their positions.
            record.abDepends.push_back(std::holds_alternative<NrbfNull>(item) ? std::string()
                                                                             : ObjectView::TextOf(graph, item, "abDepends item"));
        }
    }
    record.md5 = unit.Text("md5");
    record.buildTime = unit.Number<std::int64_t>("buildTime", NrbfPrimitiveType::Int64);
    record.fileSize = unit.Number<std::int32_t>("fileSize", NrbfPrimitiveType::Int32);
    return record;
}

AssetDataRecord ReadEntry(const NrbfGraph& graph, const NrbfValue& value) {
    ObjectView entry(graph, value, kAssetData);
    AssetDataRecord record;
    record.assetName = entry.Text("m_AssetName");
    record.abIndex = entry.Number<std::int32_t>("m_AbIndex", NrbfPrimitiveType::Int32);
    record.assetType = entry.Number<std::int16_t>("m_AssetType", NrbfPrimitiveType::Int16);
    return record;
}

}  // namespace

// Ids follow the order of the Reserve, Text and Add calls, so moving a call renumbers the graph.
// For key "k", one bundle "a" that depends on "b" with md5 "m", and an asset array present: root
// 1, "k" 2, bundle array 3, asset array 4, "a" 5, "b" 6, the dependency array 7, "m" 8, the bundle
// 9. A text seen before takes no new id.
NrbfGraph AssetTableToGraph(const SerializeDataRecord& data) {
    // The three definitions are built on the first call and shared by later graphs. Values are
    // matched to members by position, so the lists given to ClassObject below must keep the order
    // written here.
    static const auto rootClass = MakeClass(kSerializeData, {{"m_Key", StringType()},
                                                             {"m_ABUnitArray", ClassType("TovexFramework.ABUnit[]")},
                                                             {"m_AssetDataArray", ClassType("TovexFramework.AssetData[]")},
                                                             {"m_BuildTime", PrimitiveType(NrbfPrimitiveType::Int64)}});
    static const auto unitClass = MakeClass(kABUnit, {{"abName", StringType()},
                                                      {"abDepends", StringArrayType()},
                                                      {"md5", StringType()},
                                                      {"buildTime", PrimitiveType(NrbfPrimitiveType::Int64)},
                                                      {"fileSize", PrimitiveType(NrbfPrimitiveType::Int32)}});
    static const auto entryClass = MakeClass(kAssetData, {{"m_AssetName", StringType()},
                                                          {"m_AbIndex", PrimitiveType(NrbfPrimitiveType::Int32)},
                                                          {"m_AssetType", PrimitiveType(NrbfPrimitiveType::Int16)}});
    GraphBuilder builder;
    // Ids in the order a reader meets the objects: the root, its key, the two arrays, then items.
    const std::int32_t root = builder.Reserve();
    NrbfValue key = builder.Text(data.key);
    const std::int32_t units = builder.Reserve();
    // No id is used up when there is no asset array; 0 then selects the null in the root.
    const std::int32_t entries = data.assetDataArray ? builder.Reserve() : 0;
    // The root can be completed now although neither array exists yet, since it needs only their
    // ids.
    builder.Set(root, ClassObject(rootClass, {key, NrbfRef{units}, entries ? NrbfValue(NrbfRef{entries}) : NrbfValue(NrbfNull{}),
                                              data.buildTime}));

    std::vector<NrbfValue> unitRefs;
    for (const ABUnitRecord& unit : data.abUnitArray) {
        NrbfValue name = builder.Text(unit.abName);
        NrbfValue depends = NrbfNull{};
        if (!unit.abDepends.empty()) {
            std::vector<NrbfValue> items;
            for (const auto& depend : unit.abDepends) items.push_back(builder.Text(depend));
            depends = NrbfRef{builder.Add(ArrayObject(StringType(), std::move(items)))};
        }
        // Fetched after the dependencies, so its id follows theirs; fetching it earlier would
        // change the numbering.
        NrbfValue md5 = builder.Text(unit.md5);
        unitRefs.push_back(NrbfRef{builder.Add(ClassObject(unitClass, {name, depends, md5, unit.buildTime, unit.fileSize}))});
    }
    // Set even when there are no bundles: the root already refers to this id, and an array without
    // items is written.
    builder.Set(units, ArrayObject(ClassType(kABUnit), std::move(unitRefs)));

    // A missing asset list and an empty one stay distinct: the first is a null member, the second
    // an array without items.
    if (data.assetDataArray) {
        std::vector<NrbfValue> entryRefs;
        for (const AssetDataRecord& entry : *data.assetDataArray) {
            NrbfValue name = builder.Text(entry.assetName);
            entryRefs.push_back(NrbfRef{builder.Add(ClassObject(entryClass, {name, entry.abIndex, entry.assetType}))});
        }
        builder.Set(entries, ArrayObject(ClassType(kAssetData), std::move(entryRefs)));
    }
    return builder.Take(root);
}

AssetTableReadResult AssetTableFromGraph(const NrbfGraph& graph) {
    try {
        // The root id is wrapped as a reference so that the root passes the same existence and
        // class checks as the nested objects.
        ObjectView root(graph, NrbfRef{graph.rootId}, kSerializeData);
        SerializeDataRecord data;
        data.key = root.Text("m_Key");
        if (const NrbfObject* units = root.Array("m_ABUnitArray", NrbfBinaryType::Class, kABUnit)) {
            for (const NrbfValue& unit : units->values) data.abUnitArray.push_back(ReadUnit(graph, unit));
        }
        if (const NrbfObject* entries = root.Array("m_AssetDataArray", NrbfBinaryType::Class, kAssetData)) {
            // Made before the loop, so an array without items reads as an empty list and not as
            // absent.
            data.assetDataArray.emplace();
            for (const NrbfValue& entry : entries->values) data.assetDataArray->push_back(ReadEntry(graph, entry));
        }
        data.buildTime = root.Number<std::int64_t>("m_BuildTime", NrbfPrimitiveType::Int64);
        return {std::move(data), {}};
    } catch (const MappingError& e) {
        // The half-filled record went away with the try block, so a failure carries only its
        // message. Exceptions of other types are not caught here and reach the caller.
        return {std::nullopt, e.what()};
    }
}

}  // namespace fw
