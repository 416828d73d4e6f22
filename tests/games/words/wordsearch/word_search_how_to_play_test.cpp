// The help page's demonstration in each language: it plays to its end, draws its stroke over the
// first word and tells the page, and plays again from the start.
#include "games/words/wordsearch/word_search_how_to_play.h"

#include "engine/resources/template.h"
#include "tests/games/words/wordsearch/word_search_world.h"

namespace games::wordsearch::test {
namespace {

// Instantiates the demonstration of each language from its template, plays it twice and looks at
// it shortly after the start and again after the end. Completion arrives through the
// OnPlayComplete callback, while the stroke and the first listed word are read straight from the
// copied objects.
class WordSearchHowToPlayTest : public WordSearchWorld {};

TEST_F(WordSearchHowToPlayTest, EachDemonstrationPlaysToItsEndAndAgain) {
    for (const char* name : {"HowToPlay_WordSearch", "HowToPlay_WordSearch_ES", "HowToPlay_WordSearch_PT"}) {
        SCOPED_TRACE(name);
        const auto demo = engine::Template::Parse(hub_test::ReadText(hub_test::SourceUI() / (std::string(name) + ".tpl.json")), name);
        ASSERT_NE(demo, nullptr);
        engine::SceneObject& root = engine::SceneObject::Create("Content");
        engine::SceneObject* copy = demo->Instantiate(&root, false);
        ASSERT_NE(copy, nullptr);
        auto* play = copy->GetComponent<WordSearchHowToPlay>();
        ASSERT_NE(play, nullptr);
        ASSERT_NE(play->_timeline.Get(), nullptr);
        ASSERT_NE(play->content.Get(), nullptr);
        int completed = 0;
        play->OnPlayComplete = [&completed] { ++completed; };
        engine::SceneObject* stroke = copy->Find("Board/Stroke");
        engine::Text* first = copy->Find("List/W0")->GetComponent<engine::Text>();
        // Round 1 leaves the stroke shown and the word coloured, so the early checks of round 2
        // prove that PlayHowToPlay puts both back.
        for (int round = 1; round <= 2; ++round) {
            play->PlayHowToPlay();
            Advance(0.1f);
            EXPECT_FALSE(stroke->ActiveSelf());
            EXPECT_EQ(first->GetColor(), engine::Color::Black());
            Advance(3.3f);
            // The count equals the round number, so a run that reported its end twice, or not at
            // all, would fail here.
            EXPECT_EQ(completed, round);
            EXPECT_TRUE(stroke->ActiveSelf());
            EXPECT_GT(stroke->GetComponent<engine::RectTransform>()->SizeDelta().x, 400);
            EXPECT_EQ(first->GetColor(), GetSearchWordColor()[0]);
        }
        EXPECT_EQ(play->GetHowToPlayPosition(), play->content->Position());
        engine::DestroyImmediate(&root);
    }
    // Checked once after the loop, so an error logged by any of the three templates fails the
    // test.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace games::wordsearch::test
