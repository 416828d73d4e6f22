/*
 * Exercises a table that lists a struct's fields by name and can write, read and copy each one
 * without knowing the struct. One record type with an inherited field, an optional, a map and a
 * vector goes through all three operations. The table is a template over the JSON type, so the
 * same fields are tried with the sorted and the ordered flavour.
 */
#include "engine/core/field_table.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::FieldTable;

struct Base {
    int level = 1;
};

struct Record : Base {
    std::optional<int> limit;
    std::map<std::string, std::vector<int>> groups;
    std::vector<std::string> names{"first"};
};

template <class Json>
FieldTable<Record, Json> MakeTable() {
    // This table is local, so the returned one must not depend on it after Include. Including it
    // first also puts "level" ahead of the record's own fields.
    FieldTable<Base, Json> base;
    base.Field("level", &Base::level);
    FieldTable<Record, Json> table;
    table.Include(base).Field("limit", &Record::limit).Field("groups", &Record::groups).Field("names", &Record::names);
    return table;
}

template <class Json>
Json Write(const FieldTable<Record, Json>& table, const Record& record) {
    Json out = Json::object();
    // Indexing the object creates the key, so a field that writes null still appears in the
    // output.
    for (const auto& field : table.Fields()) field.write(record, out[field.name], nullptr);
    return out;
}

TEST(FieldTable, ContainersAndBaseFieldsRoundTrip) {
    const auto table = MakeTable<nlohmann::json>();
    Record record;
    record.level = 4;
    record.limit = 9;
    record.groups["odd"] = {1, 3};
    record.names = {"a", "b"};
    const nlohmann::json json = Write(table, record);
    EXPECT_EQ(json, nlohmann::json::parse(R"({"level":4,"limit":9,"groups":{"odd":[1,3]},"names":["a","b"]})"));

    // A fresh record starts with level 1 and names {"first"}, so the values checked below can only
    // have come from the reads.
    Record read;
    for (const auto& field : table.Fields()) field.read(read, json.at(field.name), nullptr);
    EXPECT_EQ(read.level, 4);
    EXPECT_EQ(read.limit, 9);
    EXPECT_EQ(read.groups, record.groups);
    EXPECT_EQ(read.names, record.names);

    Record copy;
    for (const auto& field : table.Fields()) field.copy(record, copy, engine::CloneMap());
    EXPECT_EQ(copy.limit, 9);
    EXPECT_EQ(copy.groups, record.groups);
    EXPECT_EQ(copy.names, record.names);
}

TEST(FieldTable, NullsEmptyContainersAndWrongShapesThrow) {
    const auto table = MakeTable<nlohmann::json>();
    Record record;
    record.limit = 3;
    record.groups["x"] = {1};
    // A JSON null clears the field instead of leaving it alone: the limit becomes empty, and names
    // loses even its default "first".
    table.Find("limit")->read(record, nullptr, nullptr);
    table.Find("groups")->read(record, nullptr, nullptr);
    table.Find("names")->read(record, nullptr, nullptr);
    EXPECT_FALSE(record.limit);
    EXPECT_TRUE(record.groups.empty());
    EXPECT_TRUE(record.names.empty());

    EXPECT_ANY_THROW(table.Find("names")->read(record, "a", nullptr));
    EXPECT_ANY_THROW(table.Find("groups")->read(record, nlohmann::json::array(), nullptr));
    EXPECT_ANY_THROW(table.Find("level")->read(record, "high", nullptr));
}

TEST(FieldTable, AnOrderedFlavourKeepsFieldOrder) {
    const auto table = MakeTable<nlohmann::ordered_json>();
    // The plain json type sorts its keys, which would put "groups" first. Here they must come out
    // in the order they were added.
    EXPECT_EQ(Write(table, Record()).dump(), R"({"level":1,"limit":null,"groups":{},"names":["first"]})");
}

}  // namespace
