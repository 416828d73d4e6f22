// The draw-in-one-line panel from its shipped template: the figure drawn, strokes dropped, lost
// and won by pointer steps with their timing, leaving the board, the reuse of line pieces, the
// level flow with its one shared counter, its events and interstitials, levels past the table, a
// damaged store, a figure that does not parse, and a headless frame of the figure and the stroke.
#include "tests/games/levels/drawoneline/draw_one_line_world.h"

#include "engine/render/headless_backend.h"
#include "engine/render/render_service.h"
#include "games/levels/drawoneline/one_line_data.h"
#include "hub/game_event.h"
#include "hub/save_data.h"

namespace games::drawoneline::test {
namespace {

using hub::GameDifficulty;
using hub::SaveData;

// Plays the panel by sending pointer events to its board, then reads the outcome from the stroke
// tracker, the colours of the line pieces, the marks, the log and the saved level. Open must come
// first, because it fills the panel and board that the other helpers use. Delays are checked from
// both sides by advancing the clock to just before and just after the moment. Moving on to the
// next puzzle or back out goes through hub events on this bus.
fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

// A null component counts as hidden, and so does one that is active itself but sits under an
// inactive parent.
bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }

class DrawOneLinePanelTest : public DrawOneLineWorld {
protected:
    // The colours of the stroke's visible pieces.
    std::vector<engine::Color> StrokeColors() const {
        std::vector<engine::Color> out;
        // The board keeps its stroke pieces after a stroke is cleared, so the length of the list
        // says nothing about what is seen. A piece counts when its alpha is above zero.
        for (const auto& piece : board->PaintedLines()) {
            if (piece && piece->GetColor().a > 0) out.push_back(piece->GetColor());
        }
        return out;
    }
    // A stroke of at least eight keys along the first edge only (its far junction not reached).
    void PartOfTheFirstEdge() {
        const NodeGroup& g = board->Tracker().figure().groups.front();
        std::vector<engine::Vector2> path{g.firstPosKey->pos};
        // posKey holds the samples between the two junctions. With 20 of them the path is the
        // junction and 10 samples, 11 keys in all. An edge needs at least 14 samples to give the
        // eight keys promised above. The finger stays down, so the caller decides how the stroke
        // ends.
        for (std::size_t i = 0; i < g.posKey.size() / 2; ++i) path.push_back(board->Tracker().Node(g.posKey[i])->pos);
        Trace(path);
    }
};

TEST_F(DrawOneLinePanelTest, OpeningDrawsTheStoredLevelsFigureAndTakesInput) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->CurrentLevel(), 1);
    EXPECT_EQ(panel->Title->GetText(), "Level 1");
    EXPECT_EQ(panel->Difficulty->GetText(), "Easy");
    EXPECT_EQ(panel->Difficulty->GetColor(), panel->easy);
    EXPECT_FALSE(Shown(panel->Correct.Get()));
    EXPECT_FALSE(Shown(panel->Wrong.Get()));
    EXPECT_TRUE(Logged("Event:Line_Gamepage_Level_Start difficulty=easy level=1"));
    // Compares with the table's own entry, so the panel must show the data of level 1 and not just
    // its number.
    EXPECT_EQ(panel->CurrentData(), OneLineDataMgr::Instance().GetOneLineConfigData(1));
    EXPECT_TRUE(board->IsCanClick());
    EXPECT_NE(panel->gameState, hub::GameState::Gaming) << "the board's own flag gates input";

    // One piece per edge in the figure's colour, through the edge's points and its end twice more.
    const Figure& f = board->Tracker().figure();
    // The sizes must match before the loop indexes the pieces by the number of the edge.
    ASSERT_EQ(board->BgLines().size(), f.groups.size());
    for (std::size_t i = 0; i < f.groups.size(); ++i) {
        const engine::UILineRenderer& piece = *board->BgLines()[i];
        EXPECT_EQ(piece.GetColor(), DrawOneLineBoard::kFigure);
        // An edge of 12 nodes gives a line of 14 points, the last three of them at the same place.
        ASSERT_EQ(piece.Points().size(), f.groups[i].nodes.size() + 2);
        EXPECT_EQ(piece.Points().back(), f.groups[i].nodes.back());
    }
    EXPECT_TRUE(board->KeyLines().empty()) << "no junction markers outside tests of the layout";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(DrawOneLinePanelTest, TapsAndShortStrokesAreDroppedSilently) {
    ASSERT_NE(Open(), nullptr);
    const engine::Vector2 start = board->Tracker().figure().groups.front().firstPosKey->pos;
    Press(start);
    // A press on a junction already starts a stroke with that one key.
    EXPECT_EQ(board->Tracker().stroke().size(), 1u);
    Release();
    EXPECT_TRUE(board->Tracker().stroke().empty());
    EXPECT_TRUE(board->IsCanClick());

    // Seven keys: a junction and six points along an edge.
    const NodeGroup& g = board->Tracker().figure().groups.front();
    std::vector<engine::Vector2> path{start};
    for (std::size_t i = 0; i < 6; ++i) path.push_back(board->Tracker().Node(g.posKey[i])->pos);
    Trace(path);
    // Makes sure the trace picked up exactly the intended keys. With one more, the release below
    // would no longer test a stroke of seven.
    ASSERT_EQ(board->Tracker().stroke().size(), 7u);
    Release();
    EXPECT_TRUE(board->IsCanClick());
    EXPECT_TRUE(StrokeColors().empty());
    EXPECT_FALSE(Shown(panel->Wrong.Get()));
    EXPECT_EQ(LogLinesWith("Vibrate-"), 0u);
}

TEST_F(DrawOneLinePanelTest, ALostStrokeShowsRedThenClearsWithInputBack) {
    ASSERT_NE(Open(), nullptr);
    // A copy of the references, taken before the stroke, so that the later comparison can tell the
    // same pieces from newly built ones.
    const std::vector<engine::Ref<engine::UILineRenderer>> figure = board->BgLines();
    PartOfTheFirstEdge();
    ASSERT_EQ(StrokeColors(), std::vector<engine::Color>{DrawOneLineBoard::kYellow}) << "the run in progress";
    Release();
    EXPECT_FALSE(board->IsCanClick());
    EXPECT_EQ(StrokeColors(), std::vector<engine::Color>{DrawOneLineBoard::kRed});
    EXPECT_TRUE(Shown(panel->Wrong.Get()));
    EXPECT_EQ(LogLinesWith("Vibrate-0.5-0.2-0.1"), 1u);
    EXPECT_EQ(SaveData::GetDrawOneLineLevel(GameDifficulty::Easy), 1);

    // The clock stands at 0.75 s here, at 0.85 s after the next step and at 1.05 s after the
    // third. Input therefore comes back at 0.8 s while the wrong mark is still up, and the mark
    // goes at 1 s.
    Advance(0.75f);
    EXPECT_FALSE(board->IsCanClick()) << "red for 0.8 s";
    Advance(0.1f);
    EXPECT_TRUE(board->IsCanClick());
    EXPECT_TRUE(StrokeColors().empty());
    EXPECT_TRUE(board->Tracker().stroke().empty());
    // The stroke and the finished edges must both be forgotten, or the next attempt would start
    // with edges already used.
    EXPECT_TRUE(board->Tracker().completed().empty());
    EXPECT_EQ(board->BgLines(), figure) << "the figure is not rebuilt";
    Advance(0.2f);
    EXPECT_FALSE(Shown(panel->Wrong.Get())) << "the mark goes after 1 s";
    EXPECT_FALSE(Logged("Finished:DrawOneLine Lost Easy")) << "a lost stroke ends no game";
}

TEST_F(DrawOneLinePanelTest, LeavingTheBoardEndsTheStrokeLikeAReleaseOnce) {
    ASSERT_NE(Open(), nullptr);
    PartOfTheFirstEdge();
    // Leaving judges the stroke, and the release and second exit that follow find nothing left to
    // judge. A second judgement would show as a second vibration.
    Leave();
    Release();
    Leave();
    EXPECT_EQ(StrokeColors(), std::vector<engine::Color>{DrawOneLineBoard::kRed});
    EXPECT_EQ(LogLinesWith("Vibrate-0.5-0.2-0.1"), 1u) << "judged once";
    Advance(0.9f);
    EXPECT_TRUE(board->IsCanClick());
}

TEST_F(DrawOneLinePanelTest, AWonStrokeStoresTheNextLevelAtOnceAndFinishesAfterASecondAndATenth) {
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    const std::size_t edges = board->Tracker().figure().groups.size();
    // Only traces, without the release that Win adds, to show that the win doesn't wait for the
    // finger to lift.
    Trace(WinningPath());
    // The last edge's far junction is used up: the stroke ends without a release.
    EXPECT_FALSE(board->IsCanClick());
    // One green piece for each edge, so a figure of 5 edges gives exactly five colours.
    EXPECT_EQ(StrokeColors(), std::vector<engine::Color>(edges, DrawOneLineBoard::kGreen));
    EXPECT_EQ(SaveData::GetDrawOneLineLevel(GameDifficulty::Medium), 2) << "stored before the result";
    EXPECT_EQ(SaveData::GetDrawOneLineLevel(GameDifficulty::Easy), 2) << "one counter for every difficulty";
    // The late release must change nothing, which the single vibration counted further down
    // confirms.
    Release();

    // The steps add up to 0.45, 0.55, 1.05 and 1.15 s after the stroke. They enclose the correct
    // mark at 0.5 s and the finish at 1.1 s.
    Advance(0.45f);
    EXPECT_FALSE(Shown(panel->Correct.Get()));
    Advance(0.1f);
    EXPECT_TRUE(Shown(panel->Correct.Get())) << "the correct mark 0.5 s after the stroke";
    EXPECT_EQ(LogLinesWith("Vibrate-0.5-0.2-0.2"), 1u);
    Advance(0.5f);
    EXPECT_FALSE(Logged("Finished:DrawOneLine Win Medium"));
    Advance(0.1f);
    EXPECT_TRUE(Logged("Event:Line_Gamepage_Level_Finish difficulty=medium level=2")) << "the next level's number";
    EXPECT_TRUE(Logged("Finished:DrawOneLine Win Medium"));
    EXPECT_EQ(panel->gameState, hub::GameState::Finished);
    EXPECT_FALSE(board->IsCanClick()) << "until the next level";

    // The banner's next puzzle: level 2, its own figure; the figure's pieces went back to the pool.
    const std::size_t painted = board->PaintedLines().size();
    const int pooled = board->PooledPieces();
    // Cleared so that the start event, and the lack of an interstitial, belong to the next puzzle
    // alone.
    m_Lines.clear();
    Bus().Send(hub::GameEvent::ToNextPuzzle);
    EXPECT_EQ(panel->Title->GetText(), "Level 2");
    EXPECT_TRUE(Logged("Event:Line_Gamepage_Level_Start difficulty=medium level=2"));
    EXPECT_FALSE(Logged("Interstitial")) << "none before level 4";
    EXPECT_TRUE(board->IsCanClick());
    EXPECT_TRUE(StrokeColors().empty());
    const std::size_t next = board->Tracker().figure().groups.size();
    EXPECT_EQ(board->BgLines().size(), next);
    // The old figure's pieces go back and the new one takes its own: with 10 pooled, 5 edges
    // returned and 4 taken, 11 remain. The sum holds only while the pool and the returned pieces
    // together cover the next figure.
    EXPECT_EQ(board->PooledPieces(), pooled + static_cast<int>(edges) - static_cast<int>(next));
    EXPECT_EQ(board->PaintedLines().size(), painted) << "the stroke's pieces stay with the board";

    // Strokes reuse the stroke's pieces: their number grows only to the most sections drawn.
    Win();
    // With 5 pieces at hand, a figure of 7 edges raises the number to 7, while one of 4 leaves it
    // at 5.
    EXPECT_EQ(board->PaintedLines().size(), std::max(painted, next));
    // Two wins on Medium move the shared counter from 1 to 3, and Hard reads it as well.
    EXPECT_EQ(SaveData::GetDrawOneLineLevel(GameDifficulty::Hard), 3);
}

TEST_F(DrawOneLinePanelTest, InterstitialsComeFromLevelFour) {
    SaveData::SaveDrawOneLineLevel(GameDifficulty::Easy, 3);
    ASSERT_NE(Open(), nullptr);
    panel->OnBackClick();
    EXPECT_FALSE(Logged("Interstitial")) << "level 3";
    EXPECT_TRUE(Logged("Event:Line_Gamepage_Click_Return"));
    // The old panel must be gone before the next Open, or the test could be handed the one that is
    // closing.
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<DrawOneLinePanel>() == nullptr; }));

    ASSERT_NE(Open(), nullptr);
    Win();
    // Passes the finish at 1.1 s, so the game has ended before the next puzzle is asked for.
    Advance(1.2f);
    m_Lines.clear();
    Bus().Send(hub::GameEvent::ToNextPuzzle);
    // The puzzle just won was level 3, so it is the level being entered that brings the
    // interstitial.
    EXPECT_EQ(panel->CurrentLevel(), 4);
    EXPECT_TRUE(Logged("Interstitial"));
    // Without this, the interstitial of the previous event would satisfy the check for
    // PassedPuzzle.
    m_Lines.clear();
    Bus().Send(hub::GameEvent::PassedPuzzle);
    EXPECT_TRUE(Logged("Interstitial"));
    EXPECT_TRUE(Logged("Event:Line_Level_Finished_Page_Click_Back difficulty=easy"));
}

TEST_F(DrawOneLinePanelTest, LevelsPastTheTableShowTheirNumberWithLevelOnesFigure) {
    // Stored under Hard and opened with None, which works because the counter is shared by the
    // difficulties.
    SaveData::SaveDrawOneLineLevel(GameDifficulty::Hard, 263);
    ASSERT_NE(Open(GameDifficulty::None), nullptr);
    EXPECT_EQ(panel->Title->GetText(), "Level 263");
    EXPECT_EQ(panel->CurrentData(), OneLineDataMgr::Instance().GetOneLineConfigData(1));
    EXPECT_EQ(panel->Difficulty->GetText(), "") << "difficulty None leaves the label as the layout has it";
    EXPECT_TRUE(Logged("Event:Line_Gamepage_Level_Start difficulty=none level=263"));
}

TEST_F(DrawOneLinePanelTest, ADamagedStoredLevelReadsAsLevelOne) {
    // Written straight into the store, past SaveData, because saving through it would give a
    // readable value.
    m_Store.SetString("draw_one_line_level_with_1", "not a cipher text");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->CurrentLevel(), 1);
    EXPECT_FALSE(Errors().empty()) << "the damaged value is reported";
    // Drops the error of the damaged text, so the count at the end covers just the negative level.
    m_Capture.Clear();
    // This value goes through the normal save but is below the first level, so it too must end up
    // as level 1, with one error.
    SaveData::SaveDrawOneLineLevel(GameDifficulty::Easy, -4);
    panel->OnBackClick();
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<DrawOneLinePanel>() == nullptr; }));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->Title->GetText(), "Level 1");
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(DrawOneLinePanelTest, AFigureThatDoesNotParseTurnsInputOff) {
    ASSERT_NE(Open(), nullptr);
    m_Capture.Clear();
    // The line command has one coordinate where it needs two. The 41 is passed along so that the
    // error can name the level.
    EXPECT_FALSE(board->CreateGame("M10,10L20", 41));
    EXPECT_FALSE(board->IsCanClick());
    // The figure opened before is taken down as well, so no old lines stay behind on a board that
    // takes no input.
    EXPECT_TRUE(board->BgLines().empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors().front().find("41"), std::string::npos) << Errors().front();
    Press({100, -100});
    EXPECT_TRUE(board->Tracker().stroke().empty());
}

TEST_F(DrawOneLinePanelTest, AHeadlessFrameShowsTheFigureAndAYellowStroke) {
    constexpr int kWidth = 540, kHeight = 960;
    auto backend = std::make_unique<engine::HeadlessBackend>(kWidth, kHeight);
    // The render service takes ownership below, and this plain pointer stays usable only as long
    // as the service keeps the backend.
    engine::HeadlessBackend* shots = backend.get();
    m_Runtime.Service<engine::RenderService>().SetBackend(std::move(backend));
    ASSERT_NE(Open(), nullptr);
    PartOfTheFirstEdge();
    // Lets frames run so that the stroke reaches the surface before pixels are read.
    Advance(0.1f);
    const auto pixel = [&](engine::Vector2 figurePoint) {
        const engine::Vector2 s = Screen(figurePoint);
        // Screen points count upwards and surface rows downwards, so y 0 is read from row 959.
        return shots->Surface().GetPixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    };
    const auto near = [](engine::Color32 got, engine::Color want) {
        const engine::Color32 w = engine::Color32::From(want);
        // Each colour channel may differ by up to 12, which leaves room for blending and rounding.
        // Alpha is not compared.
        return std::abs(got.r - w.r) <= 12 && std::abs(got.g - w.g) <= 12 && std::abs(got.b - w.b) <= 12;
    };
    const Figure& f = board->Tracker().figure();
    const NodeGroup& first = f.groups.front();
    // A quarter of the way lies inside the drawn half: of 40 samples the stroke covers indexes 0
    // to 19, and this reads index 10.
    const engine::Vector2 drawn = board->Tracker().Node(first.posKey[first.posKey.size() / 4])->pos;
    EXPECT_TRUE(near(pixel(drawn), DrawOneLineBoard::kYellow));
    const NodeGroup& last = f.groups.back();
    // The middle of the last edge, which the stroke along the first edge has not covered, must
    // still show the figure's own colour.
    const engine::Vector2 undrawn = board->Tracker().Node(last.posKey[last.posKey.size() / 2])->pos;
    EXPECT_TRUE(near(pixel(undrawn), DrawOneLineBoard::kFigure));
}

}  // namespace
}  // namespace games::drawoneline::test
