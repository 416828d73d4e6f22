/*
 * Exercises typed JSON reading and writing on small structs whose DescribeJson functions list
 * their fields. Objects go out through ToJson, the text comes back through ToObject, and the
 * results are compared member by member; a base pointer carries a "$type" name so the derived type
 * survives the trip. Those names must be registered before the first test, which the suite set-up
 * does. A failed typed read or write gives an empty result and a log line, so the captured log is
 * checked beside the return value.
 */
#include "framework/runtime/json_helper.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace {

// The values have a gap, so the number 5 cannot be mistaken for a position in the list.
#define TEST_SUITS(X) X(Hearts, 0) X(Spades, 5)
enum class Suit { TEST_SUITS(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(Suit, TEST_SUITS, Plain)

struct Card {
    // The defaults differ from zero and empty where it matters, so a field left alone by a read
    // can be told from one that was cleared.
    std::string name = "none";
    int rank = 7;
    float weight = 0.5f;
    bool face = false;
    Suit suit = Suit::Hearts;
    std::vector<std::string> tags;
    std::optional<long long> serial;
    static void DescribeJson(fw::JsonFields<Card>& f) {
        // The order of the Add calls is the order of the written members, which the compact text
        // test compares literally.
        f.Add("name", &Card::name).Add("rank", &Card::rank).Add("weight", &Card::weight).Add("face", &Card::face);
        f.Add("suit", &Card::suit).Add("tags", &Card::tags).Add("serial", &Card::serial);
    }
};

struct Shape {
    virtual ~Shape() = default;
    std::string label;
    static void DescribeJson(fw::JsonFields<Shape>& f) { f.Add("label", &Shape::label); }
};

struct Circle : Shape {
    double radius = 0;
    // Include comes first so that the base's label is written ahead of radius; the text searched
    // for in BaseTypedListKeepsRunTimeTypes depends on it.
    static void DescribeJson(fw::JsonFields<Circle>& f) { f.Include<Shape>().Add("radius", &Circle::radius); }
};

struct Square : Shape {
    int side = 0;
    static void DescribeJson(fw::JsonFields<Square>& f) { f.Include<Shape>().Add("side", &Square::side); }
};

// Derived from Shape but never registered.
struct Hidden : Shape {
    static void DescribeJson(fw::JsonFields<Hidden>& f) { f.Include<Shape>(); }
};

// A second hierarchy, unrelated to Shape, so that a name can be registered and still be wrong for
// a Shape pointer.
struct Other {
    virtual ~Other() = default;
    static void DescribeJson(fw::JsonFields<Other>&) {}
};
struct OtherChild : Other {
    static void DescribeJson(fw::JsonFields<OtherChild>&) {}
};

struct Drawing {
    std::vector<std::unique_ptr<Shape>> shapes;
    std::shared_ptr<Shape> main;
    Card card;
    static void DescribeJson(fw::JsonFields<Drawing>& f) {
        f.Add("shapes", &Drawing::shapes).Add("main", &Drawing::main).Add("card", &Drawing::card);
    }
};

struct Node {
    std::vector<Node> children;
    static void DescribeJson(fw::JsonFields<Node>& f) { f.Add("children", &Node::children); }
};

class JsonHelperTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Shape and Hidden are left out on purpose:
    // tests below rely on neither having a registered name.
    static void SetUpTestSuite() {
        fw::RegisterJsonType<Circle, Shape>("test.Circle");
        fw::RegisterJsonType<Square, Shape>("test.Square");
        fw::RegisterJsonType<OtherChild, Other>("test.OtherChild");
    }
    engine::LogCapture m_Log;
};

TEST_F(JsonHelperTest, LenientReadKeepsDefaults) {
    auto card = fw::JsonHelper::ToObject<Card>(R"({
        // comments are allowed
        "RANK": "12", "unknown": {"deep": [1, 2]}, "Face": 1, "suit": "spades", "tags": null, "serial": "9"
    })");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->name, "none");  // missing: default kept
    EXPECT_EQ(card->rank, 12);       // other case, number as text
    EXPECT_TRUE(card->face);
    EXPECT_EQ(card->suit, Suit::Spades);
    // A null for a list gives an empty list instead of failing the read.
    EXPECT_TRUE(card->tags.empty());
    // An empty optional never equals 9, so this also checks that the value is present.
    EXPECT_EQ(card->serial, 9);

    // An exact name wins over one in another case; the later member of one field wins.
    auto exact = fw::JsonHelper::ToObject<Card>(R"({"Rank": 1, "rank": 2, "Name": "a", "suit": 5})");
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->rank, 2);
    EXPECT_EQ(exact->name, "a");
    EXPECT_EQ(exact->suit, Suit::Spades);
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(JsonHelperTest, WritesCompactTextInFieldOrder) {
    Card card;
    card.name = "ace";
    // 0.1f widened to double is about 0.10000000149, so the expected "0.1" shows that the text is
    // the shortest one for a float. Reading it back gives the same float, hence the exact
    // comparison below.
    card.weight = 0.1f;
    card.suit = Suit::Spades;
    card.tags = {"x"};
    EXPECT_EQ(fw::JsonHelper::ToJson(card),
              R"({"name":"ace","rank":7,"weight":0.1,"face":false,"suit":5,"tags":["x"],"serial":null})");
    auto back = fw::JsonHelper::ToObject<Card>(fw::JsonHelper::ToJson(card));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->weight, 0.1f);
    EXPECT_EQ(back->tags, card.tags);
}

TEST_F(JsonHelperTest, BaseTypedListKeepsRunTimeTypes) {
    Drawing drawing;
    drawing.shapes.push_back(std::make_unique<Circle>());
    // The run-time type equals the declared one here, so the object is written without "$type" and
    // needs no registration.
    drawing.shapes.push_back(std::make_unique<Shape>());
    drawing.shapes.push_back(nullptr);
    auto square = std::make_unique<Square>();
    square->side = 3;
    square->label = "sq";
    drawing.shapes.push_back(std::move(square));
    static_cast<Circle&>(*drawing.shapes[0]).radius = 2.5;
    drawing.main = std::make_shared<Circle>();

    std::string json = fw::JsonHelper::ToJson(drawing);
    EXPECT_NE(json.find(R"({"$type":"test.Circle","label":"","radius":2.5})"), std::string::npos) << json;
    // One search spans the second, third and fourth elements, which also pins their order and the
    // null between them.
    EXPECT_NE(json.find(R"({"label":""},null,{"$type":"test.Square")"), std::string::npos) << json;

    auto back = fw::JsonHelper::ToObject<Drawing>(json);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->shapes.size(), 4u);
    auto* circle = dynamic_cast<Circle*>(back->shapes[0].get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 2.5);
    // A dynamic_cast to Shape would succeed for derived objects too; typeid proves that the
    // element is exactly a Shape.
    EXPECT_EQ(typeid(*back->shapes[1]), typeid(Shape));
    EXPECT_EQ(back->shapes[2], nullptr);
    auto* readSquare = dynamic_cast<Square*>(back->shapes[3].get());
    ASSERT_NE(readSquare, nullptr);
    EXPECT_EQ(readSquare->side, 3);
    EXPECT_EQ(readSquare->label, "sq");
    EXPECT_NE(dynamic_cast<Circle*>(back->main.get()), nullptr);
}

// One bad member anywhere fails the whole read, so no half-filled Drawing comes back. The number
// 3000000000, for instance, is above the 32-bit maximum of 2147483647 and is refused instead of
// wrapped.
TEST_F(JsonHelperTest, ReadFailuresGiveNull) {
    const char* bad[] = {
        R"({"shapes":[{"$type":"System.Diagnostics.Process"}]})",  // not registered
        R"({"shapes":[{"$type":"test.OtherChild"}]})",             // registered, other base
        R"({"card":{"$type":"test.Circle"}})",                     // names another type than the member's
        R"({"shapes":[{"$type":5}]})",
        R"({"card":{"rank":"twelve"}})",
        R"({"card":{"rank":1.5}})",
        R"({"card":{"rank":3000000000}})",
        R"({"card":{"suit":"Clubs"}})",
        R"({"card":{"tags":"x"}})",
        R"({"card":[]})",
        R"({"card":)",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        // Cleared on each pass, so the count of 1 belongs to this input alone.
        m_Log.Clear();
        EXPECT_FALSE(fw::JsonHelper::ToObject<Drawing>(json));
        EXPECT_EQ(m_Log.Count("json to obj error :"), 1);
    }
}

TEST_F(JsonHelperTest, DeepNestingFailsCleanly) {
    std::string json;
    // The brackets balance, so the text is well-formed and fails for its depth of 5000 levels. The
    // two-level text at the end shows that the type itself can be read.
    for (int i = 0; i < 5000; ++i) json += R"({"children":[)";
    for (int i = 0; i < 5000; ++i) json += "]}";
    EXPECT_FALSE(fw::JsonHelper::ToObject<Node>(json));
    EXPECT_EQ(m_Log.Count("json to obj error :"), 1);
    EXPECT_TRUE(fw::JsonHelper::ToObject<Node>(R"({"children":[{"children":[]}]})"));
}

TEST_F(JsonHelperTest, WriteFailuresGiveEmptyText) {
    Drawing unregistered;
    // Hidden differs from the declared Shape and has no registered name, so there is nothing to
    // write as "$type"; the whole write fails instead of storing it as a plain Shape.
    unregistered.shapes.push_back(std::make_unique<Hidden>());
    EXPECT_EQ(fw::JsonHelper::ToJson(unregistered), "");
    Card invalid;
    invalid.name = "\xFF\xFE";  // not UTF-8
    EXPECT_EQ(fw::JsonHelper::ToJson(invalid), "");
    EXPECT_EQ(m_Log.Count("to json error:"), 2);
}

TEST_F(JsonHelperTest, UntypedReadGivesTheTree) {
    auto tree = fw::JsonHelper::ToObject(R"({"b":1,"a":[true]})");
    ASSERT_TRUE(tree);
    // "b" stays ahead of "a", so the tree keeps the order of the text instead of sorting its keys.
    EXPECT_EQ(tree->dump(), R"({"b":1,"a":[true]})");
    EXPECT_FALSE(fw::JsonHelper::ToObject("{"));
}

}  // namespace
