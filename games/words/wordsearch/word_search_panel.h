#pragma once
// WordSearchPanel: the game panel of word search, opened by the hub with (list entry, difficulty,
// model). It plays the levels of the chosen difficulty one by one in the current language: the
// level number and difficulty, the level's title upper-cased, the word list and the grid, with
// Back, Reset and Hint. A level is finished when every word is found: the next level number is
// stored and the hub's level-passed flow runs (its banner asks for the next level, or the
// all-levels-passed page sends the player back). Hints come from one counter shared by every
// difficulty and language, with a rewarded advertisement when it is empty, and one more hint
// on each fifth level reached. Back in the middle of a level stores nothing.
//
// A stored level that the level data lack, or one whose grid cannot be played, gives one logged
// error, the coming-soon toast and the way back to the info page, with nothing stored.
// Built anew at each opening (the level data reload then); main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/common/random_draw.h"
#include "games/words/wordsearch/search_grid.h"
#include "games/words/wordsearch/search_level_data_config.h"
#include "games/words/wordsearch/search_word_answer_board.h"
#include "games/words/wordsearch/search_word_board.h"
#include "hub/base/level_up_anim.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::wordsearch {

class WordSearchPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"WordSearchPanel", 0, 0, "WordSearchPanel"};
    static constexpr int kHintLevelStep = 5;        // a hint more on reaching each multiple
    static constexpr int kLastLevelWithoutAds = 3;  // interstitials from the level after it
    static constexpr float kToastSeconds = 2.5f;
    static constexpr float kRingSize = 280;
    static constexpr float kRingSeconds = 0.9f;
    static constexpr float kRingStagger = 0.4f;  // seconds between the rings' starts
    // Names of the templates the board and the word list copy.
    static constexpr std::string_view kItemTemplate = "SearchWordItem";
    static constexpr std::string_view kLineTemplate = "SearchWordLine";
    static constexpr std::string_view kWordTemplate = "SearchWordOverviewText";

    // The difficulty label's colours (set in the template).
    engine::Color easy{0.18f, 0.62f, 0.36f, 1};
    engine::Color medium{0.90f, 0.55f, 0.10f, 1};
    engine::Color hard{0.85f, 0.25f, 0.25f, 1};
    // The rectangle whose height follows the grid's shape; part of the layout, not owned.
    engine::Ref<engine::RectTransform> boardRect;

    // Bound children (the panel's layout; none owned).
    engine::Ref<fw::MyButton> Hint;
    engine::Ref<engine::Image> Ads;
    engine::Ref<engine::Image> Count;
    engine::Ref<fw::MyTMP> HintCount;
    engine::Ref<engine::Image> HintCircle1_Image;
    engine::Ref<engine::CanvasGroup> HintCircle1_CanvasGroup;
    engine::Ref<engine::Image> HintCircle2_Image;
    engine::Ref<engine::CanvasGroup> HintCircle2_CanvasGroup;
    engine::Ref<engine::Image> HintCircle3_Image;
    engine::Ref<engine::CanvasGroup> HintCircle3_CanvasGroup;
    engine::Ref<fw::MyTMP> Level;
    engine::Ref<hub::LevelUpAnim> LevelUpAnim;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<engine::Image> Title;
    engine::Ref<fw::MyTMP> TitleText;
    engine::Ref<SearchWordAnswerBoard> WordOverview;
    engine::Ref<engine::Image> SearchWordBoard_Image;
    engine::Ref<SearchWordBoard> SearchWordBoard_SearchWordBoard;

    hub::GameType GetGameType() const override { return hub::GameType::WordSearch; }

    void OnBackClick();
    void OnHintClick();
    void OnResetClick();

    // The source of the hint's choice of word (the framework's RandomHelper by default).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

    int CurrentLevel() const { return _level; }
    const SearchGrid& Map() const { return _map; }
    const std::vector<std::string>& Answer() const { return _answer; }
    const std::vector<std::string>& FindWords() const { return _findWords; }

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    bool CheckShowwInterstitialAd() override { return _level > kLastLevelWithoutAds; }
    void OnRewardEarned(int type) override;

private:
    bool InitConfig();
    void LeaveForMissingLevel(const std::string& why);
    void InitView();
    void UpdateHint();
    void CreateGame();
    engine::Task<> InitBoard();
    void ResetGame();
    void InitGameBoard();
    bool IsCorrect(const std::string& word) const;
    void FindWord(const std::string& word, engine::Color color);
    bool IsFunded(const std::string& word) const;
    void IsFindAll();
    void HandlerGameFinished();
    void UpdateLevel();
    void ToNextLevel();
    void AddHint();
    void UseHint();
    bool DoHint();
    void PlayAddHintAnim();
    void OnEvent(int key, fw::EventParams args);
    void OnPassedPuzzle(int key, fw::EventParams args);
    void LogLevelEvent(const std::string& name);
    std::string DifficultyName() const;

    int _level = 1;
    SearchLevelDataConfig _config;
    SearchGrid _map;
    std::vector<std::string> _answer;
    std::vector<std::string> _findWords;
    std::unique_ptr<RandomDraw> _random;
};

// Registers the word-search types and the panel as the game of type WordSearch.
void RegisterWordSearch();

}  // namespace games::wordsearch
