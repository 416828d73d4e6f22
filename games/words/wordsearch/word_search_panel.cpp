/*
 * Runs one level at a time from a level number to a finished grid. OnPanelOpen reads the stored
 * level, InitConfig turns it into _config, _map and _answer, and CreateGame clears the views and
 * starts the grid's build, which ends a frame later. The board then reports back through three
 * callbacks; FindWord collects words in _findWords until there are as many as in _answer, upon
 * which the next level number is stored and GameOver is called. The ToNextPuzzle event re-enters
 * the same path through ToNextLevel, and Reset re-enters it with the level unchanged.
 */
#include "games/words/wordsearch/word_search_panel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/async/waits.h"
#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/utf16.h"
#include "engine/render/sprite_factory.h"
#include "engine/resources/asset.h"
#include "engine/resources/template.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout_rebuilder.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/panel_template_source.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/util/enum_table.h"
#include "framework/util/text_case.h"
#include "games/common/random_helper_draw.h"
#include "games/words/wordsearch/search_word_item.h"
#include "games/words/wordsearch/search_word_line.h"
#include "games/words/wordsearch/search_word_overview_text.h"
#include "games/words/wordsearch/word_search_configs.h"
#include "games/words/wordsearch/word_search_how_to_play.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/home/home_panel.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"
#include "hub/vibrate_helper.h"

namespace games::wordsearch {
namespace {

using hub::Bus;
using hub::Show;

}  // namespace

// The function-local static is built on the first call and lives until the program ends, so the
// returned reference stays valid for the registry.
const engine::TypeInfo& WordSearchPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WordSearchPanel>("WordSearchPanel", &hub::SubGameBasePanel::StaticType())
            .Field("easy", &WordSearchPanel::easy)
            .Field("medium", &WordSearchPanel::medium)
            .Field("hard", &WordSearchPanel::hard)
            .Field("boardRect", &WordSearchPanel::boardRect);
    return info;
}

void RegisterWordSearch() {
    // The shapes the templates name: cards and pills (nine-sliced), badges, the hint rings.
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::RoundedRect(96, 96, 48);
    engine::sprites::Circle(128);
    // 280 is also kRingSize, the size to which PlayAddHintAnim grows the rings.
    engine::sprites::Ring(280, 10);
    for (const engine::TypeInfo* t :
         {&WordSearchPanel::StaticType(), &SearchWordBoard::StaticType(), &SearchWordItem::StaticType(),
          &SearchWordLine::StaticType(), &SearchWordAnswerBoard::StaticType(), &SearchWordOverviewText::StaticType(),
          &WordSearchHowToPlay::StaticType(), &hub::LevelUpAnim::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<WordSearchPanel>(hub::GameType::WordSearch);
}

// The table is built once and applied to each panel instance. Where a path occurs twice, two
// components of the same object are bound: each hint ring needs its Image for the size and its
// CanvasGroup for the fade, and the board object carries both an Image and the SearchWordBoard.
bool WordSearchPanel::AutoUIInit() {
    static const fw::UIBindTable<WordSearchPanel> table =
        fw::UIBindTable<WordSearchPanel>()
            .Bind("SafeArea/+Hint", &WordSearchPanel::Hint)
            .Bind("SafeArea/+Hint/+Ads", &WordSearchPanel::Ads)
            .Bind("SafeArea/+Hint/+Count", &WordSearchPanel::Count)
            .Bind("SafeArea/+Hint/+Count/+HintCount", &WordSearchPanel::HintCount)
            .Bind("SafeArea/+Hint/+HintCircle1", &WordSearchPanel::HintCircle1_Image)
            .Bind("SafeArea/+Hint/+HintCircle1", &WordSearchPanel::HintCircle1_CanvasGroup)
            .Bind("SafeArea/+Hint/+HintCircle2", &WordSearchPanel::HintCircle2_Image)
            .Bind("SafeArea/+Hint/+HintCircle2", &WordSearchPanel::HintCircle2_CanvasGroup)
            .Bind("SafeArea/+Hint/+HintCircle3", &WordSearchPanel::HintCircle3_Image)
            .Bind("SafeArea/+Hint/+HintCircle3", &WordSearchPanel::HintCircle3_CanvasGroup)
            .Bind("SafeArea/+Level", &WordSearchPanel::Level)
            .Bind("SafeArea/+Level/+LevelUpAnim", &WordSearchPanel::LevelUpAnim)
            .Bind("SafeArea/+Reset", &WordSearchPanel::Reset)
            .Bind("SafeArea/+Back", &WordSearchPanel::Back)
            .Bind("SafeArea/+Difficulty", &WordSearchPanel::Difficulty)
            .Bind("SafeArea/Content/Panel/+Title", &WordSearchPanel::Title)
            .Bind("SafeArea/Content/Panel/+Title/Image/+TitleText", &WordSearchPanel::TitleText)
            .Bind("SafeArea/Content/Panel/+Title/+WordOverview", &WordSearchPanel::WordOverview)
            .Bind("SafeArea/Content/Panel/+SearchWordBoard", &WordSearchPanel::SearchWordBoard_Image)
            .Bind("SafeArea/Content/Panel/+SearchWordBoard", &WordSearchPanel::SearchWordBoard_SearchWordBoard);
    return table.Apply(Owner(), *this);
}

void WordSearchPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // Has to come before InitConfig, which looks its level up in these configs.
    WordSearchConfigs::S().UpdateConfigs();
    // Yields null after logging when the resource is absent or is not a template; the setters
    // below are called with that null all the same.
    auto load = [this](std::string_view name) -> std::shared_ptr<engine::Template> {
        const engine::AssetPtr asset = LoadPageRes(fw::PanelTemplateResName(name));
        if (asset && asset->kind == engine::AssetKind::Template) return asset->prototype;
        engine::log::Error("WordSearchPanel: no template \"{}\"", name);
        return nullptr;
    };
    if (SearchWordBoard* board = SearchWordBoard_SearchWordBoard.Get()) board->SetTemplates(load(kItemTemplate), load(kLineTemplate));
    if (SearchWordAnswerBoard* list = WordOverview.Get()) list->SetTemplate(load(kWordTemplate));
}

void WordSearchPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    // Comes before InitConfig and the label, as both use _level. The label is therefore set even
    // when the level turns out to be missing.
    _level = hub::SaveData::GetWordSearchGameLevel(difficulty);
    if (fw::MyTMP* level = Level.Get()) level->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_Level, _level));
    if (!InitConfig()) return;
    InitView();
    UpdateHint();
    CreateGame();
}

// ---- Levels ----

bool WordSearchPanel::InitConfig() {
    const SearchLevelDataConfig* config = WordSearchConfigs::S().GetLevelConfig(_level, difficulty);
    if (!config) {
        LeaveForMissingLevel("the level data hold no level " + std::to_string(_level) + " at " + DifficultyName());
        return false;
    }
    // Checked before a member is assigned, so a malformed level leaves the previous _config, _map,
    // _answer and _findWords as they were.
    if (const std::string fault = GridShapeError(*config); !fault.empty()) {
        LeaveForMissingLevel("level " + std::to_string(_level) + " at " + DifficultyName() + " is malformed: " + fault);
        return false;
    }
    _config = *config;
    // The grid and the word list are both derived from the copy in _config, so the three must be
    // replaced together. Clearing _findWords with them lets opening, Reset and the next level
    // share this method.
    _map = SearchGrid(_config.GetAnswers());
    _answer = _config.GetWords();
    _findWords.clear();
    return true;
}

void WordSearchPanel::LeaveForMissingLevel(const std::string& why) {
    engine::log::Error("WordSearchPanel: {}: back to the info page", why);
    // With the state at None, OnHintClick and OnResetClick return at once while the panel is being
    // left.
    gameState = hub::GameState::None;
    hub::GameHelper::ShowMessage(std::string(hub::HomePanel::kComingSoonText), kToastSeconds);
    ToHome(false);
}

void WordSearchPanel::InitView() {
    // Done at opening only, because the difficulty stays the same from level to level.
    hub::ShowDifficulty(Difficulty.Get(), difficulty, {easy, medium, hard});
}

void WordSearchPanel::UpdateHint() {
    // Reads the count from the save data and keeps no copy, so it has to be called after each
    // change of the stored count.
    hub::ShowHintCount(hub::SaveData::GetWordSearchHintCount(), Ads.Get(), Count.Get(), HintCount.Get());
}

// Expects InitConfig to have succeeded just before, since title, words and grid all come from its
// members. The old views are emptied first, then filled for the new level.
void WordSearchPanel::CreateGame() {
    ResetGame();
    if (fw::MyTMP* title = TitleText.Get()) title->SetText(fw::ToUpperText(_config.title));
    if (SearchWordAnswerBoard* list = WordOverview.Get()) list->SetBoard(_answer);
    // Presses and hints wait for the new grid from now on.
    if (SearchWordBoard* board = SearchWordBoard_SearchWordBoard.Get()) board->BeginBuild();
    // Not awaited: the state becomes Gaming while the grid is still to come, which is why
    // OnHintClick also asks the board whether it is ready.
    InitBoard().Forget();
    gameState = hub::GameState::Gaming;
    LogLevelEvent("Search_Gamepage_Level_Start");
}

engine::Task<> WordSearchPanel::InitBoard() {
    // The members below are read after this wait, so if the level changes in the meantime the grid
    // is built from the newer _map.
    co_await engine::NextFrame();
    if (engine::RectTransform* rect = boardRect.Get(); rect && _map.Columns() > 0) {
        const float height = BoardRectHeight(rect->GetRect().width, _map.Columns(), _map.Rows());
        // Only the height changes; the width part of the size is written back as it was. An empty
        // map skips this block and leaves the rectangle alone.
        rect->SetSizeDelta({rect->SizeDelta().x, height});
        engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);  // the panel around it grows with it
    }
    if (SearchWordBoard* board = SearchWordBoard_SearchWordBoard.Get()) board->InitBoard(_map, _findWords);
}

void WordSearchPanel::ResetGame() {
    // Clears what is shown and nothing else; the found words are emptied by InitConfig.
    if (SearchWordBoard* board = SearchWordBoard_SearchWordBoard.Get()) board->ResetBoard();
    if (SearchWordAnswerBoard* list = WordOverview.Get()) list->ResetWord();
}

// ---- Words ----

void WordSearchPanel::InitGameBoard() {
    SearchWordBoard* board = SearchWordBoard_SearchWordBoard.Get();
    if (!board) return;
    // The callbacks hold a Ref and test it on each call instead of capturing a bare this. Once the
    // panel is gone the two questions answer false and a found word is dropped.
    const engine::Ref<WordSearchPanel> self(this);
    board->SetJudeWordCall([self](const std::string& word) { return self && self->IsCorrect(word); });
    board->SetFindWordCall([self](const std::string& word, engine::Color color) {
        if (WordSearchPanel* panel = self.Get()) panel->FindWord(word, color);
    });
    board->SetIsFundWordCall([self](const std::string& word) { return self && self->IsFunded(word); });
}

bool WordSearchPanel::IsCorrect(const std::string& word) const {
    // An exact comparison, so letter case counts.
    return std::find(_answer.begin(), _answer.end(), word) != _answer.end();
}

bool WordSearchPanel::IsFunded(const std::string& word) const {
    return std::find(_findWords.begin(), _findWords.end(), word) != _findWords.end();
}

void WordSearchPanel::FindWord(const std::string& word, engine::Color color) {
    // Added without a look for duplicates. The caller must pass only words of _answer that are not
    // yet found, because IsFindAll compares nothing but the two sizes.
    _findWords.push_back(word);
    if (SearchWordAnswerBoard* list = WordOverview.Get()) list->FindWord(word, color);
    IsFindAll();
}

void WordSearchPanel::IsFindAll() {
    // With 8 words in _answer, the first seven finds return here and the eighth ends the level.
    if (_findWords.size() != _answer.size()) return;
    // The order matters: the event carries _level, so it must be logged before UpdateLevel raises
    // it. Finishing level 4 logs 4 and stores 5, and GameOver runs with 5 already stored.
    HandlerGameFinished();
    UpdateLevel();
    GameOver(true);
}

void WordSearchPanel::HandlerGameFinished() { LogLevelEvent("Search_Gamepage_Level_Finish"); }

void WordSearchPanel::UpdateLevel() {
    // The label on screen keeps the old number until ToNextLevel sets it.
    ++_level;
    hub::SaveData::SaveWordSearchGameLevel(difficulty, _level);
}

void WordSearchPanel::ToNextLevel() {
    // _level was already raised by UpdateLevel when the last word was found, so it is not raised
    // again here.
    if (fw::MyTMP* level = Level.Get()) level->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_Level, _level));
    if (hub::LevelUpAnim* anim = LevelUpAnim.Get()) anim->PlayAnim();
    if (!InitConfig()) return;
    CreateGame();
    // Going from level 4 to 5 gives 5 % 5 == 0 and one hint. Opening the panel or pressing Reset
    // at level 5 does not pass here and gives none, nor does a level that InitConfig refuses.
    if (_level % kHintLevelStep == 0) AddHint();
}

// ---- Hints ----

void WordSearchPanel::OnHintClick() {
    if (gameState != hub::GameState::Gaming) return;
    // Until the grid of this game is measured a hint would search the last one: it waits.
    const SearchWordBoard* board = SearchWordBoard_SearchWordBoard.Get();
    if (!board || !board->IsReady()) return;
    hub::Links().LogEvent("Search_Gamepage_Click_Hint");
    if (hub::SaveData::GetWordSearchHintCount() >= 1) {
        UseHint();
    } else if (!ShowRewardAd(0)) {
        hub::GameHelper::ShowMessage(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
    }
}

void WordSearchPanel::UseHint() {
    // The hint is paid for after it has been drawn: when DoHint returns false the stored count
    // stays as it is.
    if (!DoHint()) return;
    hub::VibrateHelper::TipVibrate();
    hub::SaveData::UseWordSearchHint();
    UpdateHint();
}

void WordSearchPanel::OnRewardEarned(int /*type*/) {
    // The earned hint is used at once and never enters the stored counter, so UpdateHint is not
    // needed.
    DoHint();
    hub::VibrateHelper::TipVibrate();
    hub::Links().LogEvent("Search_Gamepage_Click_Hint_Reward");
}

// Gathers the words that are still unfound and really lie in the grid, then has the board draw one
// of them at random. False means that no line was drawn, which UseHint takes as a reason not to
// charge.
bool WordSearchPanel::DoHint() {
    std::vector<std::string> words;
    for (const std::string& word : _answer) {
        if (IsFunded(word)) continue;
        // The words are held as std::string while the grid is searched in UTF-16, hence the
        // conversion.
        if (!_map.FindWord(engine::ToUtf16(word))) {
            engine::log::Error("WordSearchPanel: \"{}\" of level {} lies nowhere in the grid: no hint marks it", word, _level);
            continue;
        }
        words.push_back(word);
    }
    SearchWordBoard* board = SearchWordBoard_SearchWordBoard.Get();
    if (words.empty() || !board) return false;
    // Created at the first hint, unless SetRandomDraw has already handed one in.
    if (!_random) _random = std::make_unique<RandomHelperDraw>();
    // The unchecked index below relies on Range leaving out its upper end: 3 words must give 0, 1
    // or 2. The empty list has been turned away above.
    const int index = _random->Range(0, static_cast<int>(words.size()));
    return board->DrawLineByWord(words[static_cast<std::size_t>(index)]);
}

void WordSearchPanel::AddHint() {
    // Stored first, because UpdateHint reads the count back from the save data.
    hub::SaveData::AddWordSearchHintCount(1);
    UpdateHint();
    PlayAddHintAnim();
}

void WordSearchPanel::PlayAddHintAnim() {
    const std::pair<engine::Image*, engine::CanvasGroup*> rings[] = {{HintCircle1_Image.Get(), HintCircle1_CanvasGroup.Get()},
                                                                     {HintCircle2_Image.Get(), HintCircle2_CanvasGroup.Get()},
                                                                     {HintCircle3_Image.Get(), HintCircle3_CanvasGroup.Get()}};
    // The rings start at 0, 0.4 and 0.8 seconds and take 0.9 each, so the whole animation lasts
    // 1.7 seconds.
    float delay = 0;
    for (const auto& [image, group] : rings) {
        if (image) {
            engine::RectTransform* rect = &image->GetRectTransform();
            // Size and alpha go back to their starting values at once, not after the delay, so a
            // ring left large and faded by an earlier run is ready again. At size zero it stays
            // out of sight until its turn.
            rect->SetSizeDelta({0, 0});
            // The lambdas run long after this loop has ended, so they capture the pointer by
            // value.
            engine::Tweens::To<engine::Vector2>(
                *rect, [rect] { return rect->SizeDelta(); }, [rect](engine::Vector2 v) { rect->SetSizeDelta(v); },
                {kRingSize, kRingSize}, kRingSeconds)
                .SetDelay(delay);
        }
        if (group) {
            group->SetAlpha(1);
            fw::TweenKit::DoFade(*group, 0, kRingSeconds).SetDelay(delay);
        }
        // Grows even when a ring is missing, so the others keep their times.
        delay += kRingStagger;
    }
}

// ---- Events and buttons ----

void WordSearchPanel::InitEvents() {
    // The board's callbacks are set here too. RemoveEvents undoes only the two Bus registrations.
    InitGameBoard();
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &WordSearchPanel::OnBackClick));
    if (fw::MyButton* b = Hint.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &WordSearchPanel::OnHintClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &WordSearchPanel::OnResetClick));
    Bus().Register(hub::GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &WordSearchPanel::OnEvent));
    Bus().Register(hub::GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &WordSearchPanel::OnPassedPuzzle));
}

void WordSearchPanel::RemoveEvents() {
    // Each pair of event and handler must match one in InitEvents, so a registration added there
    // needs its counterpart here.
    Bus().UnRegister(hub::GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &WordSearchPanel::OnEvent));
    Bus().UnRegister(hub::GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &WordSearchPanel::OnPassedPuzzle));
}

void WordSearchPanel::OnEvent(int /*key*/, fw::EventParams /*args*/) {
    // The next level is set up before the advertisement is asked for. CheckShowwInterstitialAd
    // compares the raised number: after level 3 is finished _level is 4, and 4 > 3 lets it
    // through.
    ToNextLevel();
    ShowInterstitialAd();
}

void WordSearchPanel::OnPassedPuzzle(int /*key*/, fw::EventParams /*args*/) {
    ToHome(true);
    hub::Links().LogEvent("Search_Level_Finished_Page_Click_Back", "difficulty", DifficultyName());
}

void WordSearchPanel::OnResetClick() {
    if (gameState != hub::GameState::Gaming) return;
    // Loads the same _level again and empties _findWords. Hints already spent are not given back.
    if (!InitConfig()) return;
    CreateGame();
    hub::Links().LogEvent("Search_Gamepage_Click_Restart");
}

void WordSearchPanel::OnBackClick() {
    ToHome(true);
    hub::Links().LogEvent("Search_Gamepage_Click_Return");
}

// ---- Analytics ----

std::string WordSearchPanel::DifficultyName() const {
    std::string name = fw::EnumToString(difficulty);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void WordSearchPanel::LogLevelEvent(const std::string& name) {
    // The level is read at the moment of the call, so callers must log before they change _level.
    hub::Links().LogEvent(name, {{"level", std::to_string(_level)}, {"difficulty", DifficultyName()}});
}

}  // namespace games::wordsearch
