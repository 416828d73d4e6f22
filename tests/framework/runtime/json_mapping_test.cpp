/*
 * Checks how single values are mapped: run-time types when objects are copied, enums by name or
 * number, and conversions between JSON values and plain C++ types. Copies and JSON text use the
 * same field descriptions and registered names, so King is registered once for the suite.
 * Conversions that would lose information are expected to fail, as a JsonMappingError from get or
 * as an empty result from ToObject.
 */
#include "framework/runtime/json_helper.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

#define TEST_MOVES(X) X(Rock, 0) X(Paper, 1) X(Scissors, 2)
enum class Move { TEST_MOVES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(Move, TEST_MOVES, Plain)

enum class Level : std::uint8_t { Easy = 0, Hard = 200 };  // no name table

struct Piece {
    virtual ~Piece() = default;
    std::string name;
    static void DescribeJson(fw::JsonFields<Piece>& f) { f.Add("name", &Piece::name); }
};

struct King : Piece {
    int moves = 0;
    static void DescribeJson(fw::JsonFields<King>& f) { f.Include<Piece>().Add("moves", &King::moves); }
};

struct Pawn : Piece {  // never registered
    static void DescribeJson(fw::JsonFields<Pawn>& f) { f.Include<Piece>(); }
};

struct Board {
    std::vector<std::unique_ptr<Piece>> pieces;
    std::shared_ptr<Piece> shared;
    Move last = Move::Rock;
    // Without a name table this enum is read by number alone. Its 8-bit underlying type sets the
    // range: 200 fits, 256 does not.
    Level level = Level::Easy;
    static void DescribeJson(fw::JsonFields<Board>& f) {
        f.Add("pieces", &Board::pieces).Add("shared", &Board::shared).Add("last", &Board::last).Add("level", &Board::level);
    }
};

class JsonMappingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fw::RegisterJsonType<King, Piece>("test.King"); }
    engine::LogCapture m_Log;
};

TEST_F(JsonMappingTest, CopiesKeepRunTimeTypes) {
    Board board;
    auto king = std::make_unique<King>();
    king->name = "k";
    king->moves = 3;
    board.pieces.push_back(std::move(king));
    board.pieces.push_back(std::make_unique<Piece>());
    board.pieces.push_back(nullptr);
    board.shared = std::make_shared<King>();
    board.last = Move::Paper;

    Board copy;
    // Copy follows ownership: objects held by unique_ptr are cloned under their run-time type,
    // while a shared_ptr ends up pointing at the same object.
    engine::FieldCodec<Board>::Copy(board, copy, engine::CloneMap());
    ASSERT_EQ(copy.pieces.size(), 3u);
    auto* copiedKing = dynamic_cast<King*>(copy.pieces[0].get());
    ASSERT_NE(copiedKing, nullptr);
    // A different address proves a real clone; two unique_ptr owners of one King would delete it
    // twice.
    EXPECT_NE(copiedKing, board.pieces[0].get());
    EXPECT_EQ(copiedKing->name, "k");
    EXPECT_EQ(copiedKing->moves, 3);
    EXPECT_EQ(typeid(*copy.pieces[1]), typeid(Piece));
    EXPECT_EQ(copy.pieces[2], nullptr);
    EXPECT_EQ(copy.shared, board.shared);
    EXPECT_EQ(copy.last, Move::Paper);
    EXPECT_TRUE(m_Log.Lines().empty());

    // The target still holds the first copy, with a Piece in this slot. Pawn has no registered
    // name, so the slot becomes null and one line is logged; the old Piece does not linger and no
    // sliced Piece takes its place.
    board.pieces[1] = std::make_unique<Pawn>();
    engine::FieldCodec<Board>::Copy(board, copy, engine::CloneMap());
    EXPECT_EQ(copy.pieces[1], nullptr);
    EXPECT_EQ(m_Log.Count("cannot copy an object of unregistered type"), 1);
}

TEST_F(JsonMappingTest, EnumsByNameOrNumber) {
    // Names match in any case, and a number may arrive as text: "200" becomes Level::Hard.
    auto board = fw::JsonHelper::ToObject<Board>(R"({"last":"scissors","level":"200"})");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->last, Move::Scissors);
    EXPECT_EQ(board->level, Level::Hard);
    // Enums are written as numbers even when they were read by name, so Scissors comes out as 2.
    EXPECT_EQ(fw::JsonHelper::ToJson(*board), R"({"pieces":[],"shared":null,"last":2,"level":200})");
    // The four refusals: one above the 8-bit maximum, a name for an enum without names, a name
    // missing from the table, and a number with a fraction.
    for (const char* bad : {R"({"level":256})", R"({"level":"Hard"})", R"({"last":"Lizard"})", R"({"last":1.5})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(fw::JsonHelper::ToObject<Board>(bad));
    }

    // The same codec serves the engine's own tables (templates).
    struct Holder {
        Move move = Move::Rock;
    };
    engine::FieldTable<Holder> table;
    table.Field("move", &Holder::move);
    Holder holder;
    // Goes through the field's reader directly, without DescribeJson; the name and then the number
    // must give the same results as through ToObject.
    table.Find("move")->read(holder, nlohmann::json("Paper"), nullptr);
    EXPECT_EQ(holder.move, Move::Paper);
    table.Find("move")->read(holder, nlohmann::json(2), nullptr);
    EXPECT_EQ(holder.move, Move::Scissors);
    nlohmann::json written;
    table.Find("move")->write(holder, written, nullptr);
    EXPECT_EQ(written, 2);
}

TEST(JsonValue, PlainValueConversions) {
    using fw::JsonValue;
    EXPECT_EQ(JsonValue("12").get<int>(), 12);
    EXPECT_EQ(JsonValue(-3).get<std::int8_t>(), -3);
    // A floating value converts to an integer when it has no fraction; 1.5 throws below instead of
    // being rounded.
    EXPECT_EQ(JsonValue(2.0).get<int>(), 2);
    EXPECT_TRUE(JsonValue("TRUE").get<bool>());
    EXPECT_TRUE(JsonValue(7).get<bool>());
    EXPECT_EQ(JsonValue("2.5").get<double>(), 2.5);
    // NaN compares unequal to itself, so isnan is needed here.
    EXPECT_TRUE(std::isnan(JsonValue("NaN").get<float>()));
    EXPECT_EQ(JsonValue(nullptr).get<std::string>(), "");
    EXPECT_EQ(JsonValue(false).get<std::string>(), "False");
    EXPECT_EQ(JsonValue(1.5).get<std::string>(), "1.5");
    EXPECT_THROW(JsonValue(1.5).get<int>(), fw::JsonMappingError);
    // A plain cast would wrap -1 to the largest unsigned value, and the 300 below to 44 (300 -
    // 256); both must throw instead.
    EXPECT_THROW(JsonValue(-1).get<unsigned>(), fw::JsonMappingError);
    EXPECT_THROW(JsonValue(300).get<std::uint8_t>(), fw::JsonMappingError);
    EXPECT_THROW(JsonValue("yes").get<bool>(), fw::JsonMappingError);
    EXPECT_THROW(JsonValue::array().get<std::string>(), fw::JsonMappingError);

    EXPECT_EQ(JsonValue(0.1f).dump(), "0.1");
    // JSON has no literal for NaN or infinity, so they are written as quoted text; the "NaN" form
    // is the one read back above.
    EXPECT_EQ(JsonValue(std::nan("")).dump(), R"("NaN")");
    EXPECT_EQ(JsonValue(-INFINITY).dump(), R"("-Infinity")");
}

}  // namespace
