// The word-search board in the page's laid-out template: hit areas, pointer input, the straight
// selections, what a selection's end does, stroke colours, and the fit to the screen.
#include "tests/games/words/wordsearch/word_search_world.h"

#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"

namespace games::wordsearch::test {
namespace {

class SearchWordBoardTest : public WordSearchWorld {
protected:
    // The first level at Easy is PETS: CAT, DOG, FISH and BIRD in a 6 x 6 grid.
    WordRect Span(const char* word) const { return *panel->Map().FindWord(engine::ToUtf16(word)); }
    std::string BarText() const { return board->inputWord->GetText(); }
    bool BarShown() const { return board->inputGo->Owner().ActiveSelf(); }
    // One level at Easy from its grid and words.
    void UseLevel(const std::string& words, const std::string& rows) {
        files["search_easy_en"] = R"([{"level": 1, "title": "Test", "word": ")" + words + R"(", "answers": ")" + rows + R"("}])";
    }
};

TEST_F(SearchWordBoardTest, HitAreasCoverTheGridFromItsLaidOutCells) {
    ASSERT_NE(Open(), nullptr);
    const WordPosRanges& ranges = board->PosRanges();
    ASSERT_EQ(ranges.size(), 6u);
    // Padding 65, cells 95 with spacing 50: the first centre lies 112.5 from the top-left corner.
    EXPECT_NEAR(ranges[0][0].centerPos.x, 112.5f, 1e-3f);
    EXPECT_NEAR(ranges[0][0].centerPos.y, -112.5f, 1e-3f);
    EXPECT_NEAR(ranges[2][3].centerPos.x - ranges[2][2].centerPos.x, 145, 1e-3f);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const std::optional<CellHit> hit = GetWordPosByLocalPos(ranges, Centre({r, c}));
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->index, (WordIndex{r, c}));
        }
    }
    EXPECT_EQ(GetWordPosByLocalPos(ranges, {Centre({0, 4}).x, 30})->index, (WordIndex{0, 4}));  // above the grid
    EXPECT_FALSE(GetWordPosByLocalPos(ranges, {Centre({5, 4}).x, -951}));                    // below the board
    // A press below the grid starts nothing.
    board->DrawLineStart({Centre({5, 4}).x, -951});
    EXPECT_FALSE(board->IsSelecting());
    EXPECT_FALSE(BarShown());
}

TEST_F(SearchWordBoardTest, APointerDragFromLastLetterToFirstFindsTheWordAsListed) {
    ASSERT_NE(Open(), nullptr);
    engine::EventSystem& events = engine::EventSystem::Get();
    const WordRect cat = Span("CAT");
    events.InjectPointerDown(engine::kMousePointerId, Screen(Centre(cat.EndIndex())));
    m_Runtime.Step(1.0f / 60);
    ASSERT_TRUE(board->IsSelecting());
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(BarText(), "T");
    events.InjectPointerMove(engine::kMousePointerId, Screen(Centre(cat.StartIndex())));
    m_Runtime.Step(1.0f / 60);
    EXPECT_EQ(BarText(), "TAC");
    events.InjectPointerUp(engine::kMousePointerId, Screen(Centre(cat.StartIndex())));
    m_Runtime.Step(1.0f / 60);
    EXPECT_FALSE(board->IsSelecting());
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(panel->FindWords(), std::vector<std::string>{"CAT"});
    ASSERT_EQ(board->FoundLines().size(), 1u);
    EXPECT_EQ(board->FoundLines()[0]->Points(), (std::vector<engine::Vector2>{Centre(cat.EndIndex()), Centre(cat.StartIndex())}));
    EXPECT_EQ(board->FoundLines()[0]->wordIndexs, (WordRect{cat.endX, cat.endY, cat.startX, cat.startY}));
    for (WordIndex cell : PathBetween(cat.StartIndex(), cat.EndIndex())) {
        EXPECT_TRUE(board->CellAt(cell)->IsFind());
        EXPECT_EQ(board->CellAt(cell)->Word()->GetColor(), engine::Color::White());
    }
    // The word in the list pulses and keeps the stroke's colour.
    Advance(0.5f);
    EXPECT_EQ(list->WordNode("CAT")->Text()->GetColor(), board->FoundLines()[0]->GetColor());
}

TEST_F(SearchWordBoardTest, TheEndStaysOnTheLastCellOfTheEightLines) {
    ASSERT_NE(Open(), nullptr);
    const WordRect fish = Span("FISH");  // row 4, columns 1 to 4
    const WordIndex start = fish.StartIndex();
    board->DrawLineStart(Centre(start));
    SearchWordLine* line = board->CurrentLine();
    ASSERT_NE(line, nullptr);
    // A press shows as a dot one unit long, in the current colour, over the earlier strokes.
    EXPECT_EQ(line->Points(), (std::vector<engine::Vector2>{Centre(start), Centre(start) + engine::Vector2{1, 0}}));
    EXPECT_EQ(line->GetColor(), board->CurrentColor());
    EXPECT_EQ(board->inputBg_Image->GetColor(), board->CurrentColor());
    EXPECT_FLOAT_EQ(line->lineRender->LineThickness(), 115);
    board->DrawLineEnd(Centre({4, 3}));
    EXPECT_EQ(BarText(), "FIS");
    board->DrawLineEnd(Centre({2, 2}));  // a knight's move away: ignored
    EXPECT_EQ(BarText(), "FIS");
    EXPECT_EQ(line->Points().back(), Centre({4, 3}));
    board->DrawLineEnd(Centre(start));  // back onto the start: the end stays
    EXPECT_EQ(BarText(), "FIS");
    board->DrawLineEnd(Centre({2, 3}));  // the diagonal up and right
    EXPECT_EQ(BarText(), std::string("F") + panel->Map().Letter({3, 2}) + panel->Map().Letter({2, 3}));
    EXPECT_TRUE(board->CellAt({3, 2})->Word()->GetColor() == engine::Color::White());
    EXPECT_TRUE(board->CellAt({4, 3})->Word()->GetColor() == engine::Color::Black());
    board->DrawLineEnd(Centre(fish.EndIndex()));
    board->EndDrawLine();
    EXPECT_EQ(panel->FindWords(), std::vector<std::string>{"FISH"});
}

TEST_F(SearchWordBoardTest, AWrongSelectionLeavesNoStrokeAndKeepsItsColour) {
    ASSERT_NE(Open(), nullptr);
    board->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::vector<int>{9, 9}));
    const WordRect dog = Span("DOG");
    Drag(dog.StartIndex(), {{dog.startX + 2, dog.startY}});  // down its column in place of along its row
    EXPECT_TRUE(panel->FindWords().empty());
    EXPECT_TRUE(board->FoundLines().empty());
    EXPECT_EQ(board->Colors().Unused().size(), 10u);
    for (WordIndex cell : PathBetween(dog.StartIndex(), dog.EndIndex())) EXPECT_FALSE(board->CellAt(cell)->IsFind());
    // The colour drawn for it goes to the next word.
    Select("DOG");
    ASSERT_EQ(board->FoundLines().size(), 1u);
    EXPECT_EQ(board->FoundLines()[0]->GetColor(), GetSearchWordColor()[9]);
    EXPECT_EQ(board->Colors().Unused().size(), 9u);
}

TEST_F(SearchWordBoardTest, AWordFoundAgainShakesTheBarAndRecordsNothing) {
    ASSERT_NE(Open(), nullptr);
    Select("BIRD");
    const engine::Vector3 rest = board->inputGo->LocalPosition();
    board->DrawLineStart(Centre(Span("BIRD").StartIndex()));
    board->DrawLineEnd(Centre(Span("BIRD").EndIndex()));
    board->EndDrawLine();
    EXPECT_EQ(panel->FindWords(), std::vector<std::string>{"BIRD"});
    EXPECT_EQ(board->FoundLines().size(), 1u);
    EXPECT_FALSE(board->IsSelecting());
    EXPECT_TRUE(BarShown());
    EXPECT_TRUE(engine::Tweens::IsTweening(board->inputGo.Get()));
    Advance(0.6f);
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(board->inputGo->LocalPosition(), rest);
    // A press during a shake stops it where the bar rests, so the shake's end cannot hide the new selection.
    board->DrawLineStart(Centre(Span("BIRD").StartIndex()));
    board->DrawLineEnd(Centre(Span("BIRD").EndIndex()));
    board->EndDrawLine();
    board->DrawLineStart(Centre(Span("CAT").StartIndex()));
    Advance(0.6f);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(board->inputGo->LocalPosition(), rest);
}

TEST_F(SearchWordBoardTest, TheFirstTenWordsFoundGetTheTenColours) {
    UseLevel("AAA,BBB,CCC,DDD,EEE,FFF,GGG,HHH,III,JJJ,KKK,LLL", "AAA,BBB,CCC,DDD,EEE,FFF,GGG,HHH,III,JJJ,KKK,LLL");
    ASSERT_NE(Open(), nullptr);
    for (const std::string& word : std::vector<std::string>(panel->Answer())) EXPECT_TRUE(board->DrawLineByWord(word)) << word;
    const std::vector<SearchWordLine*> lines = board->FoundLines();
    ASSERT_EQ(lines.size(), 12u);
    std::vector<engine::Color> colours;
    for (SearchWordLine* line : lines) colours.push_back(line->GetColor());
    EXPECT_EQ(std::vector<engine::Color>(colours.begin(), colours.begin() + 10), GetSearchWordColor());
    EXPECT_TRUE(Logged("Finished:WordSearch Win Easy"));
}

TEST_F(SearchWordBoardTest, AWordThatLiesNowhereIsNeverMarked) {
    UseLevel("CAT,COW", "CATX,DOGY,ABCD");
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(board->DrawLineByWord("COW"));
    EXPECT_TRUE(ErrorHas("\"COW\" lies nowhere"));
    EXPECT_TRUE(board->FoundLines().empty());
    EXPECT_FALSE(board->CellAt({0, 0})->IsFind());
    // A hint skips it and marks the word that can be found.
    ScriptHints({0});
    panel->OnHintClick();
    EXPECT_EQ(panel->FindWords(), std::vector<std::string>{"CAT"});
}

TEST_F(SearchWordBoardTest, ResetDestroysTheFoundStrokes) {
    ASSERT_NE(Open(), nullptr);
    Select("CAT");
    board->DrawLineStart(Centre(Span("DOG").StartIndex()));  // a selection in progress
    const engine::Ref<SearchWordLine> found(board->FoundLines()[0]);
    board->ResetBoard();
    EXPECT_TRUE(board->FoundLines().empty());
    EXPECT_FALSE(board->IsSelecting());
    EXPECT_FALSE(BarShown());
    m_Runtime.Step(1.0f / 60);
    EXPECT_FALSE(found);
}

TEST_F(SearchWordBoardTest, ATallGridScalesThePanelIntoItsArea) {
    UseLevel("AB", "ABCDEFGH,ABCDEFGH,ABCDEFGH,ABCDEFGH,ABCDEFGH,ABCDEFGH,ABCDEFGH,ABCDEFGH,ABCDEFGH,ABCDEFGH");
    ASSERT_NE(Open(), nullptr);
    Advance(0.1f);
    EXPECT_FLOAT_EQ(panel->boardRect->SizeDelta().y, (950.0f - 130) / 8 * 10 + 130);
    const float panelHeight = board->BoardPanel->GetRect().height, contentHeight = board->BoardContent->GetRect().height;
    ASSERT_GT(panelHeight, contentHeight);
    EXPECT_NEAR(board->BoardPanel->LocalScale().x, contentHeight / panelHeight, 1e-4f);
    EXPECT_FLOAT_EQ(board->CellSize(), 58.75f);
    EXPECT_EQ(board->CellAt({0, 0})->Word()->FontSize(), 60);
}

}  // namespace
}  // namespace games::wordsearch::test
